// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two-mover's analysis as the #2 case of the solver, apart from the
// engine's verdict (whose phrases share names with the stipulation's).

#include <atomic>
#include <string>

#include "ProblemAnalysisU.h"

namespace workbench {

// Why no game reaches the diagram, White to move, as the solver refuses it
// (the side not to move in check); empty when a game does.
std::string UnreachableRefusal(const chess::TPosition& position, const chess::TRights& rights);

// The solver's mate in two in the two-mover's shape, verdict and refusal
// left empty: a diagram in which White is mated or stalemated has empty
// lists.
TAnalysis SolveTwoMover(const chess::TPosition& position, const chess::TRights& rights, int tryLimit,
                        const std::atomic<bool>* stop);

}  // namespace workbench
