// SPDX-License-Identifier: GPL-3.0-or-later
// The solver of direct mates, selfmates and reflexmates against a plain
// exhaustive solver written here from the definitions of the kinds of play
// (no table, no ordering, no pruning, on the program's position and the
// problem rules), against Stockfish for direct mates, and on composed
// problems with known solutions.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <tuple>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "FenPlacementU.h"
#include "MoveU.h"
#include "PositionU.h"
#include "ProblemRulesU.h"
#include "Solver.h"
#include "Stipulation.h"
#include "Stockfish.h"

using namespace chess;
using namespace workbench;

namespace {

// --- The reference ------------------------------------------------------------

class TPlayed {
public:
    // The position is played on in place, so until this object goes out of scope all code sees the
    // board after the move. The position must outlive it, and nested objects undo in reverse order
    // of playing, which is the order UndoChessMove needs.
    TPlayed(TPosition& position, const TMoveFields& fields) : FPosition(position)
    {
        // Only the TMoveFields part is copied in. The same TMove object then goes to both
        // DoChessMove and UndoChessMove, so the undoing works from whatever the doing left in it.
        static_cast<TMoveFields&>(FMove) = fields;
        FPosition.DoChessMove(FMove);
    }
    // Undoing in the destructor lets the loops below leave a move by return or continue and still
    // hand the caller's position back unchanged.
    ~TPlayed() { FPosition.UndoChessMove(FMove); }
    // A copy would take the same move back a second time.
    TPlayed(const TPlayed&) = delete;
    TPlayed& operator=(const TPlayed&) = delete;

private:
    TPosition& FPosition;
    TMove FMove;
};

std::vector<TMoveFields> MovesOf(TPosition& position, const TRights& rights)
{
    // The list is complete before a caller's loop body plays anything, so callers can play and
    // undo moves on the position while they iterate over it.
    std::vector<TMoveFields> moves;
    GenerateProblemMoves(position, rights, moves);
    return moves;
}

// The side to move is mated.
bool Mated(TPosition& position, const TRights& rights)
{
    // Both halves are needed: no moves without check is stalemate, which must not count as mate.
    return SideToMoveInCheck(position) && MovesOf(position, rights).empty();
}

// The plain solver: every move of every position, the rules of each kind
// of play spelt out as the problem columns state them.
class TReference {
public:
    explicit TReference(TPlay play) : FPlay(play) {}

    // The move, played by the side to move, mates.
    bool Mates(TPosition& position, const TRights& rights, const TMoveFields& move) const
    {
        // The return value is computed while the move is still on the board; the destructor
        // restores the position only afterwards. The rights passed in are those before the move,
        // and RightsAfter brings them up to date.
        const TPlayed played(position, move);
        return Mated(position, RightsAfter(rights, move));
    }

    bool CanMate(TPosition& position, const TRights& rights) const
    {
        // It asks for whichever side is to move: Wins uses it for White's compulsion to mate in a
        // reflexmate, MoveWins for Black's.
        for (const TMoveFields& move : MovesOf(position, rights))
            if (Mates(position, rights, move))
                return true;
        return false;
    }

    // White to move forces the goal within moves.
    bool Wins(TPosition& position, const TRights& rights, int moves) const
    {
        // Wins and MoveWins call each other. The count moves includes the White move about to be
        // chosen: it passes unchanged to MoveWins and drops by one after Black's reply. The caller
        // must give at least 1.
        if (FPlay == TPlay::Reflex && CanMate(position, rights))
            return false;  // White must mate, which fails
        for (const TMoveFields& move : MovesOf(position, rights)) {
            const TPlayed played(position, move);
            if (MoveWins(position, RightsAfter(rights, move), moves))
                return true;
        }
        return false;
    }

    // Black to move after a White move that was the first of moves.
    bool MoveWins(TPosition& position, const TRights& rights, int moves) const
    {
        // Black without a move ends the line. Mate reaches the goal of a direct mate only;
        // stalemate fails in every kind of play, and in a selfmate or reflexmate so does mating
        // Black, since then Black can no longer mate White.
        const std::vector<TMoveFields> replies = MovesOf(position, rights);
        if (replies.empty())
            return FPlay == TPlay::Direct && SideToMoveInCheck(position);
        // The compulsion settles the line whatever Black's other moves would do and however many
        // moves are left. Past this test no reply in a reflexmate mates, so each one has to be
        // answered.
        if (FPlay == TPlay::Reflex && CanMate(position, rights))
            return true;  // Black must mate
        for (const TMoveFields& reply : replies) {
            // In a selfmate a mating reply is the goal reached, so it needs no answer. If all
            // replies mate, the loop runs out and the move wins.
            if (FPlay == TPlay::Self && Mates(position, rights, reply))
                continue;
            // This stops the recursion: White's last move has been played and Black has a reply
            // that does not end the play as wanted. In a direct mate with one move left, any legal
            // reply at all leads here. It also keeps Wins from being called with 0.
            if (moves == 1)
                return false;
            const TPlayed played(position, reply);
            if (!Wins(position, RightsAfter(rights, reply), moves - 1))
                return false;
        }
        return true;
    }

