// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The board document: the one chessboard the user sets up. It is the fixed
// standard set of 32 pieces, 16 slots per colour; each piece stands on a
// square of the board or off the board in its colour's tray.
//
// Square numbers: 0 is the tray; 1..64 run row by row from the top left as
// White sees the board, 1 = a8, 8 = h8, 57 = a1, 64 = h1.
//
// Texts of the board file (problem number and author) are bytes of the
// program's 8-bit character set (Latin-1); windows convert them.

#include <array>
#include <cstdint>
#include <string>

#include "PositionRightsU.h"
#include "PositionU.h"

namespace workbench {

constexpr int SlotCount = 16;
constexpr int BoardFileSize = 112;
constexpr std::string::size_type NumberFieldSize = 6;
constexpr std::string::size_type AuthorFieldSize = 40;

// One byte per piece, by colour (chess::Black, chess::White) then slot.
using TSlotTable = std::array<std::array<uint8_t, SlotCount>, 2>;

// The kinds of the standard set, by colour then slot: read across both
// colours, the opening position from a8 to h1.
const TSlotTable& StandardKinds();

// The board document: where each piece of the set stands and what kind it
// has, and the rights of the position. A plain value: a copy is a saved
// position that can be put back.
class TBoard {
public:
    // One byte per piece: its square (0 for the tray) and its kind. The
    // board view writes a square when the user drags a piece.
    TSlotTable BoardSquares{};
    TSlotTable BoardKinds = StandardKinds();
    // Who is to move, and the castlings and the capture en passant still
    // allowed; they always fit the placement (see PositionRightsU).
    TPositionRights Rights;

    bool operator==(const TBoard&) const = default;

    // Every piece back into its tray with its kind of the standard set,
    // White to move. The program starts in this state.
    void ResetBoard();

    // The board string of the pieces on the board, Black's slots first.
    std::string BoardToString() const;

    // Plays a move text ("o-o", "o-o-o", "P5254", "!D5758", "P4453x54") for
    // the side Colour. A text that cannot be a move (too short, a digit
    // missing, a coordinate outside 1..8, no piece letter) raises
    // searchcore::Error before anything changes. A move that does not fit
    // the board beeps and leaves that piece where it is. The rights follow
    // the move: the other side is to move, and castling and en passant are
    // as the move leaves them.
    void ApplyMoveText(uint8_t colour, const std::string& text);

    // Writes the 112-byte board file: the first 6 bytes of the number, the
    // first 40 of the author, the squares and the kinds. Raises
    // searchcore::Error with the system's message on failure; the previous
    // file then stays as it was.
    void SaveBoardFile(const std::string& fileName, const std::string& number, const std::string& author) const;

    // Reads a board file into the board, which holds no rights: White to
    // move, castling as the placement allows, no en passant. False, with
    // nothing changed, when the file cannot be opened. A file that can be opened but is not a
    // sound board file (not a regular file, wrong size, a length, square or
    // kind out of range, two pieces on one square) raises searchcore::Error
    // naming the file and the problem, again with nothing changed.
    bool LoadBoardFile(const std::string& fileName, std::string& number, std::string& author);

    // Writes the board string alone, without a line end, replacing the
    // file. Errors as for SaveBoardFile.
    void ExportBoardText(const std::string& fileName) const;

    // The piece on square 1..64, Black's slots searched first.
    bool FindSquare(uint8_t square, uint8_t& colour, int& slot) const;
    bool IsSquareFree(uint8_t square) const;
    bool FindPieceAt(int32_t x, int32_t y, int& slot, uint8_t& colour) const;

    // Moves the piece of Colour standing on (X1, Y1) to (X2, Y2) and gives
    // it Kind. Beeps and changes nothing when no piece of Colour stands on
    // the starting square, or when another piece stands on the target
    // square.
    void MovePieceTo(uint8_t colour, chess::TPieceKind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // Puts the piece on (X, Y) back into its tray; beeps when there is none.
    void RemovePieceAt(int32_t x, int32_t y);

    // The letter of the slot's kind, lower case for Black, upper case for
    // White.
    char SlotLetter(uint8_t colour, int slot) const;
};

// Square 1..64 to its file X and rank Y; and back, 0 for coordinates off
// the board.
void SquareToXY(uint8_t square, int32_t& x, int32_t& y);
uint8_t XYToSquare(int32_t x, int32_t y);

bool LetterToKind(char letter, chess::TPieceKind& kind, uint8_t& colour);

// The back rank of a colour: 1 for White, 8 for Black.
int32_t HomeRank(uint8_t colour);

}  // namespace workbench
