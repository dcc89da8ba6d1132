// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The small letter and digit functions of the chess rules: piece letters,
// and the characters of files and ranks in board strings and move texts.

#include <cstdint>

#include "PositionU.h"

namespace chess {

// The letter table "tcadrpTCADRP", entry kind + 6 x colour. A kind above 5
// or a colour above 1 raises "Tipo di pezzo sconosciuto".
char PieceLetter(TPieceKind kind, uint8_t colour);

// Looks the letter up in the table, Black's six letters first; false when it
// is none of the twelve.
bool LetterToPiece(char letter, TPieceKind& kind, uint8_t& colour);

// "1".."8" and "a".."h" give 1..8; anything else false.
bool FileFromChar(char c, int32_t& file);

// "1".."8" give 1..8; anything else false.
bool RankFromChar(char c, int32_t& rank);

// The character whose code is the number plus the code of "0".
char FileToChar(int32_t file);
char RankToChar(int32_t rank);

// The file 1..8 as its letter "a".."h", as chess notation writes it.
char FileLetter(int32_t file);

}  // namespace chess
