// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rules of the filetto (three in a row on a 3x3 board, X against O) as a
// game of the search core, and the two texts the program exchanges about it:
// the position string (9 characters, cell 1 first, each a space, "X" or "O")
// and the move text (the cell number, "0" for no move).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "AlfaBetaU.h"

namespace filetto {

// Cells are numbered 1..9 row by row from the top left.
constexpr int32_t kCellCount = 9;
constexpr char kEmpty = ' ';
constexpr char kMarkX = 'X';
constexpr char kMarkO = 'O';

class TPosition : public searchcore::TAbstractPosition {
public:
    // Cell n is Cells[n - 1]. Nothing meaningful until SetFromString has run.
    std::array<char, kCellCount> Cells{};
    // The mark of the player who moved last; "O" on the empty board, so that
    // X moves first.
    char LastPlayer = kMarkO;

    // Loads a position string; raises "cannot initialize position: wrong
    // string" when it is not 9 characters long. The characters are checked
    // by IsValid, not here.
    void SetFromString(const std::string& text);
    // The position string of the board, the form SetFromString reads.
    std::string PositionString() const;

    // X has moved last when the number of marks is odd.
    char ComputeLastPlayer() const;
    int32_t EmptyCount() const;
    bool HasLine(char mark) const;

    // Every cell a space, "X" or "O", and the side to move agreeing with the
    // number of marks; a board that already has a line is still valid.
    bool IsValid() const override;
    std::unique_ptr<searchcore::TAbstractMove> NewMove() const override;
    void DoMove(const searchcore::TAbstractMove& move) override;
    void UndoMove(const searchcore::TAbstractMove& move) override;
    // Only the player who has just moved can have completed a line. A full
    // board without a line is not terminal: the depth limit finds draws.
    bool IsTerminal(int32_t& value) override;
    int32_t Evaluate() override;
    bool IsWinValue(int32_t value) const override;
    // The trace text: the last mover's mark, ", " and the 9 cells.
    std::string ToString() const override;

private:
    char& CellAt(int32_t cell);
    static char OtherPlayer(char mark);
};

class TMove : public searchcore::TAbstractMove {
public:
    // The cell to fill, 1..9; 0 holds no move.
    int32_t Cell = 0;

    // The lowest empty cell from `from` to 9; 0 when there is none.
    static int32_t FindEmpty(const TPosition& position, int32_t from);

    void Clear() override;
    bool IsValid() const override;
    // Moves are the empty cells in increasing number.
    void First(searchcore::TAbstractPosition& position) override;
    bool Next(searchcore::TAbstractPosition& position) override;
    void Assign(const searchcore::TAbstractMove& other) override;
    // The move text: the cell number, "0" for no move.
    std::string ToString() const override;
};

}  // namespace filetto
