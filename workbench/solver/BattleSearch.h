// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The search of the battle play (direct mates, selfmates, reflexmates):
// whether White forces the goal in so many moves. The tree of a solution is
// walked on the program's position (its moves are those the solution
// lists); each question asked on it is answered on the solver's own board
// (SolverBoard.h) loaded from it, played forward and back with its Zobrist
// key, the shared table, checks and captures first and the moves that
// worked last at each ply tried first. One object a thread; the table is
// all it shares.

#include <atomic>
#include <cstdint>
#include <vector>

#include "MoveU.h"
#include "PositionU.h"
#include "ProblemRulesU.h"
#include "SolverBoard.h"
#include "SolverTable.h"
#include "Stipulation.h"

namespace workbench {

class TBattleSearch {
public:
    // The search starts from position as it stands (either side to move).
    TBattleSearch(const chess::TPosition& position, const chess::TRights& rights, TPlay play, TSolverTable& table,
                  const std::atomic<bool>* stop);

    // White to move: White forces the goal within moves of its own.
    bool WhiteForces(int moves);
    // Black to move after a White move, the first of moves: the move forces
    // the goal.
    bool WhiteMoveForces(int moves);
    // The fewest moves, at most moves, in which White to move forces the
    // goal; 0 when it cannot.
    int ForcedLength(int moves);
    // The same after a White move, Black to move.
    int MoveForcedLength(int moves);

    // Black to move: whether the Black move mates White.
    bool BlackMoveMates(const chess::TMoveFields& move);
    // Black to move: Black has a move that mates White.
    bool BlackCanMate();
    // White to move: White has a move that mates Black.
    bool WhiteCanMate();

    void Play(const chess::TMoveFields& move);
    void TakeBack();
    // The legal moves of the side to move, in generation order.
    void Moves(std::vector<chess::TMoveFields>& moves);
    bool InCheck() { return chess::SideToMoveInCheck(FPosition); }
    bool HasMove() { return chess::HasProblemMove(FPosition, FRights); }

    chess::TPosition& Position() { return FPosition; }
    const chess::TRights& Rights() const { return FRights; }
    uint64_t Nodes() const { return FNodes; }
    // Stopped from outside: every answer from then on is worthless.
    bool Stopped() const { return FStop != nullptr && FStop->load(std::memory_order_relaxed); }

private:
    struct TUndo {
        chess::TMove Move;
        chess::TRights Rights;
    };

    // The questions on the solver's board, as the public ones.
    void Load();
    bool Forces(int moves);
    bool MoveForces(int moves);
    bool MateInOne();
    // The move, which may give check, mates.
    bool Mating(const TBoardMove& move);
    bool CanMate(const TBoardMoves& moves);
    void Play(const TBoardMove& move, TSolverBoard::TUndo& undo);
    void TakeBack(const TSolverBoard::TUndo& undo);
    uint64_t TableKey() const;
    // White's moves in the order worth trying.
    void OrderAttacks(TBoardMoves& moves) const;
    void KillerFirst(TBoardMoves& moves) const;

    chess::TPosition FPosition;
    chess::TRights FRights;
    TPlay FPlay;
    TSolverTable& FTable;
    const std::atomic<bool>* FStop;
    uint64_t FNodes = 0;
    std::vector<TUndo> FUndo;

    TSolverBoard FBoard;
    int FPly = 0;
    // Per ply: the White move that forced last, the Black move that refuted last.
    std::vector<TBoardMove> FKillers;
};

}  // namespace workbench
