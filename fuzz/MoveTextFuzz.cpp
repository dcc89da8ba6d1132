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
void PlaceFromBytes(const std::string& bytes)
{
    ResetBoard();
    std::array<bool, 65> taken{};
    for (size_t i = 0; i < bytes.size() && i < 2 * SlotCount; ++i) {
        const auto square = static_cast<uint8_t>(bytes[i]);
        if (square == 0 || square > 64 || taken[square])
            continue;
        taken[square] = true;
        BoardSquares[i / SlotCount][i % SlotCount] = square;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [moveText, board] = fuzz::SplitAtFirstLine(fuzz::Text(data, size));
    uint8_t colour = chess::White;
    if (board.empty()) {
        fuzz::PlaceOpeningArray();
    } else {
        colour = board[0] == 'b' ? chess::White : chess::Black;
        PlaceFromBytes(board.substr(1));
    }
    const TSlotTable squares = BoardSquares;
    const TSlotTable kinds = BoardKinds;
    const uint8_t opponent = colour == chess::White ? chess::Black : chess::White;

    try {
        ApplyMoveText(colour, moveText);
    } catch (const searchcore::Error&) {
        fuzz::Require(BoardSquares == squares && BoardKinds == kinds, "a refused move text changes nothing");
        return 0;
    }
    fuzz::RequireSoundDocument();
    for (int slot = 0; slot < SlotCount; ++slot) {
        const uint8_t square = BoardSquares[opponent][slot];
        fuzz::Require(square == squares[opponent][slot] || square == 0,
                      "the other side's pieces never move, they can only be taken");
        fuzz::Require(BoardKinds[opponent][slot] == kinds[opponent][slot], "the other side's kinds never change");
    }
    return 0;
}
