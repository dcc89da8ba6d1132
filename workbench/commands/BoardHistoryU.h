#pragma once

// The board editor's history: the positions the board document had before
// each change, for undo and redo, and the position its file holds, which
// tells whether the board was changed since it was opened or saved.

#include <cstddef>
#include <vector>

#include "SolutionU.h"

namespace workbench {

class TBoardHistory {
public:
    // How many changes can be undone; the oldest is forgotten beyond.
    static constexpr std::size_t Depth = 100;

    // Called after the board document may have changed from before: when
    // it did, before can be gone back to, and nothing undone can be redone
    // any more.
    void Changed(const TSavedPosition& before);
    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }
    // The board document back to the position before the last change, and
    // forward again; false, with nothing changed, when there is none.
    bool Undo();
    bool Redo();

    // The problem's position is what its file now holds (or what an empty
    // board without a file holds).
    void MarkSaved(const TSavedPosition& problem) { FSaved = problem; }
    bool Differs(const TSavedPosition& problem) const { return !(problem == FSaved); }
    // Another document took the board's place: nothing to undo or redo.
    void Forget();

private:
    std::vector<TSavedPosition> FUndo;
    std::vector<TSavedPosition> FRedo;
    TSavedPosition FSaved;
};

// The board document's position now, and that of a board with every piece
// in its tray.
TSavedPosition CurrentPosition();
TSavedPosition EmptyBoardPosition();

}  // namespace workbench
