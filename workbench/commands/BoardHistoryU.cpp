// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardHistoryU.h"

namespace workbench {

namespace {

// Moves the board to the last position of from, keeping the one it leaves
// in to.
bool Travel(TBoard& board, std::vector<TBoard>& from, std::vector<TBoard>& to)
{
    if (from.empty())
        return false;
    to.push_back(board);
    board = from.back();
    from.pop_back();
    return true;
}

}  // namespace

void TBoardHistory::Changed(const TBoard& before, const TBoard& now)
{
    if (before == now)
        return;
    if (FUndo.size() == Depth)
        FUndo.erase(FUndo.begin());
    FUndo.push_back(before);
    FRedo.clear();
}

bool TBoardHistory::Undo(TBoard& board)
{
    return Travel(board, FUndo, FRedo);
}

bool TBoardHistory::Redo(TBoard& board)
{
    return Travel(board, FRedo, FUndo);
}

void TBoardHistory::Forget()
{
    FUndo.clear();
    FRedo.clear();
}

}  // namespace workbench
