// SPDX-License-Identifier: GPL-3.0-or-later
// Move texts played on the board document, as the solution display plays
// an engine's moves. Input: the move text, a line end, then optionally a
// colour byte ('b' White, anything else Black) and one square byte per slot
// (Black's 16, then White's 16); without them, White moves on the opening
// array.

#include <array>

#include "BoardChecks.h"
#include "Error.h"
#include "FuzzSupport.h"
#include "Game.h"

using namespace workbench;

namespace {

// Square bytes beyond 64 and squares already taken leave the slot in its tray.
TBoard BoardFromBytes(const std::string& bytes)
{
    TBoard board;
    std::array<bool, 65> taken{};
    for (size_t i = 0; i < bytes.size() && i < 2 * SlotCount; ++i) {
        const auto square = static_cast<uint8_t>(bytes[i]);
        if (square == 0 || square > 64 || taken[square])
            continue;
        taken[square] = true;
        board.BoardSquares[i / SlotCount][i % SlotCount] = square;
    }
    return board;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [moveText, placement] = fuzz::SplitAtFirstLine(fuzz::Text(data, size));
    uint8_t colour = chess::White;
    TBoard board = fuzz::OpeningArray();
    if (!placement.empty()) {
        colour = placement[0] == 'b' ? chess::White : chess::Black;
        board = BoardFromBytes(placement.substr(1));
    }
    const TSlotTable squares = board.BoardSquares;
    const TSlotTable kinds = board.BoardKinds;
    const uint8_t opponent = colour == chess::White ? chess::Black : chess::White;

    try {
        board.ApplyMoveText(colour, moveText);
    } catch (const searchcore::Error&) {
        fuzz::Require(board.BoardSquares == squares && board.BoardKinds == kinds, "a refused move text changes nothing");
        return 0;
    }
    fuzz::RequireSoundDocument(board);
    for (int slot = 0; slot < SlotCount; ++slot) {
        const uint8_t square = board.BoardSquares[opponent][slot];
        fuzz::Require(square == squares[opponent][slot] || square == 0,
                      "the other side's pieces never move, they can only be taken");
        fuzz::Require(board.BoardKinds[opponent][slot] == kinds[opponent][slot], "the other side's kinds never change");
    }
    return 0;
}
