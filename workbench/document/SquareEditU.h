// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Any of the twelve pieces put straight onto a square, as the board's menu
// of a square offers them, so that a position with promoted pieces (a
// second queen, a third rook) can be set up without a text. The set of
// pieces stays the document's: a piece comes out of its colour's tray,
// where a kind the tray holds no more of takes a pawn's place, as a
// promoted pawn would.

#include <cstdint>
#include <optional>
#include <string>

#include "Game.h"

namespace workbench {

// One of the twelve pieces.
struct TSquarePiece {
    chess::TPieceKind Kind = chess::Pawn;
    uint8_t Colour = chess::White;
    bool operator==(const TSquarePiece&) const = default;
};

// "Re bianco", "Donna nera", ...: the piece's name as the menu gives it.
std::string SquarePieceName(const TSquarePiece& piece);

// Why the piece cannot stand on square 1..64 of the board; empty when it
// can. The piece standing there now counts as gone to its tray.
std::string SquarePieceProblem(const TBoard& board, uint8_t square, const TSquarePiece& piece);

// Puts the piece onto square 1..64, or empties the square for none; the
// piece that stood there goes back to its tray. The rights follow the
// placement as after a drag. A piece comes from a tray
// place holding its kind; else from a tray place of the standard set's
// pawns, which takes its kind. Raises searchcore::Error "Non si può mettere
// ...: " with SquarePieceProblem's reason, the board then unchanged.
void SetSquare(TBoard& board, uint8_t square, const std::optional<TSquarePiece>& piece);

}  // namespace workbench
