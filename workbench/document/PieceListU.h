// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A position typed in as problem columns print it: a list of pieces with
// their squares, in Italian letters ("Re1 Dd4 Tc2 / re8 pe7") or English
// ones ("white Ke1 Qd4 black Ke8", "Kb1 Sc3; ka8"), or a FEN. The list is
// read whole and checked as a pasted position is, so a refused text changes
// nothing; a refusal names the first token it cannot read.

#include <string>
#include <vector>

#include "PositionTextU.h"

namespace workbench {

// The pieces of the typed text. A piece is a letter and one or more squares
// ("Pa2b2c2"), a bare square a pawn. The letters are Italian (R D T A C P)
// or English (K Q R B N/S P), one language a text; when only R and P occur
// they are Italian (R the king). Colours come from words ("bianco",
// "white", "nero", "black", with or without a colon), else from a "/" or
// ";" between White's pieces and Black's, else from the letter's case
// (upper case White). Counts such as "(3+2)" are checked when given.
// Raises searchcore::Error with the reason in Italian.
std::vector<TPlacedPiece> ReadTypedPosition(const std::string& text);

// The typed text on the board as ImportPositionText puts a position there:
// with the rights of a FEN, or for a list of pieces those of the placement
// alone (White to move, castling as king and rooks stand, no en passant).
void ImportTypedPosition(TBoard& board, const std::string& text);

}  // namespace workbench
