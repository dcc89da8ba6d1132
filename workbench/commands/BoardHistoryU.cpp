#include "BoardHistoryU.h"

namespace workbench {

namespace {

// Moves the board document to the last position of from, keeping the one
// it leaves in to.
bool Travel(std::vector<TSavedPosition>& from, std::vector<TSavedPosition>& to)
{
    if (from.empty())
        return false;
    to.push_back(CurrentPosition());
    RestorePosition(from.back());
    from.pop_back();
    return true;
}

}  // namespace

void TBoardHistory::Changed(const TSavedPosition& before)
{
    if (before == CurrentPosition())
        return;
    if (FUndo.size() == Depth)
        FUndo.erase(FUndo.begin());
    FUndo.push_back(before);
    FRedo.clear();
}

bool TBoardHistory::Undo()
{
    return Travel(FUndo, FRedo);
}

bool TBoardHistory::Redo()
{
    return Travel(FRedo, FUndo);
}

TSavedPosition CurrentPosition()
{
    TSavedPosition now;
    SavePosition(now);
    return now;
}

TSavedPosition EmptyBoardPosition()
{
    const TSavedPosition shown = CurrentPosition();
    ResetBoard();
    const TSavedPosition empty = CurrentPosition();
    RestorePosition(shown);
    return empty;
}

void TBoardHistory::Forget()
{
    FUndo.clear();
    FRedo.clear();
}

}  // namespace workbench