    int WinLength(TPosition& position, const TRights& rights, int moves) const
    {
        // Counting upwards makes the first success the shortest win. A position of a three-mover
        // that White wins in two fails for k = 1 and returns 2; 0 means no win within moves. With
        // moves at 0 the loop does not run and the answer is 0.
        for (int k = 1; k <= moves; ++k)
            if (Wins(position, rights, k))
                return k;
        return 0;
    }

    int MoveWinLength(TPosition& position, const TRights& rights, int moves) const
    {
        // The same count seen from Black's side of the board: the White move just played is the
        // first of the k moves, so 1 means that it already reaches the goal or forces Black to.
        for (int k = 1; k <= moves; ++k)
            if (MoveWins(position, rights, k))
                return k;
        return 0;
    }

    // The description of a White move just played that wins within budget.
    void Attack(TPosition& position, const TRights& rights, const TMoveFields& move, int budget,
                const std::string& indent, std::vector<std::string>& lines) const
    {
        // The position has Black to move after a White move known to win within budget, so length
        // is at least 1. A win quicker than the budget is marked: in a three-mover a key that
        // mates in two has length 2 against budget 3, giving a line such as "b5b1 2 short".
        const int length = MoveWinLength(position, rights, budget);
        const bool check = SideToMoveInCheck(position);
        lines.push_back(indent + UciText(move) + " " + std::to_string(length) + (length < budget ? " short" : ""));
        std::vector<std::string> threats;
        // A threat is what White would do if Black could pass. Passing out of check is impossible,
        // and after a move of length 1 White has no further move to threaten with.
        if (!check && length > 1) {
            // The pass is made on a copy, so there is nothing to undo; the threats are then played
            // and taken back on that copy.
            TPosition passed = position;
            passed.SetSideToMove(White);
            const TRights afterPass = RightsAfterPass(rights);
            const int threatLength = WinLength(passed, afterPass, length - 1);
            // The empty list when there is no threat is needed, not just quicker: MoveWins stops
            // its countdown at exactly 1, so a length of 0 must never reach it. Only threats of
            // the shortest length are kept; slower ones are left out.
            for (const TMoveFields& attack : threatLength > 0 ? MovesOf(passed, afterPass) : std::vector<TMoveFields>{}) {
                const TPlayed played(passed, attack);
                if (MoveWins(passed, RightsAfter(afterPass, attack), threatLength))
                    threats.push_back(UciText(attack));
            }
            if (!threats.empty())
                lines.push_back(indent + "threat " + Joined(threats) + " /" + std::to_string(threatLength));
        }
        // When Black is compelled to mate, only the mating replies belong to the solution; the
        // loop below drops the others.
        const bool mustMate = FPlay == TPlay::Reflex && CanMate(position, rights);
        for (const TMoveFields& reply : MovesOf(position, rights)) {
            // Direct mates need no such test: had Black a mating reply, White would have no answer
            // to it, and the move would not have been a winning one.
            if (FPlay != TPlay::Direct && Mates(position, rights, reply)) {
                lines.push_back(indent + "  " + UciText(reply) + " mate");
                continue;
            }
            if (mustMate)
                continue;
            const TPlayed played(position, reply);
            // The budget here is at least 1. With length 1 a direct mate leaves no replies, a
            // selfmate only mating ones, and a reflexmate skips all but the mates, so this call is
            // reached only when White has a move left.
            Defence(position, RightsAfter(rights, reply), reply, length - 1, threats, indent + "  ", lines);
        }
    }

    // The description of a Black move just played after which White wins
    // within budget: its continuations.
    void Defence(TPosition& position, const TRights& rights, const TMoveFields& move, int budget,
                 const std::vector<std::string>& threats, const std::string& indent,
                 std::vector<std::string>& lines) const
    {
        // White must be known to win within budget, so that length is not 0. Continuations are
        // then judged by this shortest length, and a move that wins more slowly is not listed.
        const int length = WinLength(position, rights, budget);
        std::vector<TMoveFields> continuations;
        for (const TMoveFields& attack : MovesOf(position, rights)) {
            const TPlayed played(position, attack);
            if (MoveWins(position, RightsAfter(rights, attack), length))
                continuations.push_back(attack);
        }
        // A reply that still allows one of the threats has not parried them, even if it adds new
        // continuations. Moves are matched by their text, as the threats were found on another
        // copy of the position.
        const bool nonDefence = std::any_of(continuations.begin(), continuations.end(), [&](const TMoveFields& c) {
            return std::find(threats.begin(), threats.end(), UciText(c)) != threats.end();
        });
        // The marks come in a fixed order because whole lines are compared. A dual needs two or
        // more continuations and no threat among them: with the threats f7a7 and f7d5, a reply
        // allowing both is "non" and not "dual", while one allowing two other moves is "dual".
        lines.push_back(indent + UciText(move) + (length < budget ? " short" : "") + (nonDefence ? " non" : "")
                        + (continuations.size() > 1 && !nonDefence ? " dual" : ""));
        // The budget passed on is the shortest length itself, so a continuation is never marked
        // short; the mark stands on the Black move that allowed the quicker win.
        for (const TMoveFields& attack : continuations) {
            const TPlayed played(position, attack);
            Attack(position, RightsAfter(rights, attack), attack, length, indent + "  ", lines);
        }
    }

