// SPDX-License-Identifier: GPL-3.0-or-later
#include "Solver.h"

#include "BattleSolver.h"
#include "HelpSolver.h"
#include "Error.h"

namespace workbench {

namespace {

// A side holds at most sixteen pieces.
constexpr int32_t kMostPiecesOfASide = 16;

// Gives back the stipulation and the refusal with every list left empty, so a refused position
// comes out as an ordinary result and not as an error.
TSolution Refused(const TStipulation& stipulation, TRefusal refusal)
{
    TSolution solution;
    solution.Stipulation = stipulation;
    solution.Refusal = refusal;
    return solution;
}

// The limit holds for each side by itself: 16 against 16 passes, 17 against 1 does not.
bool HasTooManyPieces(const chess::TPosition& diagram)
{
    return diagram.WhitePieces().Count() > kMostPiecesOfASide || diagram.BlackPieces().Count() > kMostPiecesOfASide;
}

}  // namespace

// The text for NoKing serves every position that fails IsValid in RefusalOf, hence its question
// instead of a plain statement.
std::string RefusalText(TRefusal refusal)
{
    switch (refusal) {
    case TRefusal::None:
        return {};
    case TRefusal::NoKing:
        return "posizione non legale (i re ci sono?)";
    case TRefusal::TooManyPieces:
        return "posizione non legale (troppi pezzi)";
    case TRefusal::SideNotToMoveInCheck:
        return "posizione illegale: il nero è sotto scacco e tocca al bianco";
    case TRefusal::WhiteInCheckBlackToMove:
        return "posizione illegale: il bianco è sotto scacco e tocca al nero";
    case TRefusal::WhiteMated:
        return "scacco matto per il nero";
    case TRefusal::WhiteStalemated:
        return "il bianco è in stallo";
    }
    return {};
}

// The goal is judged before the length, so a stipulation that fails on both gives the reason about
// the goal. A half move is accepted for help play only.
TSupport SolverSupport(const TStipulation& stipulation)
{
    if (stipulation.Goal != TGoal::Mate)
        return {false, "lo stallo come scopo non è ancora risolto"};
    if (stipulation.Moves < kFewestMoves || stipulation.Moves > kMostMoves
        || (stipulation.HalfMove && stipulation.Play != TPlay::Help))
        return {false, "si risolvono da " + std::to_string(kFewestMoves) + " a " + std::to_string(kMostMoves)
                           + " mosse"};
    return {true, {}};
}

// The order matters: the count of pieces comes first to have its own answer, and validity comes
// before the questions about check and moves, which need the kings in place. White is set to move
// on a copy, the diagram staying as it was.
TRefusal RefusalOf(const chess::TPosition& diagram, const chess::TRights& rights)
{
    if (HasTooManyPieces(diagram))
        return TRefusal::TooManyPieces;
    chess::TPosition position = diagram;
    position.SetSideToMove(chess::White);
    if (!position.IsValid())
        return TRefusal::NoKing;
    if (position.GivesCheck(chess::White))
        return TRefusal::SideNotToMoveInCheck;
    // Without a legal move, check alone tells mate from stalemate.
    if (!chess::HasProblemMove(position, rights))
        return chess::SideToMoveInCheck(position) ? TRefusal::WhiteMated : TRefusal::WhiteStalemated;
    return TRefusal::None;
}

// A stipulation that is not solved throws, while a position that cannot be played returns a
// refusal.
TSolution Solve(const chess::TPosition& position, const chess::TRights& rights, const TStipulation& stipulation,
                TSolverTable& table, const TSolveOptions& options)
{
    const TSupport support = SolverSupport(stipulation);
    if (!support.Solved)
        throw searchcore::Error(support.Reason);
    if (HasTooManyPieces(position))
        return Refused(stipulation, TRefusal::TooManyPieces);
    // Who moves first in a helpmate is the stipulation's: its solver judges
    // the position for that side.
    if (stipulation.Play == TPlay::Help)
        return SolveHelpmate(position, rights, stipulation, table.Bytes(), options);
    // Help play has returned by now, because this test takes White to be the side to move.
    const TRefusal refusal = RefusalOf(position, rights);
    if (refusal != TRefusal::None)
        return Refused(stipulation, refusal);
    switch (stipulation.Play) {
    case TPlay::Direct:
    case TPlay::Self:
    case TPlay::Reflex:
        return SolveBattle(position, rights, stipulation, table, options);
    // Handled above; only a kind of play that this switch does not list reaches the throw.
    case TPlay::Help:
        break;
    }
    throw searchcore::Error("tipo di gioco sconosciuto");
}

// The table lives for this one call, so nothing found here speeds up the next.
TSolution Solve(const chess::TPosition& position, const chess::TRights& rights, const TStipulation& stipulation,
                const TSolveOptions& options)
{
    TSolverTable table;
    return Solve(position, rights, stipulation, table, options);
}

}  // namespace workbench
