// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of a two-mover against a reference that knows nothing of it:
// every first move, every reply and every mate found by brute force on the
// plain move generation, the rules of problem solving applied from the line
// played (castling while king and rook have not moved in it, en passant only
// right after a double step in it, promotions to all four pieces). Then a
// table of composed problems whose content the reference confirms.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AnalysisTextU.h"
#include "InternalEngine.h"
#include "MoveU.h"
#include "PositionU.h"
#include "ProblemAnalysisU.h"

using namespace chess;
using namespace workbench;

namespace {

// --- The reference ----------------------------------------------------------

// A position and the line played from the diagram; a pass is an invalid move.
class Reference {
public:
    // enPassantFile: the file of a pawn the diagram says White may take en passant.
    Reference(const std::string& board, int32_t enPassantFile) : FDiagramEnPassant(enPassantFile)
    {
        // "bianco" puts White on the move, as every line starts with White's first move or with a
        // pass.
        FPosition.SetFromString("bianco", board);
    }

    // The legal moves of the side to move by the plain rules, with the rules
    // of problem solving applied from the line.
    std::vector<TMoveFields> Moves()
    {
        // The list is complete before it is returned, so callers can play and take back moves
        // while they walk through it.
        std::vector<TMoveFields> moves;
        TMove m;
        // The move found is also the cursor: its Index and State tell FindLegal where to go on,
        // and 0, 0 starts from the beginning. Skipping a move with continue still advances,
        // because the search sits in the loop header.
        for (bool more = m.FindLegal(FPosition, 0, 0); more; more = m.FindLegal(FPosition, m.Index, m.State)) {
            if (m.Castling && !CastlingAllowed(m))
                continue;
            // Only en passant takes a man that does not stand on the arrival square, so the two
            // squares differing is what identifies it.
            if (m.Capture && m.CapturedSquare != m.ToSq && !EnPassantAllowed(m))
                continue;
            moves.push_back(m);
            // Rook and bishop are added beside the knight, so once for each promoting step. The
            // kind of the new piece cannot change whether the own king is left in check, so the
            // copies are as legal as the knight's move. They follow it in the list, which gives
            // the order q, n, r, b seen in the expected texts, as in f2f1q, f2f1n, f2f1r, f2f1b.
            if (m.Promotion && m.PromotionKind == Knight) {
                for (TPieceKind kind : {Rook, Bishop}) {
                    moves.push_back(m);
                    moves.back().PromotionKind = kind;
                }
            }
        }
        return moves;
    }

    // Position and line must change together, since the castling and en passant rules read the
    // line. Each Play or Pass needs its own TakeBack, in reverse order.
    void Play(const TMoveFields& fields)
    {
        TMove move;
        static_cast<TMoveFields&>(move) = fields;
        FPosition.DoChessMove(move);
        FLine.push_back(fields);
    }
    void TakeBack()
    {
        // Copied, not referenced: pop_back destroys the entry that is still needed to undo the
        // move.
        const TMoveFields fields = FLine.back();
        FLine.pop_back();
        // A pass moved no man, so giving the turn back is the whole undo.
        if (!fields.Valid) {
            FPosition.SetSideToMove(FPosition.SideToMove() == White ? Black : White);
            return;
        }
        TMove move;
        static_cast<TMoveFields&>(move) = fields;
        FPosition.UndoChessMove(move);
    }
    void Pass()
    {
        FPosition.SetSideToMove(FPosition.SideToMove() == White ? Black : White);
        // The empty entry keeps TakeBack in step and also ends any en passant right, because the
        // last move is then no double step.
        FLine.push_back(TMoveFields{});
    }

    // White has just moved: Black is in check and has no move.
    bool BlackMated()
    {
        // Without the check test a stalemate would count as mate. Moves() applies the rules of the
        // line, so an en passant capture that saves Black after a double step is found as well.
        return FPosition.GivesCheck(White) && Moves().empty();
    }
    // Expects White to move. Each move is played, tested and taken back, so position and line are
    // unchanged on return, and the mates keep the order in which the moves were generated.
    std::vector<std::string> Mates()
    {
        std::vector<std::string> mates;
        for (const TMoveFields& m : Moves()) {
            Play(m);
            if (BlackMated())
                mates.push_back(UciText(m));
            TakeBack();
        }
        return mates;
    }

