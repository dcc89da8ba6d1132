// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The solution tree of a direct mate, selfmate or reflexmate: the first
// moves shared out over threads, each one judged (mate in one, key, try or
// nothing) and, for a key, its play built down to the last move.

#include "PositionU.h"
#include "ProblemRulesU.h"
#include "Solution.h"
#include "Solver.h"
#include "SolverTable.h"
#include "Stipulation.h"

namespace workbench {

// The position is valid and not refused, White to move.
TSolution SolveBattle(const chess::TPosition& position, const chess::TRights& rights, const TStipulation& stipulation,
                      TSolverTable& table, const TSolveOptions& options);

}  // namespace workbench
