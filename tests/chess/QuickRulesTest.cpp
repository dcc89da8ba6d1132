// SPDX-License-Identifier: GPL-3.0-or-later
// The legal moves found all at once on the piece boards (pinned pieces and the
// answers to a check known beforehand, the list kept a ply) against the plain
// rules they stand in for: the state sequence of the movement rules and every
// candidate played on a board of the plain rules' own, tested with their own
// attack test and taken back (PlainRules.h). Compared on many
// random positions, on the positions a random game passes through, and after
// the kinds of change that the boards must leave to the plain rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AlfaBetaU.h"
#include "ChessTestUtil.h"
#include "DebugU.h"
#include "MoveU.h"
#include "PezziU.h"
#include "PlainRules.h"

using namespace chess;
using namespace chesstest;

namespace {

// Every field of a move, so that two moves compare as a whole.
std::string Fields(const TMove& m)
{
    if (!m.IsValid())
        return "invalid";
    std::string s = m.ToString();
    for (int32_t n : {int32_t{m.State}, m.Index, int32_t{m.Kind}, m.FromSq.X, m.FromSq.Y, m.ToSq.X, m.ToSq.Y,
                      int32_t{m.Castling}, int32_t{m.Promotion}, int32_t{m.Capture}})
        s += " " + std::to_string(n);
    if (m.Castling)
        for (int32_t n : {m.KingFrom.X, m.KingFrom.Y, m.KingTo.X, m.KingTo.Y})
            s += " " + std::to_string(n);
    if (m.Promotion)
        s += " p" + std::to_string(m.PromotionKind);
    if (m.Capture)
        for (int32_t n : {m.CapturedIndex, int32_t{m.CapturedKind}, m.CapturedSquare.X, m.CapturedSquare.Y})
            s += " " + std::to_string(n);
    return s;
}

// The position's string, or the error that building it raised (an unknown
// kind has no letter).
std::string Text(const TPosition& p)
{
    try {
        return p.ToString();
    } catch (const std::exception& e) {
        return std::string("error ") + e.what();
    }
}

// The outcome of a call: the move's fields, or the error it raised. After
// "none" the object's contents are meaningless.
template <class Call>
std::string Outcome(TMove& m, Call call)
{
    try {
        return call() ? "found " + Fields(m) : "none";
    } catch (const std::exception& e) {
        return std::string("error ") + e.what();
    }
}

// The enumeration through First and Next.
std::vector<std::string> Enumerated(TPosition& p)
{
    std::vector<std::string> moves;
    TMove m;
    try {
        m.First(p);
        for (bool more = m.IsValid(); more; more = m.Next(p))
            moves.push_back(Fields(m));
    } catch (const std::exception& e) {
        moves.push_back(std::string("error ") + e.what());
    }
    return moves;
}

// The legal moves by the plain rules, added to moves one by one: an error
// leaves those found before it.
void AddMovesByPlaying(TPosition& p, std::vector<TMove>& moves)
{
    TMove m;
    for (bool more = FindLegalByPlainRules(m, p, 0, 0); more; more = FindLegalByPlainRules(m, p, m.Index, m.State))
        moves.push_back(m);
}

// The same enumeration by the plain rules.
std::vector<std::string> EnumeratedByPlaying(TPosition& p)
{
    std::vector<std::string> moves;
    TMove m;
    try {
        for (bool more = FindLegalByPlainRules(m, p, 0, 0); more;
             more = FindLegalByPlainRules(m, p, m.Index, m.State))
            moves.push_back(Fields(m));
    } catch (const std::exception& e) {
        moves.push_back(std::string("error ") + e.what());
    }
    return moves;
}

std::string EndOf(TPosition& p);
std::string EndByPlainRules(TPosition& p, const std::vector<std::string>& plain);

// Both enumerations agree, the position is left as it was, and Next agrees
// with the plain rules from every place the enumeration passes (a move that
// was not taken from the position's list) and from some places it never
// would.
void ExpectSameAsPlainRules(TPosition& p, std::mt19937& random)
{
    SCOPED_TRACE("side " + std::to_string(p.SideToMove()) + ": " + Text(p));
    const std::string before = Text(p);
    // The quick way first, so that nothing done by the plain way can hide
    // what the quick way kept from before the last change; the end of the
    // game before anything, as the search asks for it.
    const std::string end = EndOf(p);
    const std::vector<std::string> quick = Enumerated(p);
    const std::vector<std::string> plain = EnumeratedByPlaying(p);
    EXPECT_EQ(quick, plain);
    EXPECT_EQ(Text(p), before);

    std::vector<std::pair<int32_t, TMoveState>> places{{0, 0}};
    std::vector<TMove> legal;
    try {
        AddMovesByPlaying(p, legal);
    } catch (const std::exception&) {
    }
    for (const TMove& m : legal)
        places.emplace_back(m.Index, m.State);
    for (int i = 0; i < 6; ++i)
        places.emplace_back(static_cast<int32_t>(random() % 18) - 1, static_cast<TMoveState>(random() % 0x0A0A));
    for (const auto& [index, state] : places) {
        SCOPED_TRACE("from " + std::to_string(index) + "/" + std::to_string(state));
        TMove quick;
        quick.Index = index;
        quick.State = state;
        TMove byRules;
        EXPECT_EQ(Outcome(quick, [&] { return quick.Next(p); }),
                  Outcome(byRules, [&] { return FindLegalByPlainRules(byRules, p, index, state); }));
        EXPECT_EQ(Text(p), before);
    }

    EXPECT_EQ(end, EndByPlainRules(p, plain));
}

// The end of the game as the search sees it: "moves", "terminal" and the
// value, or the error raised.
std::string EndOf(TPosition& p)
{
    int32_t value = -7;
    bool terminal = false;
    std::string outcome;
    try {
        terminal = p.IsTerminal(value);
        outcome = terminal ? "terminal " + std::to_string(value) : "moves";
    } catch (const std::exception& e) {
        outcome = std::string("error ") + e.what();
    }
    return outcome;
}

// The same by the plain rules, from the legal moves they find (or the error
// that finding them raised).
std::string EndByPlainRules(TPosition& p, const std::vector<std::string>& plain)
{
    std::string expected;
    if (!plain.empty() && plain[0].rfind("error ", 0) == 0)
        expected = plain[0];
    else if (!plain.empty())
        expected = "moves";
    else
        try {
            expected = "terminal "
                       + std::to_string(TPlainBoard(p).GivesCheck(p.SideToMove() == White ? Black : White) ? 1 : 0);
        } catch (const std::exception& e) {
            expected = std::string("error ") + e.what();
        }
    return expected;
}

// A random board string: two kings (now and then one or none, or a second
// one), then pieces of any kind on any squares, pawns on every rank, and
// extra pieces near the kings' home squares so that castling and en passant
// come up.
std::string RandomBoard(std::mt19937& random)
{
    static const char kLetters[] = "tcadpTCADP";
    std::vector<bool> used(64, false);
    std::string board;
    const auto add = [&](char letter, int square) {
        if (used[static_cast<size_t>(square)])
            return;
        used[static_cast<size_t>(square)] = true;
        if (!board.empty())
            board += ',';
        board += letter;
        board += static_cast<char>('1' + square % 8);
        board += static_cast<char>('1' + square / 8);
    };
    const auto home = [&](int rank) { return (rank - 1) * 8 + static_cast<int>(random() % 8); };
    const unsigned shape = random() % 20;
    if (shape != 0)
        add('r', random() % 3 == 0 ? 60 : static_cast<int>(random() % 64));
    if (shape != 1)
        add('R', random() % 3 == 0 ? 4 : static_cast<int>(random() % 64));
    if (shape == 2)
        add('R', static_cast<int>(random() % 64));
    if (random() % 3 == 0) {
        add('T', 0);
        add('T', 7);
        add('t', 56);
        add('t', 63);
    }
    if (random() % 3 == 0) {
        // Pawns side by side on the fifth ranks.
        const int file = static_cast<int>(random() % 7);
        add('P', 32 + file);
        add('p', 32 + file + 1);
        add('p', 24 + file);
        add('P', 24 + file + 1);
    }
    const int pieces = static_cast<int>(random() % 24);
    for (int i = 0; i < pieces; ++i) {
        const char letter = kLetters[random() % 10];
        add(letter, random() % 4 == 0 ? home(letter >= 'a' ? 8 : 1) : static_cast<int>(random() % 64));
    }
    return board;
}

// A random board string where one colour has its king and up to three
// pieces against the other's king and six to fifteen pieces: checks, mates
// and stalemates come up often.
std::string FewAgainstMany(std::mt19937& random, uint8_t few)
{
    const char* fewLetters = few == White ? "TCADP" : "tcadp";
    const char* manyLetters = few == White ? "tcadp" : "TCADP";
    std::vector<bool> used(64, false);
    std::string board;
    const auto add = [&](char letter) {
        const int square = static_cast<int>(random() % 64);
        if (used[static_cast<size_t>(square)])
            return;
        used[static_cast<size_t>(square)] = true;
        board += std::string(board.empty() ? "" : ",") + letter + static_cast<char>('1' + square % 8)
                 + static_cast<char>('1' + square / 8);
    };
    add(few == White ? 'R' : 'r');
    add(few == White ? 'r' : 'R');
    for (int i = static_cast<int>(random() % 4); i > 0; --i)
        add(fewLetters[random() % 5]);
    for (int i = 6 + static_cast<int>(random() % 10); i > 0; --i)
        add(manyLetters[random() % 5]);
    return board;
}

}  // namespace