    TPosition FPosition;

private:
    // King and rook stood on their squares in the diagram and neither has
    // moved nor been taken in the line.
    bool CastlingAllowed(const TMoveFields& m) const
    {
        // In a castling move FromSq is the rook's start and KingFrom the king's. Both ends of
        // every earlier move are compared with them: a start there means the piece has left, an
        // arrival means that something came to the square, such as a man taking the rook.
        const TSquare king = m.KingFrom;
        const TSquare rook = m.FromSq;
        for (const TMoveFields& played : FLine)
            if (played.Valid)
                for (const TSquare& s : {played.FromSq, played.ToSq})
                    if (s == king || s == rook)
                        return false;
        return true;
    }
    // The last move of the line was the double step of the pawn taken, or
    // the diagram says so of White's first move.
    bool EnPassantAllowed(const TMoveFields& m) const
    {
        // Before any move only the diagram can grant the capture. The file 0 matches no square, so
        // by default there is none.
        if (FLine.empty())
            return m.ToSq.X == FDiagramEnPassant;
        // After a pass the capture is gone, so neither a threat nor set play can rest on it.
        if (!FLine.back().Valid)
            return false;
        const TMoveFields& last = FLine.back();
        // After g7-g5 the ranks differ by 7 - 5 = 2 and the pawn stands on g5, the square of the
        // man taken. The absolute value serves both colours.
        return last.Kind == Pawn && std::abs(last.ToSq.Y - last.FromSq.Y) == 2 && last.ToSq == m.CapturedSquare;
    }

    std::vector<TMoveFields> FLine;
    int32_t FDiagramEnPassant;
};

// An empty list gives an empty text, and no space stands at either end.
std::string Joined(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts)
        out += (out.empty() ? "" : " ") + t;
    return out;
}

std::vector<std::string> Texts(const std::vector<TAnalysisMove>& moves)
{
    std::vector<std::string> texts;
    for (const TAnalysisMove& m : moves)
        texts.push_back(m.Uci);
    return texts;
}

// The analysis written out line by line, so that a difference shows where.
std::vector<std::string> Described(const TAnalysis& a)
{
    std::vector<std::string> lines{"verdict " + a.Verdict, "mates " + Joined(Texts(a.MatesInOne))};
    for (const TKey& key : a.Keys) {
        lines.push_back("key " + key.Move.Uci + (key.Check ? "+" : "") + " threats " + Joined(Texts(key.Threats)));
        for (const TVariation& v : key.Variations)
            lines.push_back("  " + v.Defence.Uci + " " + Joined(Texts(v.Mates)) + (v.NonDefence ? " (non)" : ""));
    }
    for (const TAnalysisTry& t : a.Tries)
        lines.push_back("try " + t.Move.Uci + (t.Check ? "+" : "") + " but " + Joined(Texts(t.Refutations)));
    for (const TVariation& v : a.SetPlay)
        lines.push_back("set " + v.Defence.Uci + " " + Joined(Texts(v.Mates)));
    return lines;
}