    // Mates in one, keys, tries, set play, each in generation order.
    std::vector<std::string> Solve(TPosition& position, const TRights& rights, int moves, int tryLimit) const
    {
        std::vector<std::string> mates, lines, tries;
        // In a reflexmate White's own mate in one loses the diagram, so no first move is tried and
        // neither keys nor tries appear. Set play is still looked at below, since there Black
        // begins.
        const bool lost = FPlay == TPlay::Reflex && CanMate(position, rights);
        for (const TMoveFields& move : lost ? std::vector<TMoveFields>{} : MovesOf(position, rights)) {
            const TPlayed played(position, move);
            const TRights after = RightsAfter(rights, move);
            const std::vector<TMoveFields> replies = MovesOf(position, after);
            // An immediate mate is listed apart only when more moves were asked for; in a mate in
            // one it falls through and becomes a key of length 1. In the other kinds of play a
            // move that leaves Black without a reply is neither key nor try.
            if (FPlay == TPlay::Direct && replies.empty() && SideToMoveInCheck(position) && moves > 1) {
                mates.push_back("mate1 " + UciText(move));
            } else if (!replies.empty() || FPlay == TPlay::Direct) {
                if (MoveWinLength(position, after, moves) > 0) {
                    lines.push_back("key");
                    Attack(position, after, move, moves, "", lines);
                    continue;
                }
                std::vector<std::string> refutations;
                // The move has failed, so the replies that beat it are gathered. A selfmate's
                // mating replies are passed over, as they give White what it wants.
                for (const TMoveFields& reply : replies) {
                    if (FPlay == TPlay::Self && Mates(position, after, reply))
                        continue;
                    const TPlayed replied(position, reply);
                    // With one move asked for, every reply that gets here refutes, and testing
                    // that first keeps Wins from being called with 0 moves.
                    if (moves == 1 || !Wins(position, RightsAfter(after, reply), moves - 1))
                        refutations.push_back(UciText(reply));
                }
                // A move that fails without any refutation stalemates Black and is no try. With a
                // limit of 1, a move with a single refutation is listed and one with two is not.
                if (!refutations.empty() && refutations.size() <= static_cast<size_t>(tryLimit))
                    tries.push_back("try " + UciText(move) + ": " + Joined(refutations));
            }
        }
        // First moves are sorted into three lists while they are generated and joined here as
        // mates, keys, tries. Described writes the solver's lists in this same order, and the two
        // must change together.
        mates.insert(mates.end(), lines.begin(), lines.end());
        mates.insert(mates.end(), tries.begin(), tries.end());
        lines = std::move(mates);
        if (!position.GivesCheck(Black)) {
            // Set play hands Black the move in the diagram, on a copy, so the caller's position
            // keeps White to move.
            TPosition blackFirst = position;
            blackFirst.SetSideToMove(Black);
            const TRights afterPass = RightsAfterPass(rights);
            const bool mustMate = FPlay == TPlay::Reflex && CanMate(blackFirst, afterPass);
            for (const TMoveFields& move : MovesOf(blackFirst, afterPass)) {
                if (FPlay != TPlay::Direct && Mates(blackFirst, afterPass, move)) {
                    lines.push_back("set " + UciText(move) + " mate");
                    continue;
                }
                // Without a White move to follow, as when moves is 1, only Black's immediate mates
                // count as set play; the same holds when Black is compelled to mate.
                if (mustMate || moves == 1)
                    continue;
                const TPlayed played(blackFirst, move);
                const TRights after = RightsAfter(afterPass, move);
                if (WinLength(blackFirst, after, moves - 1) > 0) {
                    // White has not moved yet, so one move fewer is left than the stipulation
                    // gives, and the empty list of threats means that no set line is ever marked
                    // "non".
                    lines.push_back("set");
                    Defence(blackFirst, after, move, moves - 1, {}, "", lines);
                }
            }
        }
        return lines;
    }

