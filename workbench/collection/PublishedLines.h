// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a published solution says beyond its keys: the part of each twin
// ("a)", "+b) wRh7--a7" before it), a helpmate's solution lines played
// out as moves, and how many solutions the composer intends.

#include <optional>
#include <string>
#include <vector>

#include "PositionU.h"
#include "Problem.h"
#include "ProblemRulesU.h"

namespace workbench {

// The part of the solution text that belongs to the twin or diagram named
// name ("a", "b"), as the marks "a)", "+b)" at the start of a line divide
// it; the whole text when it has no marks (and name is the diagram's, "a").
std::string SolutionPartOf(const std::string& solution, const std::string& name);

// The helpmate's solution lines of a text: every line that begins with
// White's or Black's first move "1." (not a set play "1..."), as written.
std::vector<std::string> HelpLineTexts(const std::string& text);

// The moves of a published helpmate line as chess programs exchange them,
// played from position (the side that moves first to move) under rights;
// nullopt when a move fits no legal move or more than one.
std::optional<std::vector<std::string>> ReadHelpLine(const std::string& line, chess::TPosition position,
                                                     chess::TRights rights);

// The solutions the composer intends: the problem's IntendedSolutions
// ("2", or "3.1.1" for three), else the solution
// lines published, else 1.
size_t IntendedSolutions(const TProblem& problem, size_t publishedLines);

}  // namespace workbench
