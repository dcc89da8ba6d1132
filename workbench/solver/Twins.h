// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Twins: a problem that is several positions, each got from the diagram (or,
// continued, from the twin before it) by a few changes: a piece moved,
// taken off, put on, two pieces exchanged, pieces of one kind changed into
// another, the board turned, mirrored or shifted, the colours swapped, the
// stipulation changed. The readers of the collections turn the forms files
// write into these values once; everything after them works on the values.

#include <cstdint>
#include <string>
#include <vector>

#include "FenPlacementU.h"
#include "Stipulation.h"

namespace workbench {

enum class TTwinChangeKind {
    Move,         // the piece on From goes to To (whatever stood there is gone)
    Remove,       // the piece on From is taken off
    Add,          // Piece is put on To
    Exchange,     // the pieces on From and To change places
    Substitute,   // every piece like Piece becomes NewPiece
    Rotate,       // the board turned by Degrees, counterclockwise (90: a1 to h1)
    Mirror,       // the board mirrored (Axis)
    Shift,        // every piece shifted by the step from From to To
    Stipulation,  // the stipulation becomes Stipulation
    PolishType,   // every piece changes colour
};

// The mirrors: a1<-->h1 (the files turned round), a1<-->a8 (the ranks),
// a1<-->h8 (the long diagonal a1-h8 kept), a8<-->h1 (the other one kept).
enum class TMirrorAxis { Files, Ranks, Diagonal, AntiDiagonal };

struct TTwinChange {
    TTwinChangeKind Kind = TTwinChangeKind::Move;
    chess::TSquare From;
    chess::TSquare To;
    // Add: the piece put on (its square is To's); Substitute: the piece
    // changed (AnyColour: of both colours) and what it becomes.
    chess::TPlacedPiece Piece;
    chess::TPlacedPiece NewPiece;
    bool AnyColour = false;
    int Degrees = 0;
    TMirrorAxis Axis = TMirrorAxis::Files;
    TStipulation NewStipulation;
    friend bool operator==(const TTwinChange&, const TTwinChange&) = default;
};

struct TTwin {
    // As the file names it: "b", "c"; "a" when the diagram is a zero
    // position, no problem of its own.
    std::string Name;
    // As the file writes it, for showing.
    std::string Text;
    // Builds on the twin before it instead of the diagram.
    bool Continued = false;
    std::vector<TTwinChange> Changes;
    // The form the readers do not know, as written; empty when every change
    // was read. A twin with one is kept and shown, and makes its problem one
    // the workbench does not check.
    std::string Unsupported;
    friend bool operator==(const TTwin&, const TTwin&) = default;
};

// A twin's own problem: its pieces and its stipulation, or why the changes
// cannot be made (a square with no piece to move, a piece shifted off the
// board), in Italian.
struct TTwinPosition {
    std::vector<chess::TPlacedPiece> Pieces;
    TStipulation Stipulation;
    std::string Fault;
};

// The changes of one twin made on pieces and stipulation.
TTwinPosition ApplyTwin(const std::vector<chess::TPlacedPiece>& pieces, const TStipulation& stipulation,
                        const TTwin& twin);

// Every twin's problem in order, each from the diagram or, continued, from
// the twin before it (whose fault it then shares).
std::vector<TTwinPosition> TwinPositions(const std::vector<chess::TPlacedPiece>& pieces,
                                         const TStipulation& stipulation, const std::vector<TTwin>& twins);

// The name of the twin at index: its own label, or, for a twin the file
// gives none, its letter by order ("b" for the first).
std::string TwinName(const std::vector<TTwin>& twins, size_t index);

// Whether the twins are named from "a": the diagram is then only where
// they start from, not a problem to solve.
bool FromZeroPosition(const std::vector<TTwin>& twins);

}  // namespace workbench