    static std::string Joined(const std::vector<std::string>& texts)
    {
        std::string joined;
        for (const std::string& text : texts)
            joined += (joined.empty() ? "" : " ") + text;
        return joined;
    }

private:
    TPlay FPlay;
};

// --- The solver's tree in the same words ---------------------------------------

void DescribeDefence(const TDefence& defence, const std::string& indent, std::vector<std::string>& lines);

void DescribeAttack(const TAttack& attack, const std::string& indent, std::vector<std::string>& lines)
{
    // The wording must match TReference::Attack to the character, spaces included, since the test
    // compares the lines as strings.
    lines.push_back(indent + attack.Move.Uci + " " + std::to_string(attack.Length) + (attack.Short ? " short" : ""));
    if (!attack.Threats.empty()) {
        std::vector<std::string> threats;
        for (const TSolutionMove& threat : attack.Threats)
            threats.push_back(threat.Uci);
        lines.push_back(indent + "threat " + TReference::Joined(threats) + " /" + std::to_string(attack.ThreatLength));
    }
    for (const TDefence& defence : attack.Defences)
        DescribeDefence(defence, indent + "  ", lines);
}

void DescribeDefence(const TDefence& defence, const std::string& indent, std::vector<std::string>& lines)
{
    if (defence.Mate) {
        lines.push_back(indent + defence.Move.Uci + " mate");
        return;
    }
    // The plain solver never writes "dual" beside "non", so agreement also requires Dual() to be
    // false for a non-defence.
    lines.push_back(indent + defence.Move.Uci + (defence.Short ? " short" : "") + (defence.NonDefence ? " non" : "")
                    + (defence.Dual() ? " dual" : ""));
    for (const TAttack& continuation : defence.Continuations)
        DescribeAttack(continuation, indent + "  ", lines);
}

std::vector<std::string> Described(const TSolution& solution)
{
    // Nothing is sorted here, so the order of the solver's lists is tested along with their
    // contents: each must follow the order in which the moves are generated.
    std::vector<std::string> lines;
    for (const TSolutionMove& mate : solution.MatesInOne)
        lines.push_back("mate1 " + mate.Uci);
    for (const TAttack& key : solution.Keys) {
        lines.push_back("key");
        DescribeAttack(key, "", lines);
    }
    for (const TTry& attempt : solution.Tries) {
        std::vector<std::string> refutations;
        for (const TSolutionMove& refutation : attempt.Refutations)
            refutations.push_back(refutation.Uci);
        lines.push_back("try " + attempt.Move.Uci + ": " + TReference::Joined(refutations));
    }
    for (const TDefence& defence : solution.SetPlay) {
        if (defence.Mate) {
            lines.push_back("set " + defence.Move.Uci + " mate");
            continue;
        }
        lines.push_back("set");
        DescribeDefence(defence, "", lines);
    }
    return lines;
}

}  // namespace

