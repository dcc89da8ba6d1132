// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Positions as text from outside the program: a FEN, as books, databases
// and web sites give problems, or a board string, the program's own form.
// A text is read whole and checked before the board document changes, so a
// refused text leaves the board as it was; every refusal says in Italian
// what is wrong.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FenPlacementU.h"
#include "Game.h"
#include "PositionU.h"
#include "ProblemRulesU.h"

namespace workbench {

// One piece of a position read from text.
using chess::TPlacedPiece;

// Reads a FEN (a text with "/" between its ranks) or a board string and
// checks that the document's set of pieces can show it. White must be to
// move: the workbench asks whether White mates. Raises searchcore::Error
// with the reason, "Posizione non valida: ..." for a FEN and "Scacchiera non
// valida: ..." for a board string.
std::vector<TPlacedPiece> ReadPositionText(const std::string& text);

// Whether the text reads as a position; the import offers the clipboard's
// text only then.
bool IsPositionText(const std::string& text);

// Puts the pieces on the board document, every other piece into its tray.
// Each piece takes a free slot of its colour whose standard kind is its
// own; a piece the standard set holds no more of (a third knight, a second
// queen) takes a pawn's slot, as a promoted pawn would. The pieces must be
// as ReadPositionText gives them.
void PlacePieces(TBoard& board, const std::vector<TPlacedPiece>& pieces);

// Both: the text read, then placed. A refused text changes nothing.
// A FEN's castling and en passant fields are kept for RightsOfBoard.
void ImportPositionText(TBoard& board, const std::string& text);

// The rights the FEN last imported states (castling from its field, or
// from the placement without one; en passant from its field), for as long
// as the board document shows the position imported; none otherwise, as a
// board string or a board file states no rights.
std::optional<chess::TRights> RightsOfBoard(const TBoard& board);

// The FEN of the board document with White to move. Castling is written
// where the placement allows it, as the rules of the program decide it
// from the placement alone; no en passant square is given.
std::string BoardToFen(const TBoard& board);

}  // namespace workbench
