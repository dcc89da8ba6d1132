// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The analysis of a two-mover as texts: the lines of a problem column, in
// the notation of the export (long algebraic, Italian piece letters), and a
// JSON object for programs.

#include <string>
#include <vector>

#include "ExportTextU.h"
#include "ProblemAnalysisU.h"

namespace workbench {

// A move of the analysis in long algebraic notation: "Cb2-d3", "b7-b8=T";
// with figurines "♘b2-d3".
std::string AnalysisMoveText(const TAnalysisMove& move, TPieceNotation pieces = TPieceNotation::Letters);
std::string AnalysisMoveText(const chess::TMoveFields& move, TPieceNotation pieces = TPieceNotation::Letters);

// The move in the engine's own notation ("P2728", "!T2728", "o-o"), as the
// board document plays it.
std::string EngineMoveText(const TAnalysisMove& move);
std::string EngineMoveText(const chess::TMoveFields& move);

// A line of the problem column and the moves that lead from the diagram to
// the position it shows, White's first unless BlackFirst (set play).
struct TColumnLine {
    std::string Text;
    std::vector<TAnalysisMove> Moves;
    bool BlackFirst = false;
};

// The problem column with the moves of each line; AnalysisLines gives its texts.
std::vector<TColumnLine> AnalysisColumn(const TAnalysis& analysis, TPieceNotation pieces = TPieceNotation::Letters);

// The problem column: set play first ("gioco apparente"), the mates in one,
// each key marked "!" with its threat ("minaccia:") or "blocco" and its
// variations (duals marked "duale"), the cook ("cotto"), then each try
// marked "?" with "ma 1...X!". A refused position gives its refusal alone.
std::vector<std::string> AnalysisLines(const TAnalysis& analysis, TPieceNotation pieces = TPieceNotation::Letters);

// The object of one line:
// {"board", "verdict", "mates_in_one", "keys": [{"move", "check", "threats",
// "variations": [{"defence", "mates"}]}], "tries": [{"move", "check",
// "refutations"}], "set_play": [{"defence", "mates"}], "ms"}, with
// "refused" after "verdict" for a position not analysed; moves as chess
// programs exchange them.
std::string AnalysisJson(const std::string& board, const TAnalysis& analysis);

}  // namespace workbench
