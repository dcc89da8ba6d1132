// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The board editor's history: the positions the board had before each
// change, for undo and redo. A position keeps its rights (side to move,
// castling, en passant), so they go back and forth with their board, and a
// change of the rights alone is a change as well.

#include <cstddef>
#include <vector>

#include "Game.h"

namespace workbench {

class TBoardHistory {
public:
    // How many changes can be undone; the oldest is forgotten beyond.
    static constexpr std::size_t Depth = 100;

    // Called after the board may have changed from before to now: when it
    // did, before can be gone back to, and nothing undone can be redone any
    // more.
    void Changed(const TBoard& before, const TBoard& now);
    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }
    // The board back to the position before the last change, and forward
    // again; false, with nothing changed, when there is none.
    bool Undo(TBoard& board);
    bool Redo(TBoard& board);

    // Another document took the board's place: nothing to undo or redo.
    void Forget();

private:
    std::vector<TBoard> FUndo;
    std::vector<TBoard> FRedo;
};

}  // namespace workbench
