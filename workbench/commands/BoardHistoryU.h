// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The board editor's history: the problem as it was before each change of
// its board or of what it asks, for undo and redo. A position keeps its
// rights (side to move, castling, en passant), so they go back and forth
// with their board, and a change of the rights alone is a change as well.

#include <cstddef>
#include <vector>

#include "Game.h"
#include "Stipulation.h"

namespace workbench {

// What a change of the editor can alter: the board and the stipulation.
struct TEditedProblem {
    TBoard Board;
    TStipulation Stipulation = kDirectMateInTwo;
    bool operator==(const TEditedProblem&) const = default;
};

class TBoardHistory {
public:
    // How many changes can be undone; the oldest is forgotten beyond.
    static constexpr std::size_t Depth = 100;

    // Called after the problem may have changed from before to now: when
    // it did, before can be gone back to, and nothing undone can be redone
    // any more.
    void Changed(const TEditedProblem& before, const TEditedProblem& now);
    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }
    // The problem back to what it was before the last change, and forward
    // again; false, with nothing changed, when there is none.
    bool Undo(TEditedProblem& problem);
    bool Redo(TEditedProblem& problem);

    // Another document took the board's place: nothing to undo or redo.
    void Forget();

private:
    std::vector<TEditedProblem> FUndo;
    std::vector<TEditedProblem> FRedo;
};

}  // namespace workbench
