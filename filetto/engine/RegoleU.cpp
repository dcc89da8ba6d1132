// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegoleU.h"

#include <algorithm>

#include "Error.h"

namespace filetto {

namespace {

// Rows, columns, then the two diagonals; HasLine stops at the first hit.
constexpr int32_t kLines[8][3] = {
    {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {1, 5, 9}, {3, 5, 7},
};

bool IsMark(char c)
{
    return c == kEmpty || c == kMarkX || c == kMarkO;
}

// The search hands back the move objects this game made with NewMove.
const TMove& AsFilettoMove(const searchcore::TAbstractMove& move)
{
    return static_cast<const TMove&>(move);
}

const TPosition& AsFilettoPosition(const searchcore::TAbstractPosition& position)
{
    return static_cast<const TPosition&>(position);
}

}  // namespace

void TPosition::SetFromString(const std::string& text)
{
    if (text.size() != Cells.size())
        throw searchcore::Error("cannot initialize position: wrong string");
    std::copy(text.begin(), text.end(), Cells.begin());
    LastPlayer = ComputeLastPlayer();
}

std::string TPosition::PositionString() const
{
    return std::string(Cells.begin(), Cells.end());
}

char TPosition::ComputeLastPlayer() const
{
    const int32_t marks = kCellCount - EmptyCount();
    return marks % 2 == 1 ? kMarkX : kMarkO;
}

int32_t TPosition::EmptyCount() const
{
    return static_cast<int32_t>(std::count(Cells.begin(), Cells.end(), kEmpty));
}

bool TPosition::HasLine(char mark) const
{
    return std::any_of(std::begin(kLines), std::end(kLines), [&](const int32_t(&line)[3]) {
        return std::all_of(std::begin(line), std::end(line), [&](int32_t cell) { return Cells[cell - 1] == mark; });
    });
}

bool TPosition::IsValid() const
{
    return std::all_of(Cells.begin(), Cells.end(), IsMark) && LastPlayer == ComputeLastPlayer();
}

std::unique_ptr<searchcore::TAbstractMove> TPosition::NewMove() const
{
    return std::make_unique<TMove>();
}

void TPosition::DoMove(const searchcore::TAbstractMove& move)
{
    char& cell = CellAt(AsFilettoMove(move).Cell);
    LastPlayer = OtherPlayer(LastPlayer);
    cell = LastPlayer;
}

void TPosition::UndoMove(const searchcore::TAbstractMove& move)
{
    char& cell = CellAt(AsFilettoMove(move).Cell);
    LastPlayer = OtherPlayer(LastPlayer);
    cell = kEmpty;
}

bool TPosition::IsTerminal(int32_t& value)
{
    if (!HasLine(LastPlayer))
        return false;
    value = 1;
    return true;
}

int32_t TPosition::Evaluate()
{
    return 0;
}

bool TPosition::IsWinValue(int32_t value) const
{
    return value == 1;
}

std::string TPosition::ToString() const
{
    return std::string(1, LastPlayer) + ", " + PositionString();
}

// A move object is plain data that anyone can fill: a cell off the board must
// not write outside it.
char& TPosition::CellAt(int32_t cell)
{
    if (cell < 1 || cell > kCellCount)
        throw searchcore::Error("Cella non valida: " + std::to_string(cell));
    return Cells[cell - 1];
}

char TPosition::OtherPlayer(char mark)
{
    return mark == kMarkX ? kMarkO : kMarkX;
}

int32_t TMove::FindEmpty(const TPosition& position, int32_t from)
{
    for (int32_t cell = std::max(from, 1); cell <= kCellCount; ++cell)
        if (position.Cells[cell - 1] == kEmpty)
            return cell;
    return 0;
}

void TMove::Clear()
{
    Cell = 0;
}

bool TMove::IsValid() const
{
    return Cell != 0;
}

void TMove::First(searchcore::TAbstractPosition& position)
{
    Cell = FindEmpty(AsFilettoPosition(position), 1);
}

bool TMove::Next(searchcore::TAbstractPosition& position)
{
    const int32_t cell = FindEmpty(AsFilettoPosition(position), Cell + 1);
    if (cell <= 0)
        return false;
    Cell = cell;
    return true;
}

void TMove::Assign(const searchcore::TAbstractMove& other)
{
    Cell = AsFilettoMove(other).Cell;
}

std::string TMove::ToString() const
{
    return std::to_string(Cell);
}

}  // namespace filetto
