// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProblemAnalysisU.h"

#include <algorithm>

#include "InternalEngine.h"
#include "TwoMoverSolveU.h"

namespace workbench {

namespace {

using chess::TPosition;
using chess::TRights;

// The result phrase of the engine's answer for the board.
std::string EngineVerdict(const std::string& board)
{
    const std::string answer = AnswerOrError("alfabeta,n,n", board);
    return answer.substr(0, answer.find(','));
}

TAnalysis Analyse(const TPosition& diagram, const TRights& rights, int tryLimit, const std::atomic<bool>* stop,
                  const std::string& verdict)
{
    // A diagram no game reaches is refused whatever the engine answers;
    // then one the engine refuses, with its verdict.
    std::string refusal = UnreachableRefusal(diagram, rights);
    if (refusal.empty() && IsRefusedVerdict(verdict))
        refusal = verdict;
    TAnalysis analysis;
    if (refusal.empty())
        analysis = SolveTwoMover(diagram, rights, std::clamp(tryLimit, 1, kMostRefutations), stop);
    analysis.Verdict = verdict;
    analysis.Refusal = refusal;
    return analysis;
}

}  // namespace

bool IsRefusedVerdict(const std::string& verdict)
{
    return verdict != kMateInTwo && verdict != kMateInOne && verdict != kNoMateInTwo && verdict != kBlackMates
           && verdict != kStalemate && verdict != kWhiteCheckmated;
}

TAnalysis AnalyseProblem(const TPosition& diagram, const TRights& rights, int tryLimit, const std::atomic<bool>* stop)
{
    return Analyse(diagram, rights, tryLimit, stop, EngineVerdict(diagram.ToString()));
}

TAnalysis AnalyseBoard(const std::string& board, int tryLimit, const std::atomic<bool>* stop,
                       const TRights* rights)
{
    const std::string verdict = EngineVerdict(board);
    TPosition position;
    // A board the engine cannot even read is refused with its verdict.
    if (!position.ParseSide("bianco") || !position.ParseBoard(board)) {
        TAnalysis refused;
        refused.Verdict = verdict;
        refused.Refusal = verdict;
        return refused;
    }
    return Analyse(position, rights != nullptr ? *rights : chess::RightsFromPlacement(position), tryLimit, stop,
                   verdict);
}

bool DiffersFromEngine(const TAnalysis& analysis)
{
    if (analysis.Refused() || analysis.Stopped)
        return false;
    const bool mateInOne = !analysis.MatesInOne.empty();
    const bool mateInTwo = !mateInOne && !analysis.Keys.empty();
    return mateInOne != (analysis.Verdict == kMateInOne) || mateInTwo != (analysis.Verdict == kMateInTwo);
}

}  // namespace workbench
