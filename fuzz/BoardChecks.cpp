// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardChecks.h"

#include <array>

#include "FuzzSupport.h"

namespace fuzz {

// Checks a board's two tables slot by slot through Require, which aborts at the first broken rule,
// and builds a fixed opening position. Square 0 may be shared by several slots, while squares 1 to
// 64 can be held once across both colours.
void RequireSoundDocument(const workbench::TBoard& board)
{
    std::array<bool, 65> taken{};
    for (uint8_t colour : {chess::Black, chess::White}) {
        for (int slot = 0; slot < workbench::SlotCount; ++slot) {
            const uint8_t square = board.BoardSquares[colour][slot];
            // Must come before the lookup in taken, which has entries only for 0 to 64.
            Require(square <= 64, "every square number is 0..64");
            Require(board.BoardKinds[colour][slot] <= chess::Pawn, "every kind is 0..5");
            Require(square == 0 || !taken[square], "a board never holds two pieces on one square");
            taken[square] = true;
        }
    }
}

workbench::TBoard OpeningArray()
{
    workbench::TBoard board;
    for (int slot = 0; slot < workbench::SlotCount; ++slot) {
        board.BoardSquares[chess::Black][slot] = static_cast<uint8_t>(1 + slot);
        board.BoardSquares[chess::White][slot] = static_cast<uint8_t>(49 + slot);
    }
    return board;
}

}  // namespace fuzz