TEST(QuickRules, AgreeWithThePlainRulesOnRandomPositions)
{
    std::mt19937 random(1313);
    for (int n = 0; n < 3000; ++n) {
        const std::string board = RandomBoard(random);
        if (board.empty())
            continue;
        for (const char* side : {"bianco", "nero"}) {
            TPosition p = Make(side, board);
            ExpectSameAsPlainRules(p, random);
        }
        if (HasFailure())
            return;
    }
}

TEST(QuickRules, AgreeWithThePlainRulesAlongRandomGames)
{
    // Moves played and taken back keep the piece boards in step.
    std::mt19937 random(131313);
    for (int game = 0; game < 150; ++game) {
        TPosition p = Make(random() % 2 ? "bianco" : "nero", RandomBoard(random));
        std::vector<TMove> played;
        for (int ply = 0; ply < 40; ++ply) {
            ExpectSameAsPlainRules(p, random);
            if (HasFailure())
                return;
            std::vector<TMove> moves;
            try {
                AddMovesByPlaying(p, moves);
            } catch (const std::exception&) {
            }
            // Now and then a step back, as the search takes moves back.
            if (moves.empty() || (!played.empty() && random() % 4 == 0)) {
                if (played.empty())
                    break;
                p.UndoChessMove(played.back());
                played.pop_back();
                continue;
            }
            played.push_back(moves[random() % moves.size()]);
            p.DoChessMove(played.back());
        }
    }
}

