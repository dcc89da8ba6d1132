// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The solution tree of any stipulation as texts: the lines of a problem
// column, in the notation of the export (long algebraic, Italian piece
// letters), and a JSON object for programs.

#include <string>
#include <vector>

#include "ExportTextU.h"
#include "Solution.h"

namespace workbench {

// The problem column: the set play first ("gioco apparente:"), the mates
// in one, the cook ("cotto"), each key marked "!" (a short one with its
// length) with its threat ("minaccia:", and its length when longer than a
// mate in one) or "blocco", then every line of its play, each move on a
// line of its own indented by its depth; a defence followed by White's last
// moves keeps them on its line ("1...Rf5 2.Dd5# 2.Dd7# (duale)"), as do a
// short line ("(corta)") and the mates Black gives in a selfmate. The
// non-defences of each level are gathered in one line ("non difese:"). Then
// each try marked "?" with "ma 1...X!". A refused position gives its
// refusal alone. For a mate in two the lines are those of the two-mover's
// analysis, but for the cook, which counts the mates in one as keys.
std::vector<std::string> SolutionColumn(const TSolution& solution);

// A helpmate's columns are its count ("4 soluzioni", "nessuna soluzione")
// and each solution on a line of its own, Black's and White's moves paired
// under one number ("1.Re5-d5 Cb1-c3 2.Rd5-c4 Tb4-e4#", a play that White
// begins "1...Cb1-c3 2.Rd5-c4 Tb4-e4#"), a solution that shares every
// Black move with another marked "(duale)"; the set play, when asked for,
// before them ("gioco apparente:").
std::string HelpSolutionText(const std::vector<TSolutionMove>& line, TPieceNotation pieces = TPieceNotation::Letters);

// The verdict of the solution in a few words: the refusal, "ok" for a
// problem with a solution, "senza soluzione", or "analisi interrotta".
std::string SolutionVerdict(const TSolution& solution);

// The object of one line:
// {"board", "stipulation", "verdict", "refused" (only for a position the
// solver refuses, with the refusal), "mates_in_one", "keys": [{"move",
// "check", "length", "threats", "variations"}], "tries": [{"move", "check",
// "refutations"}], "set_play", "ms"}; a variation is {"defence", "mates"}
// when White's next move ends the play, {"defence", "continuations":
// [{"move", "check", "threats", "variations"}]} above that, and
// {"defence", "mate": true} for Black's mate of a selfmate; moves as chess
// programs exchange them. A helpmate's object is {"board", "stipulation",
// "verdict", "count", "solutions": [[every half-move from the first], ...],
// "set_play": [...], "ms"}.
std::string SolutionJson(const std::string& board, const TSolution& solution);
// The same with a verdict of the caller's ("non supportato: ...").
std::string SolutionJson(const std::string& board, const TSolution& solution, const std::string& verdict);

}  // namespace workbench
