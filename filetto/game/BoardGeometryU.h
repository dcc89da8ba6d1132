// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the 3x3 board sits in the game window's picture: as large as the
// picture allows, in square cells, centred across the longer side and
// pushed to the far edge of the shorter one.

#include <cstdint>

namespace filetto {

struct TBoardGeometry {
    int32_t BoardLeft = 0;
    int32_t BoardTop = 0;
    int32_t CellSize = 0;

    // The font size of the marks, in points.
    int32_t MarkPointSize() const { return CellSize / 2; }

    // The column and row (0..2) of the cell under the point; false when the
    // point is outside the board.
    bool CellAt(int32_t x, int32_t y, int32_t& column, int32_t& row) const;
};

// The board in a picture of the given width and height.
TBoardGeometry FitBoard(int32_t width, int32_t height);

}  // namespace filetto
