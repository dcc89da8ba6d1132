// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Solving a problem: one call from the diagram, its rights and its
// stipulation to the solution tree (Solution.h), under the rules of chess as
// problem solvers apply them (promotion to any piece, en passant only right
// after the double step or by the FEN's field, castling by its rights; see
// ProblemRulesU). The call dispatches on the kind of play; each kind is a
// solver of its own behind it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "PositionU.h"
#include "ProblemRulesU.h"
#include "Solution.h"
#include "SolverTable.h"
#include "Stipulation.h"

namespace workbench {

// Whether the solver solves a stipulation, and if not why, in Italian.
struct TSupport {
    bool Solved = false;
    std::string Reason;  // empty when Solved
};
TSupport SolverSupport(const TStipulation& stipulation);

// The most refutations a try may have that the solver allows.
inline constexpr int kMostTryRefutations = 99;

// How far the solving has come, reported after each first move.
struct TSolveProgress {
    int FirstMovesDone = 0;
    int FirstMoves = 0;
    uint64_t Nodes = 0;
    int64_t Milliseconds = 0;
};

struct TSolveOptions {
    // A try has from 1 to TryLimit refutations (clamped to 1..kMostTryRefutations).
    int TryLimit = 1;
    // The solving ends early, marked Stopped, once this becomes true.
    const std::atomic<bool>* Stop = nullptr;
    // The threads that share out the first moves; 0: every core.
    unsigned Threads = 1;
    // A helpmate in n: also its set play (the play half a move shorter,
    // White first).
    bool HelpSetPlay = false;
    // Called from the solving threads, one at a time.
    std::function<void(const TSolveProgress&)> Progress;
};

// Solves the problem with White to move (the side to move of position is
// not looked at) under rights. A stipulation the solver does not solve
// (SolverSupport) raises searchcore::Error with the reason. The table may
// be reused from problem to problem; it must not be shared by two calls
// at once.
TSolution Solve(const chess::TPosition& position, const chess::TRights& rights, const TStipulation& stipulation,
                TSolverTable& table, const TSolveOptions& options = {});

// The same with a table of its own of the default size.
TSolution Solve(const chess::TPosition& position, const chess::TRights& rights, const TStipulation& stipulation,
                const TSolveOptions& options = {});

// Why the solver refuses the position with White to move, or None.
TRefusal RefusalOf(const chess::TPosition& position, const chess::TRights& rights);

}  // namespace workbench
