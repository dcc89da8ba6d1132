// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Positions as text from outside the program: a FEN, as books, databases
// and web sites give problems, or a board string, the program's own form.
// A text is read whole and checked before the board document changes, so a
// refused text leaves the board as it was; every refusal says in Italian
// what is wrong.

#include <string>
#include <vector>

#include "FenPlacementU.h"
#include "Game.h"

namespace workbench {

// One piece of a position read from text.
using chess::TPlacedPiece;

// Reads a FEN (a text with "/" between its ranks) or a board string and
// checks that the document's set of pieces can show it, and that the
// FEN's rights fit the placement: castling needs its king and rook, en
// passant the pawn that has just made its double step. Raises
// searchcore::Error with the reason, "Posizione non valida: ..." for a FEN
// and "Scacchiera non valida: ..." for a board string.
std::vector<TPlacedPiece> ReadPositionText(const std::string& text);

// The fields of a FEN, the one rule every reader of FENs follows: spaces,
// tabs and line ends around the text (a line end pasted with it) are no
// part of it, and the fields stand between spaces or tabs, the blanks that
// FENs are written with; any other control character is part of a field,
// and so makes the field wrong.
std::vector<std::string> FenFields(const std::string& text);

// Whether the text reads as a position; the import offers the clipboard's
// text only then.
bool IsPositionText(const std::string& text);

// The position of the text on the board, every piece not in it in its
// tray, with its rights: those the FEN states, and where it states none
// (a board string, a FEN's fields left out) White to move, castling as the
// placement allows and no en passant. Each piece takes a free slot of its
// colour whose standard kind is its own; a piece the standard set holds no
// more of (a third knight, a second queen) takes a pawn's slot, as a
// promoted pawn would. A refused text changes nothing.
void ImportPositionText(TBoard& board, const std::string& text);

// The FEN of the board with its rights: side to move, castling and en
// passant as the board holds them.
std::string BoardToFen(const TBoard& board);

}  // namespace workbench
