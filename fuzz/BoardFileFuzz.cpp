// SPDX-License-Identifier: GPL-3.0-or-later
// The board file reader. A refused file leaves the document and the texts
// unchanged; a taken one gives a sound document that saves and reads back
// the same.

#include "BoardChecks.h"
#include "Error.h"
#include "FuzzSupport.h"
#include "Game.h"

using namespace workbench;

// Writes the input to a scratch file, loads it over the opening array and checks both ways out. If
// the load throws, board and texts are compared with their earlier values; if it succeeds, they
// are saved to a second file, loaded again and compared with the first load.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The names are made once per process, and each run overwrites the same files.
    static const std::string input = fuzz::ScratchFile("input.kvb");
    static const std::string copy = fuzz::ScratchFile("copy.kvb");
    fuzz::WriteScratchFile(input, fuzz::Text(data, size));

    TBoard board = fuzz::OpeningArray();
    const TSlotTable squares = board.BoardSquares;
    const TSlotTable kinds = board.BoardKinds;
    // Recognisable starting texts, so that a reader which clears or fills them before refusing is
    // caught.
    std::string number = "before";
    std::string author = "unchanged";
    try {
        // A false result aborts the run; only a thrown searchcore::Error counts as a refusal.
        fuzz::Require(board.LoadBoardFile(input, number, author), "a regular file can be opened");
    } catch (const searchcore::Error&) {
        fuzz::Require(board.BoardSquares == squares && board.BoardKinds == kinds, "a refused file leaves the document unchanged");
        fuzz::Require(number == "before" && author == "unchanged", "a refused file leaves the texts unchanged");
        return 0;
    }
    fuzz::Require(size == BoardFileSize, "only a file of the board file's size is taken");
    fuzz::RequireSoundDocument(board);
    fuzz::Require(number.size() <= NumberFieldSize && author.size() <= AuthorFieldSize, "the texts fit their fields");

    const TSlotTable loadedSquares = board.BoardSquares;
    const TSlotTable loadedKinds = board.BoardKinds;
    board.SaveBoardFile(copy, number, author);
    // Without the reset, a second load that changed nothing would pass on the board left from the
    // first.
    board.ResetBoard();
    std::string copyNumber;
    std::string copyAuthor;
    fuzz::Require(board.LoadBoardFile(copy, copyNumber, copyAuthor), "a saved board file can be opened");
    fuzz::Require(board.BoardSquares == loadedSquares && board.BoardKinds == loadedKinds, "a saved board reads back the same");
    fuzz::Require(copyNumber == number && copyAuthor == author, "saved texts read back the same");
    return 0;
}
