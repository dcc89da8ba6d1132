// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The solution of any stipulation (the solver's tree, Solution.h) as a
// tree of problem-column lines that the analysis window opens and closes,
// each with the moves to the position it shows. Moves in the notation of
// the export (long algebraic, Italian piece letters); the column as one
// text for the export, the page and programs is SolutionTextU's.

#include <string>
#include <vector>

#include "ExportTextU.h"
#include "Solution.h"

namespace workbench {

// A line of the problem column, the moves that lead from the diagram to
// the position it shows (White's first unless BlackFirst: set play), and
// the lines below it: a key's or a continuation's defences, a defence's
// continuations, the set play under its heading.
struct TSolutionLine {
    std::string Text;
    std::vector<TSolutionMove> Moves;
    bool BlackFirst = false;
    // A cook or a dual: shown to stand out.
    bool Marked = false;
    std::vector<TSolutionLine> Below;
};

// The problem column as a tree: the set play ("gioco apparente:"), the
// mates in one, the cook ("cotto: N chiavi"), each key marked "!" with its
// threat ("minaccia:", "(in N)" for one of N moves) or "blocco", its defences and White's continuations
// down to the last move; the defences a key's threat answers anyway under
// "non difese:"; "nessuna chiave"; each try "?" with "ma 1...X!". A defence
// whose continuations end the play carries them on its own line ("1...Rh2
// 2.Tb8-h8#"), duals marked "(duale)". A refused position gives its
// reason alone; a solving stopped ends with "analisi interrotta". A
// helpmate's tree is its set play, its count ("4 soluzioni") and each
// solution, whose rows below it are its half-moves one by one.
std::vector<TSolutionLine> SolutionTree(const TSolution& solution, TPieceNotation pieces = TPieceNotation::Letters);

// The tree's lines one under the other, each above the lines below it, as
// the export and the page write them: the first two levels (the keys, the
// tries and the set play, and their defences) as they stand, as a
// two-mover's column has them, each deeper level indented two blanks more.
std::vector<std::string> TreeLines(const std::vector<TSolutionLine>& tree);

// A move of the solution in the engine's own notation ("P2728", "!T2728",
// "o-o"), as the board document plays it.
std::string EngineTextOfMove(const chess::TMoveFields& move);

// Whether the internal engine's verdict on a mate in two (its result
// phrase) says otherwise than the solution, as the engine's rules differ
// from the solver's (promotions to rook and bishop, en passant and castling
// by what is known). False for any other stipulation.
bool DiffersFromEngine(const TSolution& solution, const std::string& verdict);

}  // namespace workbench