namespace {

// Every legal move of the position played in turn: the end of the game as
// the search sees it then agrees with the plain rules, and the position
// comes back as it was. Returns the UCI texts of the moves after which the
// game is over, with the outcome ("terminal" and the value).
std::map<std::string, std::string> EndsAfterEveryMove(TPosition& p)
{
    std::map<std::string, std::string> ends;
    const std::string before = Text(p);
    std::vector<TMove> moves;
    AddMovesByPlaying(p, moves);
    for (const TMove& move : moves) {
        SCOPED_TRACE(move.ToString());
        p.DoChessMove(move);
        const std::string outcome = EndOf(p);
        EXPECT_EQ(outcome, EndByPlainRules(p, EnumeratedByPlaying(p)));
        if (outcome.rfind("terminal", 0) == 0)
            ends[Uci(move)] = outcome;
        p.UndoChessMove(move);
    }
    EXPECT_EQ(Text(p), before);
    return ends;
}

}  // namespace

TEST(QuickRules, TheEndOfTheGameAfterEveryMoveAgreesWithThePlainRules)
{
    // A move played in step may tell, as it is played, that the side then to
    // move keeps a legal move. In each position Black has a knight off its
    // king's lines that can move but never help; each of White's finishing
    // moves must still be seen for what it is. The last one takes the knight.
    struct TFinish {
        const char* board;
        const char* move;
        const char* outcome;
    };
    static const TFinish kFinishes[] = {
        {"r88,p77,p87,c12,R43,T51", "e1e8", "terminal 1"},  // a rook along the back rank
        {"r88,p77,p87,c12,R43,T51,a58", "e1e8", "terminal 1"},  // the same, taking
        {"r88,p77,p87,c12,R25,D41", "d1d8", "terminal 1"},  // a queen
        {"r88,a78,p87,c12,R25,A26", "b6d4", "terminal 1"},  // a bishop along the long diagonal
        {"r88,t78,p77,p87,c12,R43,C75", "g5f7", "terminal 1"},  // a knight, smothered
        {"r88,c78,p87,c12,R43,P76,C56", "g6g7", "terminal 1"},  // a pawn
        {"r88,p77,p87,c12,R43,T18,A28", "b8c7", "terminal 1"},  // a bishop uncovering a rook
        {"r88,p77,p87,c12,R25,P57", "e7e8q", "terminal 1"},  // a promotion
        {"r68,t58,t78,p57,p77,c12,R51,T81", "e1g1", "terminal 1"},  // a castling
        {"r78,a68,t88,p77,p87,p45,c21,R81,A23,P55", "e5d6", "terminal 1"},  // en passant, uncovering a bishop
        {"r88,c23,R67,P76,T21", "b1b3", "terminal 0"},  // taking the last piece that could move
    };
    for (const TFinish& finish : kFinishes) {
        SCOPED_TRACE(finish.board);
        TPosition p = Make("bianco", finish.board);
        ASSERT_TRUE(p.IsValid());
        const std::map<std::string, std::string> ends = EndsAfterEveryMove(p);
        ASSERT_TRUE(ends.count(finish.move)) << finish.move;
        EXPECT_EQ(ends.at(finish.move), finish.outcome) << finish.move;
    }

    // Many random positions where the side to move has many pieces against
    // few, and the same after a reply.
    std::mt19937 random(2718);
    int finished = 0;
    for (int n = 0; n < 300; ++n) {
        const bool whiteToMove = random() % 2 == 0;
        TPosition p = Make(whiteToMove ? "bianco" : "nero", FewAgainstMany(random, whiteToMove ? Black : White));
        if (!p.IsValid())
            continue;
        SCOPED_TRACE(std::string(whiteToMove ? "bianco " : "nero ") + p.ToString());
        finished += static_cast<int>(EndsAfterEveryMove(p).size());
        TMove reply;
        if (reply.FindLegal(p, 0, 0)) {
            p.DoChessMove(reply);
            EndsAfterEveryMove(p);
            p.UndoChessMove(reply);
        }
        if (HasFailure())
            return;
    }
    // Enough finished games for the comparison to mean something.
    EXPECT_GT(finished, 100);
}