// The same by brute force: nothing cut short.
std::vector<std::string> ReferenceAnalysis(const std::string& board, int tryLimit, int32_t enPassantFile = 0)
{
    const std::string answer = AnswerOrError("alfabeta,n,n", board);
    const std::string verdict = answer.substr(0, answer.find(','));
    std::vector<std::string> mates;
    std::vector<std::string> keys;
    std::vector<std::string> tries;
    std::vector<std::string> setPlay;
    Reference r(board, enPassantFile);
    // A diagram with Black in check, White to move, is no position of a game.
    const bool blackInCheck = r.FPosition.IsValid() && r.FPosition.GivesCheck(White);
    if (!blackInCheck && (verdict == kMateInTwo || verdict == kMateInOne || verdict == kNoMateInTwo
                          || verdict == kBlackMates || verdict == kStalemate || verdict == kWhiteCheckmated)) {
        for (const TMoveFields& first : r.Moves()) {
            r.Play(first);
            const bool check = r.FPosition.GivesCheck(White);
            const std::vector<TMoveFields> replies = r.Moves();
            std::vector<std::string> escapes;
            std::vector<std::string> variations;
            for (const TMoveFields& reply : replies) {
                r.Play(reply);
                const std::vector<std::string> after = r.Mates();
                r.TakeBack();
                if (after.empty())
                    escapes.push_back(UciText(reply));
                variations.push_back(UciText(reply) + " " + Joined(after));
            }
            const std::string move = UciText(first) + (check ? "+" : "");
            if (replies.empty()) {
                if (check)
                    mates.push_back(UciText(first));
            } else if (escapes.empty()) {
                std::vector<std::string> threats;
                if (!check) {
                    r.Pass();
                    threats = r.Mates();
                    r.TakeBack();
                }
                keys.push_back("key " + move + " threats " + Joined(threats));
                const std::set<std::string> threatSet(threats.begin(), threats.end());
                for (const std::string& v : variations) {
                    bool nonDefence = false;
                    for (const std::string& t : threatSet)
                        if (v.find(" " + t) != std::string::npos)
                            nonDefence = true;
                    keys.push_back("  " + v + (nonDefence ? " (non)" : ""));
                }
            } else if (static_cast<int>(escapes.size()) <= tryLimit) {
                tries.push_back("try " + move + " but " + Joined(escapes));
            }
            r.TakeBack();
        }
        if (!r.FPosition.GivesCheck(Black)) {
            r.Pass();
            for (const TMoveFields& reply : r.Moves()) {
                r.Play(reply);
                const std::vector<std::string> after = r.Mates();
                r.TakeBack();
                if (!after.empty())
                    setPlay.push_back("set " + UciText(reply) + " " + Joined(after));
            }
            r.TakeBack();
        }
    }
    std::vector<std::string> lines{"verdict " + verdict, "mates " + Joined(mates)};
    for (const auto* part : {&keys, &tries, &setPlay})
        lines.insert(lines.end(), part->begin(), part->end());
    return lines;
}

// --- Random positions near a mate in two --------------------------------------

std::string SquareText(int file, int rank)
{
    // Counts from 1: file 5, rank 8 gives "e8".
    return {static_cast<char>('a' + file - 1), static_cast<char>('0' + rank)};
}

// A random position and the file on which its diagram allows a capture en
// passant (0 for none).
struct TRandomBoard {
    std::string Board;
    int32_t EnPassantFile = 0;
};

// Black's king near an edge with a few Black men, White's king and a few
// pieces; pawns on the squares of double steps and of promotion.
TRandomBoard RandomBoard(std::mt19937& random)
{
    std::set<std::pair<int, int>> used;
    std::string board;
    const auto put = [&](char letter, int file, int rank) {
        if (!used.insert({file, rank}).second)
            return;
        board += (board.empty() ? "" : ",") + std::string(1, letter) + SquareText(file, rank);
    };
    const auto any = [&random](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
    const bool home = random() % 5 == 0;
    put('r', home ? 5 : any(1, 8), home ? 8 : any(6, 8));
    put('R', home ? 5 : any(1, 8), home ? 1 : any(1, 5));
    if (home) {
        if (random() % 2)
            put('T', 8, 1);
        if (random() % 2)
            put('t', 1, 8);
    }
    const char whitePieces[] = "DTACPPP";
    const int whiteCount = any(1, 4);
    for (int i = 0; i < whiteCount; ++i) {
        const char letter = whitePieces[random() % 7];
        put(letter, any(1, 8), letter == 'P' ? (random() % 2 ? 7 : any(2, 5)) : any(1, 8));
    }
    // A pawn beside which an opposing pawn can make its double step.
    if (random() % 3 == 0) {
        const int file = any(2, 7);
        put('P', file, 5);
        put('p', file + (random() % 2 ? 1 : -1), 7);
    }
    if (random() % 4 == 0) {
        const int file = any(2, 7);
        put('p', file, 4);
        put('P', file + (random() % 2 ? 1 : -1), 2);
    }
    // A pawn beside an opposing pawn that has just made its double step,
    // which the diagram allows it to take en passant: the squares the
    // opposing pawn crossed stay empty.
    int32_t enPassantFile = 0;
    if (random() % 4 == 0) {
        const int file = any(2, 7);
        const int passed = file + (random() % 2 ? 1 : -1);
        if (!used.count({file, 5}) && !used.count({passed, 5}) && !used.count({passed, 6})
            && !used.count({passed, 7})) {
            put('P', file, 5);
            put('p', passed, 5);
            used.insert({passed, 6});
            used.insert({passed, 7});
            enPassantFile = passed;
        }
    }
    const char blackPieces[] = "tacppp";
    const int blackCount = any(0, 3);
    for (int i = 0; i < blackCount; ++i) {
        const char letter = blackPieces[random() % 6];
        put(letter, any(1, 8), letter == 'p' ? (random() % 2 ? 7 : any(2, 6)) : any(1, 8));
    }
    return {board, enPassantFile};
}

}  // namespace

