// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardHistoryU.h"

namespace workbench {

namespace {

// Moves the problem to the last state of from, keeping the one it leaves
// in to.
bool Travel(TEditedProblem& problem, std::vector<TEditedProblem>& from, std::vector<TEditedProblem>& to)
{
    if (from.empty())
        return false;
    to.push_back(problem);
    problem = from.back();
    from.pop_back();
    return true;
}

}  // namespace

void TBoardHistory::Changed(const TEditedProblem& before, const TEditedProblem& now)
{
    if (before == now)
        return;
    if (FUndo.size() == Depth)
        FUndo.erase(FUndo.begin());
    FUndo.push_back(before);
    FRedo.clear();
}

bool TBoardHistory::Undo(TEditedProblem& problem)
{
    return Travel(problem, FUndo, FRedo);
}

bool TBoardHistory::Redo(TEditedProblem& problem)
{
    return Travel(problem, FRedo, FUndo);
}

void TBoardHistory::Forget()
{
    FUndo.clear();
    FRedo.clear();
}

}  // namespace workbench
