// SPDX-License-Identifier: GPL-3.0-or-later
#include "Utils.h"

#include "Error.h"

namespace chess {

namespace {

// Translates piece kinds, files and ranks to and from characters. One table serves both
// directions: PieceLetter reads index kind + 6 * colour, and LetterToPiece takes an index apart
// with % 6 and / 6, so index 8 is 'A', kind 2 and colour 1. Its letters must stay in the order of
// TPieceKind.
constexpr char kLetters[] = "tcadrpTCADRP";

}  // namespace

char PieceLetter(TPieceKind kind, uint8_t colour)
{
    if (kind > Pawn || colour > White)
        throw searchcore::Error("Tipo di pezzo sconosciuto");
    return kLetters[kind + 6 * colour];
}

bool LetterToPiece(char letter, TPieceKind& kind, uint8_t& colour)
{
    // Stopping at 12 keeps the string's terminating zero from matching a '\0' letter.
    for (int i = 0; i < 12; ++i) {
        if (kLetters[i] == letter) {
            kind = static_cast<TPieceKind>(i % 6);
            colour = static_cast<uint8_t>(i / 6);
            return true;
        }
    }
    return false;
}

bool FileFromChar(char c, int32_t& file)
{
    if (c >= '1' && c <= '8') {
        file = c - '0';
        return true;
    }
    if (c >= 'a' && c <= 'h') {
        file = c - 'a' + 1;
        return true;
    }
    return false;
}

bool RankFromChar(char c, int32_t& rank)
{
    if (c >= '1' && c <= '8') {
        rank = c - '0';
        return true;
    }
    return false;
}

char FileToChar(int32_t file)
{
    return static_cast<char>(file + '0');
}

char RankToChar(int32_t rank)
{
    return static_cast<char>(rank + '0');
}

char FileLetter(int32_t file)
{
    return static_cast<char>('a' + file - 1);
}

}  // namespace chess