TEST(QuickRules, TheQuickLookSeesNoMoveThatIsNotThere)
{
    // The side to move has a king and a few pieces against many, so that it
    // is often checked, mated or stalemated: a move seen at a glance must be
    // one the plain rules find too, and where none is seen, the pieces left
    // unjudged must be the only ones with legal moves.
    std::mt19937 random(4242);
    int withoutMoves = 0;
    for (int n = 0; n < 4000; ++n) {
        const bool whiteToMove = random() % 2 == 0;
        const std::string board = FewAgainstMany(random, whiteToMove ? White : Black);
        TPosition p = Make(whiteToMove ? "bianco" : "nero", board);
        if (!p.QuickRulesApply() || (whiteToMove ? p.WhitePieces() : p.BlackPieces()).Empty())
            continue;
        const std::vector<std::string> plain = EnumeratedByPlaying(p);
        if (plain.empty())
            ++withoutMoves;
        uint64_t unsettled = 0;
        if (p.QuickMoveSeen(&unsettled)) {
            EXPECT_FALSE(plain.empty()) << (whiteToMove ? "bianco " : "nero ") << board;
            continue;
        }
        // Seeing none, it names the pieces it could not judge: every legal
        // move is one of theirs.
        TMove m;
        for (bool more = FindLegalByPlainRules(m, p, 0, 0); more;
             more = FindLegalByPlainRules(m, p, m.Index, m.State)) {
            const int from = (m.FromSq.Y - 1) * 8 + m.FromSq.X - 1;
            EXPECT_NE(unsettled & (uint64_t{1} << from), 0u)
                << m.ToString() << " in " << (whiteToMove ? "bianco " : "nero ") << board;
        }
    }
    // Enough positions without a move for the check above to mean something.
    EXPECT_GT(withoutMoves, 100);
}

