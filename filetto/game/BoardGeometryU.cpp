// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardGeometryU.h"

namespace filetto {

bool TBoardGeometry::CellAt(int32_t x, int32_t y, int32_t& column, int32_t& row) const
{
    const int32_t side = 3 * CellSize;
    if (x < BoardLeft || x >= BoardLeft + side || y < BoardTop || y >= BoardTop + side)
        return false;
    column = (x - BoardLeft) / CellSize;
    row = (y - BoardTop) / CellSize;
    return true;
}

TBoardGeometry FitBoard(int32_t width, int32_t height)
{
    TBoardGeometry board;
    if (width < height) {
        board.CellSize = width / 3;
        board.BoardLeft = width - 3 * board.CellSize;
        board.BoardTop = (height - 3 * board.CellSize) / 2;
    } else {
        board.CellSize = height / 3;
        board.BoardLeft = (width - 3 * board.CellSize) / 2;
        board.BoardTop = height - 3 * board.CellSize;
    }
    return board;
}

}  // namespace filetto