namespace {

// --- Positions ----------------------------------------------------------------

std::string SquareText(int file, int rank)
{
    // Files and ranks count from 1: file 5, rank 4 gives "e4".
    return {static_cast<char>('a' + file - 1), static_cast<char>('0' + rank)};
}

// A few men each, Black's king near an edge; for the selfmates White's
// king in a corner hemmed in by its own men and Black holding a piece that
// can mate; pawns on the squares of double steps and of promotion.
std::string RandomBoard(std::mt19937& random, bool selfmate)
{
    // A man drawn on a square already taken is left out, so a board may hold fewer men than were
    // drawn. The kings go first, to keep their squares from the others.
    std::set<std::pair<int, int>> used;
    std::string board;
    const auto put = [&](char letter, int file, int rank) {
        if (!used.insert({file, rank}).second)
            return;
        // Each man is a letter and a square, separated by commas, with capitals for White and
        // small letters for Black; R is the king.
        board += (board.empty() ? "" : ",") + std::string(1, letter) + SquareText(file, rank);
    };
    // Both ends are included: any(5, 8) adds a remainder from 0 to 3 to 5. Every draw takes from
    // the one generator, so adding or removing one changes all later boards of a run, and with
    // them the counts the tests expect.
    const auto any = [&random](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
    put('r', any(1, 8), any(5, 8));
    if (selfmate) {
        // The king on a1 always has a man of its own on a2 and, half the time, one on b2, which
        // leaves it few flights and gives Black's piece a chance to mate.
        put('R', 1, 1);
        put("PAC"[random() % 3], 1, 2);
        if (random() % 2)
            put("PAT"[random() % 3], 2, 2);
        put("dtc"[random() % 3], any(1, 8), any(2, 8));
        if (random() % 2)
            put("pac"[random() % 3], any(2, 8), any(3, 7));
        put("DT"[random() % 2], any(1, 8), any(2, 8));
        if (random() % 2)
            put("TAC"[random() % 3], any(1, 8), any(1, 8));
        return board;
    }
    put('R', any(1, 8), any(1, 5));
    const char whitePieces[] = "DTACP";
    const int whiteCount = any(1, 2);
    for (int i = 0; i < whiteCount; ++i) {
        const char letter = whitePieces[random() % 5];
        // Pawns stay off the first and last ranks. Half of White's stand on the seventh, one step
        // from promotion; Black's stand there half the time too, ready for the double step.
        put(letter, any(1, 8), letter == 'P' ? (random() % 2 ? 7 : any(2, 5)) : any(1, 8));
    }
    if (random() % 2) {
        const char letter = "tacp"[random() % 4];
        put(letter, any(1, 8), letter == 'p' ? (random() % 2 ? 7 : any(2, 6)) : any(1, 8));
    }
    // One board in four prepares an en passant capture: with file 4, White has a pawn on d5 and
    // Black one on c7 or e7, whose double step lands beside it. Files 2 to 7 keep the neighbour on
    // the board.
    if (random() % 4 == 0) {
        const int file = any(2, 7);
        put('P', file, 5);
        put('p', file + (random() % 2 ? 1 : -1), 7);
    }
    return board;
}

struct TDiagram {
    TPosition Position;
    TRights Rights;
};

TDiagram DiagramOf(const std::string& board)
{
    TDiagram diagram;
    diagram.Position.SetFromString("bianco", board);
    // The text of a board says nothing about castling or en passant, so the rights are worked out
    // from where the men stand; the castling key among the composed problems depends on this.
    diagram.Rights = RightsFromPlacement(diagram.Position);
    return diagram;
}

// The position as Stockfish reads it, with the rights of the problem.
std::string FenOf(const TPosition& position, const TRights& rights)
{
    std::vector<TPlacedPiece> pieces;
    for (const TPieceList* list : {&position.BlackPieces(), &position.WhitePieces()})
        for (const TPieceEntry& e : *list)
            pieces.push_back({e.Kind, list->Colour(), e.X, e.Y});
    const bool white = position.SideToMove() == White;
    std::string castling;
    // The order of this list gives the letters in the order KQkq that a FEN uses.
    for (const auto& [side, wing, letter] : {std::tuple{White, 0, 'K'}, {White, 1, 'Q'}, {Black, 0, 'k'}, {Black, 1, 'q'}})
        if (rights.Castling[side][static_cast<size_t>(wing)])
            castling += letter;
    // File 0 means no en passant. A FEN names the square the pawn passed over, which is on rank 6
    // with White to move and on rank 3 with Black: file 4 with White to move gives "d6".
    const std::string enPassant =
        rights.EnPassantFile == 0 ? "-" : SquareText(rights.EnPassantFile, white ? 6 : 3);
    return FenPlacementOf(pieces) + (white ? " w " : " b ") + (castling.empty() ? "-" : castling) + " " + enPassant
           + " 0 1";
}

TSolution Solved(const TDiagram& diagram, const TStipulation& stipulation, int tryLimit, unsigned threads = 1)
{
    // Each call gets a table of its own, so no result can lean on what an earlier call stored.
    TSolverTable table(16);
    TSolveOptions options;
    options.TryLimit = tryLimit;
    options.Threads = threads;
    return Solve(diagram.Position, diagram.Rights, stipulation, table, options);
}

TStipulation Stipulation(const std::string& text)
{
    // The text must be a stipulation that can be read, as the value is taken without a test.
    return *ReadStipulation(text).Value;
}

}  // namespace

// --- Against the reference ------------------------------------------------------

// Every list of the solution (keys with their play down to the last move,
// threats, variations, short lines, non-defences and duals, tries, set
// play) as the plain solver finds it, on random positions of each kind of
// play, kept where there is something to find.
TEST(Solver, AgreesWithThePlainSolverOnRandomPositions)
{
    struct TSample {
        const char* stipulation;
        int positions;
        int tries;  // boards drawn at most
        // Keys expected in the sample: random selfmates hardly have any
        // (the composed ones below do).
        int keys;
    };
    for (const TSample& sample : {TSample{"#3", 16, 500, 6}, TSample{"s#2", 30, 1500, 0}, TSample{"r#2", 40, 3000, 10},
                                  TSample{"s#3", 10, 800, 0}}) {
        const TStipulation stipulation = Stipulation(sample.stipulation);
        const TReference reference(stipulation.Play);
        // The seed is fixed and starts afresh for each kind of play, so a failing board turns up
        // again and a change to one sample leaves the others as they were.
        std::mt19937 random(7);
        int compared = 0, withKeys = 0, withTries = 0;
        for (int i = 0; compared < sample.positions && i < sample.tries; ++i) {
            const std::string board = RandomBoard(random, stipulation.Play != TPlay::Direct);
            TDiagram diagram = DiagramOf(board);
            if (RefusalOf(diagram.Position, diagram.Rights) != TRefusal::None)
                continue;
            // The limit alternates between 1 and 2, so that tries with one and with two
            // refutations both occur.
            const int tryLimit = 1 + i % 2;
            const TSolution solution = Solved(diagram, stipulation, tryLimit);
            // Mostly positions with a solution, some with tries only.
            const bool keys = !solution.Keys.empty() || !solution.MatesInOne.empty();
            // Room is kept for boards with keys. For "#3" at most 16 - 6 = 10 boards may lack one
            // before boards with nothing but tries are passed over; a board with a mate in one is
            // still taken. Boards with neither solution nor try are always dropped.
            if (!keys && (solution.Tries.empty() || compared - withKeys >= sample.positions - sample.keys))
                continue;
            SCOPED_TRACE(board + " " + sample.stipulation + " tries up to " + std::to_string(tryLimit));
            ++compared;
            withKeys += !solution.Keys.empty();
            withTries += !solution.Tries.empty();
            ASSERT_EQ(Described(solution), reference.Solve(diagram.Position, diagram.Rights, stipulation.Moves, tryLimit));
        }
        SCOPED_TRACE(sample.stipulation);
        // The loop also ends when the boards run out, so these counts make sure that enough was
        // compared, and that tries were among it.
        EXPECT_EQ(compared, sample.positions);
        EXPECT_GE(withKeys, sample.keys);
        EXPECT_GT(withTries, 0);
    }
}

// Composed selfmates, whose keys random positions hardly ever have.
TEST(Solver, AgreesWithThePlainSolverOnComposedSelfmates)
{
    // Bron's selfmates of the collection.
    for (const auto& [board, moves] :
         {std::pair{"Re1,Dc2,Tg5,Tg4,Ag1,Cb4,Cb1,Pg6,Pg2,Pe5,Pe4,Pc3,re3,th1,ta1,cf2,ph2,pg7,pe6,pa2", 2},
          std::pair{"Rb7,De4,Tb8,Ta1,Ag1,Cc8,Cc2,Pc7,Pc3,Pb3,rb5,tf1,te2,ah1,ac1,cf6,pe6,pd6", 2},
          std::pair{"Rb7,Dc1,Tb8,Ta7,Ae7,Ae4,Cc8,Ca4,Pe6,Pc7,Pb3,Pb2,rb5,dg8,tf8,te2,ah2,ah1,cg3,pg4,pf2,pe5", 2},
          std::pair{"Rh4,De5,Tf8,Te2,Af1,Cg2,Pg7,rf3,dc6,th2,ta5,aa7,cg1,cf6,ph6,ph3,pg3,pd6,pd5,pc4", 3}}) {
        SCOPED_TRACE(board);
        const TDiagram diagram = DiagramOf(board);
        // The plain solver plays its moves on the position it is given, which needs one that is
        // not const.
        TPosition position = diagram.Position;
        const TSolution solution = Solved(diagram, Stipulation("s#" + std::to_string(moves)), 2);
        EXPECT_EQ(solution.Keys.size(), 1u);
        EXPECT_EQ(Described(solution), TReference(TPlay::Self).Solve(position, diagram.Rights, moves, 2));
    }
}

// --- Against Stockfish ---------------------------------------------------------

// After every key of a direct mate Stockfish proves the mate in the moves
// left, and after no other first move it looked at.
TEST(Solver, StockfishProvesTheKeysOfDirectMatesAndNoOtherFirstMove)
{
    chesstest::Stockfish stockfish(STOCKFISH_PATH);
    std::mt19937 random(11);
    int keys = 0, others = 0;
    for (int i = 0, positions = 0; positions < 12 && i < 800; ++i) {
        const std::string board = RandomBoard(random, false);
        TDiagram diagram = DiagramOf(board);
        if (RefusalOf(diagram.Position, diagram.Rights) != TRefusal::None)
            continue;
        const int moves = 2 + i % 2;
        const TSolution solution = Solved(diagram, Stipulation("#" + std::to_string(moves)), 1);
        // A mate in one is not among the keys, so below it would be taken for a first move that
        // must not win. Boards having one are left out.
        if (solution.Keys.empty() || !solution.MatesInOne.empty())
            continue;
        ++positions;
        SCOPED_TRACE(board + " #" + std::to_string(moves));
        std::set<std::string> keyMoves;
        for (const TAttack& key : solution.Keys)
            keyMoves.insert(key.Move.Uci);
        std::vector<TMoveFields> firstMoves;
        GenerateProblemMoves(diagram.Position, diagram.Rights, firstMoves);
        for (size_t m = 0; m < firstMoves.size(); ++m) {
            const bool key = keyMoves.count(UciText(firstMoves[m])) > 0;
            // Every key is put to Stockfish, but of the other moves only those whose index divides
            // by five.
            if (!key && m % 5 != 0)
                continue;  // a sample of the others
            TPosition after = diagram.Position;
            TMove move;
            static_cast<TMoveFields&>(move) = firstMoves[m];
            after.DoChessMove(move);
            // The first move has been played, so Black is to move and one move fewer is left. A
            // negative score means that the side to move gets mated: after a key of a three-mover,
            // -1 or -2 proves it, while -3 would be too slow.
            const int score = stockfish.MateScore(FenOf(after, RightsAfter(diagram.Rights, firstMoves[m])), moves - 1);
            SCOPED_TRACE(UciText(firstMoves[m]));
            if (key) {
                ++keys;
                EXPECT_TRUE(score < 0 && -score <= moves - 1) << score;
            } else {
                ++others;
                EXPECT_FALSE(score < 0 && -score <= moves - 1) << score;
            }
        }
    }
    // Twelve positions with at least one key each give at least twelve; the bounds keep the test
    // from passing after comparing next to nothing.
    EXPECT_GE(keys, 12);
    EXPECT_GT(others, 30);
}

// --- Composed problems -----------------------------------------------------------

// Problems with known solutions, each showing one thing the solver must get
// right.
TEST(Solver, ComposedProblems)
{
    struct TCase {
        const char* name;
        const char* board;
        const char* stipulation;
        // Left empty, the list is not compared, and the check alone decides.
        std::vector<std::string> keys;  // "uci length", in generation order
        // What else must hold.
        std::function<void(const TSolution&)> check;
    };
    // The stated return type gives a reference into the solution instead of a copy. A missing key
    // is reported as a failure and the first key stands in for it, so the solution must have at
    // least one.
    const auto key = [](const TSolution& s, const std::string& uci) -> const TAttack& {
        const auto found = std::find_if(s.Keys.begin(), s.Keys.end(), [&](const TAttack& k) { return k.Move.Uci == uci; });
        EXPECT_NE(found, s.Keys.end()) << uci;
        return found != s.Keys.end() ? *found : s.Keys.front();
    };
    const auto threats = [](const TAttack& a) {
        std::vector<std::string> list;
        for (const TSolutionMove& t : a.Threats)
            list.push_back(t.Uci);
        return list;
    };
    const std::vector<TCase> cases = {
        // Bron, 1930s; two keys, as the database gives them.
        {"cooked three-mover", "Rc1,Dg4,Ad4,Cb2,Ca7,Ph4,Pf4,Pe4,Pd2,Pb5,ra5,th6,ad8,ce8,pg5,pf7,pd6,pc2,pb4", "#3",
         {"g4h3 3", "g4f3 3"},
         [](const TSolution& s) { EXPECT_TRUE(s.Cooked()); }},
        // Alekhine's mate in two set as a three-mover: the key mates in two.
        {"short solution", "Rh8,Db5,Tg3,Tf4,rh6,td4,ad5", "#3", {},
         [&](const TSolution& s) {
             const TAttack& k = key(s, "b5b1");
             EXPECT_EQ(k.Length, 2);
             EXPECT_TRUE(k.Short);
         }},
        {"waiting key with a dual", "rg7,Rf1,Da6,Pb7,Dg3,Cg6", "#2", {"b7b8q 2"},
         [&](const TSolution& s) {
             // No threat and no check make it a waiting move: White's mates arise only from what
             // Black has to play.
             EXPECT_TRUE(key(s, "b7b8q").Threats.empty());
             EXPECT_FALSE(key(s, "b7b8q").Check);
             EXPECT_TRUE(std::any_of(s.Keys[0].Defences.begin(), s.Keys[0].Defences.end(),
                                     [](const TDefence& d) { return d.Dual(); }));
         }},
        // Bron, Magyar Sakkelet 1958: 1.Qxf7! threatens 2.Qa7# and 2.Qd5#.
        {"threat with duals", "Rb5,Dh7,Ah8,Aa8,Ce5,Ce3,Pf4,Pf3,Pd2,Pb2,rd4,df5,te2,cg3,ca5,pf7", "#2", {"h7f7 2"},
         [&](const TSolution& s) {
             EXPECT_EQ(threats(key(s, "h7f7")), (std::vector<std::string>{"f7a7", "f7d5"}));
         }},
        // Bron: the selfmate in two, 1.Ra7!, with a set mate.
        {"selfmate with set play", "Rb7,De4,Tb8,Ta1,Ag1,Cc8,Cc2,Pc7,Pc3,Pb3,rb5,tf1,te2,ah1,ac1,cf6,pe6,pd6", "s#2",
         {"a1a7 2"},
         [&](const TSolution& s) {
             EXPECT_FALSE(s.SetPlay.empty());
             // Walks each variation of the two-move selfmate to its end, where every last Black
             // move must give mate.
             for (const TDefence& d : key(s, "a1a7").Defences)
                 for (const TAttack& c : d.Continuations)
                     for (const TDefence& last : c.Defences)
                         EXPECT_TRUE(last.Mate) << d.Move.Uci << " " << c.Move.Uci << " " << last.Move.Uci;
         }},
        {"underpromotion key", "Pb7,Rf2,rh1", "#2", {"b7b8r 2"},
         [&](const TSolution& s) { EXPECT_EQ(threats(key(s, "b7b8r")), (std::vector<std::string>{"b8h8"})); }},
        {"castling key", "Re1,Th1,re7,Tc1,Dd2,Ca4,Ch7", "#2", {"e1g1 2"}, [](const TSolution&) {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TSolution solution = Solved(DiagramOf(c.board), Stipulation(c.stipulation), 1);
        if (!c.keys.empty()) {
            std::vector<std::string> keys;
            for (const TAttack& k : solution.Keys)
                keys.push_back(k.Move.Uci + " " + std::to_string(k.Length));
            EXPECT_EQ(keys, c.keys);
        }
        c.check(solution);
    }
}

// Black's compulsion decides a reflexmate: where Black can mate in one it
// must, which makes a key of a move that is none in the selfmate, and
// White's own mate in one is no way out.
TEST(Solver, ReflexmatesObeyTheCompulsionToMate)
{
    const auto keys = [](const std::string& board, const std::string& stipulation) {
        std::vector<std::string> list;
        for (const TAttack& k : Solved(DiagramOf(board), Stipulation(stipulation), 1).Keys)
            list.push_back(k.Move.Uci);
        return list;
    };
    // 1.Kd1: Black may go on without mating, but in the reflexmate every
    // Black move left is a mate.
    EXPECT_EQ(keys("re7,Rc1,Pc7,tc2,da2", "s#1"), std::vector<std::string>{});
    // After c1d1 Black has a mating move. The selfmate fails because other replies exist and no
    // White move is left, while the reflexmate counts as won because Black must take the mate.
    EXPECT_EQ(keys("re7,Rc1,Pc7,tc2,da2", "r#1"), std::vector<std::string>{"c1d1"});
    const TSolution reflex = Solved(DiagramOf("re7,Rc1,Pc7,tc2,da2"), Stipulation("r#1"), 1);
    ASSERT_EQ(reflex.Keys.size(), 1u);
    for (const TDefence& d : reflex.Keys[0].Defences)
        EXPECT_TRUE(d.Mate) << d.Move.Uci;
    EXPECT_EQ(keys("rh7,Rg1,Df1,tc2,td6", "s#2"), std::vector<std::string>{});
    EXPECT_EQ(keys("rh7,Rg1,Df1,tc2,td6", "r#2"), (std::vector<std::string>{"f1d1", "f1f7"}));
    // White can mate at once (1.Qg7#), and so must: the reflexmate is lost
    // in the diagram, without a try, where the selfmate has tries.
    const TDiagram mating = DiagramOf("rh8,Rf6,Dg1,ta8");
    // The same board has tries as a selfmate, which shows that their absence in the reflexmate
    // comes from White's compulsion and not from the position.
    EXPECT_FALSE(Solved(mating, Stipulation("s#2"), 1).Tries.empty());
    const TSolution lost = Solved(mating, Stipulation("r#2"), 1);
    EXPECT_TRUE(lost.Keys.empty());
    EXPECT_TRUE(lost.Tries.empty());
}

// The same solution on one thread and on several sharing one table.
TEST(Solver, ThreadsShareOutTheFirstMovesToTheSameSolution)
{
    for (const auto& [board, stipulation] :
         {std::pair{"Rc1,Dg4,Ad4,Cb2,Ca7,Ph4,Pf4,Pe4,Pd2,Pb5,ra5,th6,ad8,ce8,pg5,pf7,pd6,pc2,pb4", "#3"},
          std::pair{"Rb7,De4,Tb8,Ta1,Ag1,Cc8,Cc2,Pc7,Pc3,Pb3,rb5,tf1,te2,ah1,ac1,cf6,pe6,pd6", "s#2"}}) {
        SCOPED_TRACE(board);
        const TDiagram diagram = DiagramOf(board);
        // Atomic because the progress function may be called from several of the solver's threads.
        std::atomic<int> reports{0};
        TSolverTable table(16);
        TSolveOptions options;
        options.Threads = 4;
        options.TryLimit = 2;
        options.Progress = [&reports](const TSolveProgress& progress) {
            EXPECT_LE(progress.FirstMovesDone, progress.FirstMoves);
            ++reports;
        };
        const TSolution shared = Solve(diagram.Position, diagram.Rights, Stipulation(stipulation), table, options);
        // The single-threaded solution uses a fresh table and the same limit on tries. The lines
        // are compared in order, so the order of the keys must not depend on which thread finishes
        // first.
        EXPECT_EQ(Described(shared), Described(Solved(diagram, Stipulation(stipulation), 2)));
        EXPECT_GT(reports.load(), 10);
    }
}

// What the solver refuses, it refuses before anything else, and what it
// does not solve it says so.
TEST(Solver, RefusesPositionsAndNamesWhatItDoesNotSolve)
{
    const auto refusal = [](const std::string& board) {
        const TDiagram diagram = DiagramOf(board);
        return Solved(diagram, Stipulation("#3"), 1).Refusal;
    };
    EXPECT_EQ(refusal("Ra1,Ta8,rh8"), TRefusal::SideNotToMoveInCheck);
    EXPECT_EQ(refusal("Ra1,rb3,dc1"), TRefusal::WhiteMated);
    EXPECT_EQ(refusal("Ra1,rc2,db3"), TRefusal::WhiteStalemated);
    EXPECT_EQ(refusal("Ra1"), TRefusal::NoKing);
    EXPECT_EQ(refusal("Ra1,rh8"), TRefusal::None);
    EXPECT_TRUE(SolverSupport(Stipulation("r#20")).Solved);
    EXPECT_TRUE(SolverSupport(Stipulation("h#2.5")).Solved);
    // What is not supported must be reported in two ways: SolverSupport gives a reason, and
    // solving it all the same throws.
    for (const char* text : {"=3", "h=2"}) {
        const TSupport support = SolverSupport(Stipulation(text));
        EXPECT_FALSE(support.Solved) << text;
        EXPECT_FALSE(support.Reason.empty()) << text;
        TDiagram diagram = DiagramOf("Ra1,rh8");
        EXPECT_THROW(Solved(diagram, Stipulation(text), 1), std::exception) << text;
    }
}

// A stop ends the solving early, marked so.
TEST(Solver, StopsWhenAsked)
{
    // The flag is up before the solving begins, so not one key may be found, although this problem
    // has two. The options hold only a pointer to it, so it must live until Solve returns.
    const std::atomic<bool> stop{true};
    TSolveOptions options;
    options.Stop = &stop;
    const TDiagram diagram = DiagramOf("Rc1,Dg4,Ad4,Cb2,Ca7,Ph4,Pf4,Pe4,Pd2,Pb5,ra5,th6,ad8,ce8,pg5,pf7,pd6,pc2,pb4");
    const TSolution solution = Solve(diagram.Position, diagram.Rights, Stipulation("#3"), options);
    EXPECT_TRUE(solution.Stopped);
    EXPECT_TRUE(solution.Keys.empty());
}