TEST(QuickRules, LeaveToThePlainRulesWhatTheBoardsCannotHold)
{
    // Two pieces on a square, a piece off the board, an unknown kind, no side
    // to move: the shortcuts step aside, and come back when the position is
    // ordinary again.
    std::mt19937 random(7);
    for (int n = 0; n < 300; ++n) {
        TPosition p = Make(random() % 2 ? "bianco" : "nero", RandomBoard(random));
        for (int change = 0; change < 6; ++change) {
            Enumerated(p);  // whatever the quick way keeps, kept from before the change
            TPieceList& list = random() % 2 ? p.WhitePieces() : p.BlackPieces();
            if (list.Empty())
                break;
            const int32_t index = static_cast<int32_t>(random() % static_cast<unsigned>(list.Count()));
            switch (random() % 6) {
            case 0:
                p.SetSquare(list, index, TSquare{static_cast<int32_t>(random() % 10), static_cast<int32_t>(random() % 10)});
                break;
            case 1:
                p.SetKind(list, index, static_cast<TPieceKind>(random() % 8));
                break;
            case 2:
                p.InsertPiece(list, index, static_cast<TPieceKind>(random() % 6),
                              TSquare{static_cast<int32_t>(random() % 8 + 1), static_cast<int32_t>(random() % 8 + 1)});
                break;
            case 3:
                p.DeletePiece(list, index);
                break;
            case 4:
                p.SetSideToMove(random() % 5 == 0 ? NoSide : static_cast<uint8_t>(random() % 2));
                break;
            default:
                p.SetKind(list, index, static_cast<TPieceKind>(random() % 6));
                break;
            }
            ExpectSameAsPlainRules(p, random);
            if (HasFailure())
                return;
        }
    }
}

namespace {

// The plain rules as a game for the searches: moves found by the state
// sequence and played on the plain rules' board to test them, the end of the
// game by the same; the searches play the moves found on the position.
class TPlainMove : public TMove {
public:
    void First(searchcore::TAbstractPosition& position) override
    {
        if (!FindLegalByPlainRules(*this, static_cast<TPosition&>(position), 0, 0))
            Clear();
    }
    bool Next(searchcore::TAbstractPosition& position) override
    {
        return FindLegalByPlainRules(*this, static_cast<TPosition&>(position), Index, State);
    }
};

class TPlainPosition : public TPosition {
public:
    std::unique_ptr<searchcore::TAbstractMove> NewMove() const override { return std::make_unique<TPlainMove>(); }
    bool IsTerminal(int32_t& value) override
    {
        TPlainMove move;
        move.First(*this);
        if (move.IsValid())
            return false;
        value = TPlainBoard(*this).GivesCheck(SideToMove() == White ? Black : White) ? 1 : 0;
        return true;
    }
};

class TLines : public searchcore::TStrings {
public:
    void Clear() override { lines.clear(); }
    void Add(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// The whole trace of a search (every line, level 2) and its answer.
std::vector<std::string> Trace(uint8_t algorithm, int32_t depth, TPosition& position)
{
    TLines lines;
    searchcore::TDebug debug(2, lines);
    std::unique_ptr<searchcore::TAbstractMove> best = position.NewMove();
    int32_t value = 0;
    try {
        searchcore::FindBestMove(algorithm, debug, depth, position, *best, value);
        lines.lines.push_back("answer " + best->ToString() + " " + std::to_string(value));
    } catch (const std::exception& e) {
        lines.lines.push_back(std::string("error ") + e.what());
    }
    return lines.lines;
}

}  // namespace

TEST(QuickRules, SearchTracesAgreeWithThePlainRules)
{
    // Small random positions at depth 3 with both searches, and the first
    // problems of the benchmarks with alpha-beta.
    std::mt19937 random(1301);
    int searched = 0;
    while (searched < 60) {
        std::string board = RandomBoard(random);
        if (std::count(board.begin(), board.end(), ',') > 7)
            continue;
        TPosition quick = Make("bianco", board);
        if (!quick.IsValid())
            continue;
        ++searched;
        TPlainPosition plain;
        plain.SetFromString("bianco", board);
        for (uint8_t algorithm : {searchcore::kMinimax, searchcore::kAlfaBeta}) {
            SCOPED_TRACE(board + (algorithm == searchcore::kMinimax ? " minimax" : " alfabeta"));
            EXPECT_EQ(Trace(algorithm, 3, quick), Trace(algorithm, 3, plain));
        }
        if (HasFailure())
            return;
    }
    for (const char* board : {"t66,a34,p13,r11,C24,T52,R31", "a76,t83,p12,r11,c81,A16,C44,R31", "r88,p43,R68,C75,C85,A21",
                              "p47,p87,a34,t44,r54,p53,d81,R67,D16,P35,T45,A73,P52"}) {
        SCOPED_TRACE(board);
        TPosition quick = Make("bianco", board);
        TPlainPosition plain;
        plain.SetFromString("bianco", board);
        EXPECT_EQ(Trace(searchcore::kAlfaBeta, 3, quick), Trace(searchcore::kAlfaBeta, 3, plain));
    }
}
