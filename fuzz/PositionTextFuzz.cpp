// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of positions as text, FEN or board string. A refused text
// leaves the document unchanged; a taken one gives a sound document whose
// rights fit its placement, whose FEN reads back to the same position and
// rights and whose board string to the same board.

#include "BoardChecks.h"
#include "Error.h"
#include "FuzzSupport.h"
#include "Game.h"
#include "PositionTextU.h"

using namespace workbench;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzz::Text(data, size);
    TBoard board = fuzz::OpeningArray();
    const TSlotTable squares = board.BoardSquares;
    const TSlotTable kinds = board.BoardKinds;
    try {
        ImportPositionText(board, text);
    } catch (const searchcore::Error& error) {
        fuzz::Require(board.BoardSquares == squares && board.BoardKinds == kinds, "a refused text leaves the document unchanged");
        fuzz::Require(std::string(error.what()).size() > 0, "a refusal says why");
        return 0;
    }
    fuzz::RequireSoundDocument(board);
    fuzz::Require(FittedRights(board.Rights, board) == board.Rights, "the rights read fit the placement");
    const std::string boardString = board.BoardToString();
    const std::string fen = BoardToFen(board);
    // A FEN names no order among pieces of a kind, so it reads back to the
    // same position, not always to the same slots.
    ImportPositionText(board, fen);
    fuzz::RequireSoundDocument(board);
    fuzz::Require(BoardToFen(board) == fen, "the FEN of a taken position reads back to the same position and rights");
    // An empty board's board string is the empty text, which the import
    // refuses as no text at all.
    if (!boardString.empty()) {
        ImportPositionText(board, boardString);
        fuzz::Require(board.BoardToString() == boardString, "the board string of a taken position reads back the same");
    }
    return 0;
}