TEST(ProblemAnalysis, AgreesWithTheReferenceOnRandomPositions)
{
    std::mt19937 random(24);
    int analysed = 0, withKeys = 0, withTries = 0, withUnderpromotions = 0, withEnPassant = 0;
    for (int i = 0; analysed < 200 && i < 5000; ++i) {
        const auto [board, enPassantFile] = RandomBoard(random);
        const int tryLimit = 1 + i % 3;
        TPosition diagram;
        diagram.SetFromString("bianco", board);
        TRights rights = RightsFromPlacement(diagram);
        rights.EnPassantFile = enPassantFile;
        const TAnalysis analysis = AnalyseBoard(board, tryLimit, nullptr, &rights);
        // Keep what a solver would look at: a mate in two, a try, a mate in one.
        if (analysis.Keys.empty() && analysis.Tries.empty() && analysis.MatesInOne.empty())
            continue;
        ++analysed;
        SCOPED_TRACE(board + " tries up to " + std::to_string(tryLimit) + " en passant "
                     + std::to_string(enPassantFile));
        const std::vector<std::string> described = Described(analysis);
        ASSERT_EQ(described, ReferenceAnalysis(board, tryLimit, enPassantFile));
        withKeys += !analysis.Keys.empty();
        withTries += !analysis.Tries.empty();
        const std::string all = Joined(described);
        withUnderpromotions += all.find("r ") != std::string::npos || all.find("b ") != std::string::npos;
        const auto takesEnPassant = [](const TVariation& v) {
            return IsEnPassant(v.Defence.Fields)
                   || std::any_of(v.Mates.begin(), v.Mates.end(),
                                  [](const TAnalysisMove& m) { return IsEnPassant(m.Fields); });
        };
        withEnPassant += std::any_of(analysis.Keys.begin(), analysis.Keys.end(), [&](const TKey& key) {
            return IsEnPassant(key.Move.Fields)
                   || std::any_of(key.Variations.begin(), key.Variations.end(), takesEnPassant);
        }) || std::any_of(analysis.Tries.begin(), analysis.Tries.end(),
                          [](const TAnalysisTry& t) { return IsEnPassant(t.Move.Fields); });
    }
    EXPECT_EQ(analysed, 200);
    // The sample holds what the rules of the analysis are about.
    EXPECT_GT(withKeys, 20);
    EXPECT_GT(withTries, 20);
    EXPECT_GT(withUnderpromotions, 5);
    EXPECT_GT(withEnPassant, 0);
}

