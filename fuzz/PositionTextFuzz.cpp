// The reader of positions as text, FEN or board string. A refused text
// leaves the document unchanged; a taken one gives a sound document whose
// FEN reads back to the same position and whose board string to the same
// board.

#include "BoardChecks.h"
#include "Error.h"
#include "FuzzSupport.h"
#include "Game.h"
#include "PositionTextU.h"

using namespace workbench;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzz::Text(data, size);
    fuzz::PlaceOpeningArray();
    const TSlotTable squares = BoardSquares;
    const TSlotTable kinds = BoardKinds;
    try {
        ImportPositionText(text);
    } catch (const searchcore::Error& error) {
        fuzz::Require(BoardSquares == squares && BoardKinds == kinds, "a refused text leaves the document unchanged");
        fuzz::Require(std::string(error.what()).size() > 0, "a refusal says why");
        return 0;
    }
    fuzz::RequireSoundDocument();
    const std::string board = BoardToString();
    const std::string fen = BoardToFen();
    // A FEN names no order among pieces of a kind, so it reads back to the
    // same position, not always to the same slots.
    ImportPositionText(fen);
    fuzz::RequireSoundDocument();
    fuzz::Require(BoardToFen() == fen, "the FEN of a taken position reads back to the same position");
    // An empty board's board string is the empty text, which the import
    // refuses as no text at all.
    if (!board.empty()) {
        ImportPositionText(board);
        fuzz::Require(BoardToString() == board, "the board string of a taken position reads back the same");
    }
    return 0;
}