namespace {

// A board analysed with the rights of a FEN's castling and en passant fields.
TAnalysis AnalyseWithRights(const std::string& board, const std::string& castling, const std::string& enPassant)
{
    // Takes the longer way through a position because AnalyseBoard accepts no rights. The limit is
    // one refutation per try.
    TPosition position;
    position.SetFromString("bianco", board);
    return AnalyseProblem(position, RightsFromFen(castling, enPassant), 1);
}

// Marks are added to the move, as in "g7f7(dual)" or "h1h2(non)", so one comparison checks the
// defence and its classification.
std::vector<std::string> Defences(const std::vector<TVariation>& variations)
{
    std::vector<std::string> texts;
    for (const TVariation& v : variations)
        texts.push_back(v.Defence.Uci + (v.Dual() ? "(dual)" : "") + (v.NonDefence ? "(non)" : ""));
    return texts;
}

std::vector<std::string> Tries(const TAnalysis& analysis)
{
    std::vector<std::string> texts;
    for (const TAnalysisTry& t : analysis.Tries)
        texts.push_back(t.Move.Uci + "?" + Joined(Texts(t.Refutations)));
    return texts;
}

using Texts_ = std::vector<std::string>;

}  // namespace

// Composed two-movers; each is confirmed by the reference before its content
// is checked.
TEST(ProblemAnalysis, ComposedProblems)
{
    const struct {
        const char* what;
        const char* board;
        int32_t enPassantFile;
        const char* verdict;
        Texts_ matesInOne;
        Texts_ keys;
        Texts_ threats;  // of the first key
        Texts_ variations;  // of the first key
        Texts_ tries;
        Texts_ setPlay;
    } cases[] = {
        {"Dawson 1922, cooked by castling with check",
         "aa8,Ac8,Pb7,pd7,pg7,Da6,pb6,tc6,pd6,pf6,aa5,Pc5,pa4,cb4,pc4,Aa3,Ph3,ta2,Cb2,Pc2,Pe2,Pf2,Ph2,Ta1,Cb1,rc1,Re1,Th1",
         0, kMateInTwo, {}, {"b2d3", "e1g1"}, {}, {"c1c2"}, {"b2a4?a2b2", "b2d1?a2b2", "b1d2?a2a1"}, {"c1c2"}},
        {"underpromotion key, the queen stalemates", "Pb7,Rf2,rh1", 0, kNoMateInTwo, {}, {"b7b8r"}, {"b8h8"},
         {"h1h2(non)"}, {"f2g3?h1g1", "f2f1?h1h2", "b7b8n?h1h2"}, {}},
        {"waiting key with a dual", "rg7,Rf1,Da6,Pb7,Dg3,Cg6", 0, kMateInTwo, {}, {"b7b8q"}, {},
         {"g7f7(dual)", "g7h7", "g7h6"}, {"a6f6?g7f6", "g3e5?g7g8", "g3c7?g7h6", "g3b8?g7h6"}, {}},
        {"a threat no promotion stops", "re6,Ra2,Pc2,Tf8,Tc6,Db2,pd6,pf2", 0, kMateInTwo, {}, {"b2d4"}, {"d4d6"},
         {"e6d7(non)", "e6e7(non)", "f2f1q(non)", "f2f1n(non)", "f2f1r(non)", "f2f1b(non)"},
         {"c6d6?e6d6", "b2e5?e6e5", "b2f6?e6d5"}, {}},
        {"set play", "rf8,Rd1,Db7,Cd5,Cg5,Cb6,cc7,pg7", 0, kMateInTwo, {}, {"b7c7"},
         {"c7b8", "c7c8", "c7d8", "c7f7"}, {"f8e8(non)", "f8g8(non)", "g7g6(non)"},
         {"b7b8?c7e8", "b7c8?c7e8", "b6d7?f8g8"},
         {"f8e8(dual)", "c7a8(dual)", "c7e8", "c7a6(dual)", "c7b5(dual)", "c7e6", "c7d5"}},
        {"castling key", "Re1,Th1,re7,Tc1,Dd2,Ca4,Ch7", 0, kMateInTwo, {}, {"e1g1"}, {"c1e1"},
         {"e7e8(non)", "e7e6(non)"}, {"c1c7?e7e6", "d2d5?e7e8", "d2d7?e7d7", "a4c5?e7f7"}, {}},
        {"en passant key, the diagram's right", "Pf5,pg5,rg8,Rf6,Ta5", 7, kMateInTwo, {}, {"f5g6"}, {"a5a8"},
         {"g8f8(non)", "g8h8(non)"}, {"f6g6?g8f8", "a5a8?g8h7"}, {"g8f8"}},
        {"mate in one", "Rg1,Ta1,rg8,pf7,pg7,ph7", 0, kMateInOne, {"a1a8"}, {}, {}, {}, {}, {"g8h8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TAnalysis analysis =
            AnalyseWithRights(c.board, "KQkq", c.enPassantFile == 0 ? "-" : std::string{static_cast<char>('a' + c.enPassantFile - 1), '6'});
        EXPECT_EQ(Described(analysis), ReferenceAnalysis(c.board, 1, c.enPassantFile));
        EXPECT_EQ(analysis.Verdict, c.verdict);
        EXPECT_EQ(Texts(analysis.MatesInOne), c.matesInOne);
        EXPECT_EQ(analysis.Cooked(), c.keys.size() > 1);
        std::vector<std::string> keys;
        for (const TKey& key : analysis.Keys)
            keys.push_back(key.Move.Uci);
        EXPECT_EQ(keys, c.keys);
        if (!analysis.Keys.empty()) {
            EXPECT_EQ(Texts(analysis.Keys[0].Threats), c.threats);
            EXPECT_EQ(Defences(analysis.Keys[0].Variations), c.variations);
        }
        EXPECT_EQ(Tries(analysis), c.tries);
        std::vector<std::string> setPlay = Defences(analysis.SetPlay);
        EXPECT_EQ(setPlay, c.setPlay);
    }
}

// A diagram no game can reach is not analysed, whatever the engine answers;
// White without a move in the diagram is, and has no key.
TEST(ProblemAnalysis, IllegalDiagramsAreRefusedAndWhiteWithoutAMoveHasNoKey)
{
    const struct {
        const char* board;
        const char* refusal;
    } cases[] = {
        // The rook on c6 checks the king on c5: the engine finds a "key".
        {"rc5,Ra2,Pc2,Tf8,Tc6,Db2,pd6,pf2", kBlackInCheck},
        {"re8,Re1,Td8", kBlackInCheck},
        // Black's king beside White's.
        {"re2,Re1", kBlackInCheck},
        {"re8,Ta1,Tb1", kIllegalPosition},
        // White stalemated, White checkmated: no refusal, nothing to find.
        {"ra3,Ra1,db3", ""},
        {"rc3,Ra1,db2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        const TAnalysis analysis = AnalyseBoard(c.board, 1);
        EXPECT_EQ(analysis.Refusal, c.refusal);
        EXPECT_EQ(analysis.Refused(), *c.refusal != '\0');
        EXPECT_TRUE(analysis.Keys.empty() && analysis.Tries.empty() && analysis.MatesInOne.empty());
        EXPECT_EQ(AnalysisLines(analysis), std::vector<std::string>{*c.refusal ? c.refusal : "nessuna chiave"});
        const nlohmann::json json = nlohmann::json::parse(AnalysisJson(c.board, analysis));
        EXPECT_EQ(json.contains("refused"), *c.refusal != '\0');
    }
}

// What is not known is not allowed: without the rights the keys above fail.
TEST(ProblemAnalysis, RightsDecideCastlingAndEnPassantKeys)
{
    // The board of the castling key above, whose single key e1g1 needs the king's side right.
    const TAnalysis noCastling = AnalyseWithRights("Re1,Th1,re7,Tc1,Dd2,Ca4,Ch7", "-", "-");
    EXPECT_TRUE(noCastling.Keys.empty());
    EXPECT_TRUE(DiffersFromEngine(noCastling));
    // A right for the other side does not help: the key castles with the rook on h1.
    const TAnalysis queenSideOnly = AnalyseWithRights("Re1,Th1,re7,Tc1,Dd2,Ca4,Ch7", "Q", "-");
    EXPECT_TRUE(queenSideOnly.Keys.empty());
    // A board string states no en passant: the pawn on g5 cannot be taken.
    const TAnalysis board = AnalyseBoard("Pf5,pg5,rg8,Rf6,Ta5", 1);
    EXPECT_TRUE(board.Keys.empty());
    // The verdict still says mate in two while no key is left; DiffersFromEngine reports just this
    // disagreement.
    EXPECT_EQ(board.Verdict, kMateInTwo);
    EXPECT_TRUE(DiffersFromEngine(board));
    // The engine cannot promote to a rook: it finds no mate.
    EXPECT_TRUE(DiffersFromEngine(AnalyseBoard("Pb7,Rf2,rh1", 1)));
    // Here the key promotes to a queen, which both sides find, so they agree.
    EXPECT_FALSE(DiffersFromEngine(AnalyseBoard("rg7,Rf1,Da6,Pb7,Dg3,Cg6", 1)));
}

TEST(ProblemAnalysis, TheTryLimitCountsRefutations)
{
    const TAnalysis one = AnalyseBoard("Pb7,Rf2,rh1", 1);
    const TAnalysis two = AnalyseBoard("Pb7,Rf2,rh1", 2);
    EXPECT_EQ(Tries(one), (Texts_{"f2g3?h1g1", "f2f1?h1h2", "b7b8n?h1h2"}));
    // f2f3 has two refutations and appears only with the higher limit. It comes first because
    // tries keep the order of the moves and are not sorted by refutations.
    EXPECT_EQ(Tries(two), (Texts_{"f2f3?h1g1 h1h2", "f2g3?h1g1", "f2f1?h1h2", "b7b8n?h1h2"}));
    EXPECT_EQ(Described(two), ReferenceAnalysis("Pb7,Rf2,rh1", 2));
}

TEST(ProblemAnalysis, RefusedPositionsGetTheirVerdictOnly)
{
    // An empty board, one without a black king, one with two black kings, and two where Black is
    // already in check although White is to move.
    for (const char* board : {"", "R11", "r11,R33,r55", "r18,R11,T17,D28", "r18,R38,T28"}) {
        SCOPED_TRACE(board);
        const TAnalysis analysis = AnalyseBoard(board, 1);
        EXPECT_TRUE(IsRefusedVerdict(analysis.Verdict)) << analysis.Verdict;
        EXPECT_TRUE(analysis.Keys.empty() && analysis.Tries.empty() && analysis.SetPlay.empty()
                    && analysis.MatesInOne.empty());
    }
}

TEST(ProblemAnalysis, StopsWhenAsked)
{
    // The flag is set before the start. The board has a key, b7b8q, so an empty list shows that
    // the search was really cut short.
    const std::atomic<bool> stop{true};
    const TAnalysis analysis = AnalyseBoard("rg7,Rf1,Da6,Pb7,Dg3,Cg6", 1, &stop);
    EXPECT_TRUE(analysis.Stopped);
    EXPECT_TRUE(analysis.Keys.empty());
}

TEST(AnalysisText, ProblemColumn)
{
    const std::string dawson =
        "aa8,Ac8,Pb7,pd7,pg7,Da6,pb6,tc6,pd6,pf6,aa5,Pc5,pa4,cb4,pc4,Aa3,Ph3,ta2,Cb2,Pc2,Pe2,Pf2,Ph2,Ta1,Cb1,rc1,Re1,Th1";
    // The order is fixed: set play, the count of keys if cooked, each key with its variations,
    // then the tries. The AnalyseBoard call gives no rights, yet castling is found here, since
    // king and rook stand on e1 and h1.
    EXPECT_EQ(AnalysisLines(AnalyseBoard(dawson, 1)),
              (Texts_{"gioco apparente:", "1...Rc1xc2 2.Da6xc4#", "cotto: 2 chiavi", "1.Cb2-d3+!",
                      "1...Rc1xc2 2.Da6xc4#", "1.0-0+!", "1...Rc1xc2 2.Da6xc4#", "1.Cb2xa4+? ma 1...Ta2-b2!",
                      "1.Cb2-d1+? ma 1...Ta2-b2!", "1.Cb1-d2+? ma 1...Ta2xa1!"}));
    // "blocco" marks a key without check or threat. The first defence allows two mates and is
    // therefore marked as a dual.
    EXPECT_EQ(AnalysisLines(AnalyseBoard("rg7,Rf1,Da6,Pb7,Dg3,Cg6", 1)),
              (Texts_{"1.b7-b8=D! blocco", "1...Rg7-f7 2.Db8-f8# 2.Dg3-c7# (duale)", "1...Rg7-h7 2.Db8-h8#",
                      "1...Rg7-h6 2.Db8-h8#", "1.Da6-f6+? ma 1...Rg7xf6!", "1.Dg3-e5+? ma 1...Rg7-g8!",
                      "1.Dg3-c7+? ma 1...Rg7-h6!", "1.Dg3-b8? ma 1...Rg7-h6!"}));
    // With a threat, the moves that do not stop it are gathered in one line instead of being
    // written as variations.
    EXPECT_EQ(AnalysisLines(AnalyseBoard("Pb7,Rf2,rh1", 2)),
              (Texts_{"1.b7-b8=T! minaccia: 2.Tb8-h8#", "non difese: 1...Rh1-h2",
                      "1.Rf2-f3? ma 1...Rh1-g1! 1...Rh1-h2!", "1.Rf2-g3? ma 1...Rh1-g1!", "1.Rf2-f1? ma 1...Rh1-h2!",
                      "1.b7-b8=C? ma 1...Rh1-h2!"}));
    // A mate in one is written with "#" and without the "!" of a key.
    EXPECT_EQ(AnalysisLines(AnalyseBoard("Rg1,Ta1,rg8,pf7,pg7,ph7", 1)),
              (Texts_{"gioco apparente:", "1...Rg8-h8 2.Ta1-a8#", "1.Ta1-a8#"}));
    // A playable board without content still gets a line, whereas a refused one gets its verdict.
    EXPECT_EQ(AnalysisLines(AnalyseBoard("r11,R88,Ca5", 1)), (Texts_{"nessuna chiave"}));
    EXPECT_EQ(AnalysisLines(AnalyseBoard("R11", 1)), (Texts_{kIllegalPosition}));
}

TEST(AnalysisText, JsonObject)
{
    const TAnalysis analysis = AnalyseBoard("Pb7,Rf2,rh1", 1);
    const nlohmann::json object = nlohmann::json::parse(AnalysisJson("Pb7,Rf2,rh1", analysis));
    nlohmann::json expected = nlohmann::json::parse(R"({"board": "Pb7,Rf2,rh1",
        "verdict": "il bianco non matta in 2 mosse", "mates_in_one": [],
        "keys": [{"move": "b7b8r", "check": false, "threats": ["b8h8"],
                  "variations": [{"defence": "h1h2", "mates": ["b8h8"]}]}],
        "tries": [{"move": "f2g3", "check": false, "refutations": ["h1g1"]},
                  {"move": "f2f1", "check": false, "refutations": ["h1h2"]},
                  {"move": "b7b8n", "check": false, "refutations": ["h1h2"]}],
        "set_play": []})");
    // The time differs from run to run, so it is taken from the analysis itself. Comparing parsed
    // objects makes spacing and field order irrelevant.
    expected["ms"] = analysis.Milliseconds;
    EXPECT_EQ(object, expected);
    // The fields in the order given, on one line.
    const std::string text = AnalysisJson("Pb7,Rf2,rh1", analysis);
    // Order and line breaks are lost in parsing, so they are checked on the raw text.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_LT(text.find("\"board\""), text.find("\"verdict\""));
    EXPECT_LT(text.find("\"set_play\""), text.find("\"ms\""));
    // A refused board: its verdict and empty lists.
    EXPECT_EQ(nlohmann::json::parse(AnalysisJson("R11", AnalyseBoard("R11", 1)))["keys"], nlohmann::json::array());
}
