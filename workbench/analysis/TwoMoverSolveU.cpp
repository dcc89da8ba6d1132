// SPDX-License-Identifier: GPL-3.0-or-later
#include "TwoMoverSolveU.h"

#include "Solver.h"

namespace workbench {

namespace {

// Enough for every two-mover: a mate in two hardly fills a megabyte.
constexpr size_t kTwoMoverTableMegabytes = 4;

// The analysis keeps a move as its UCI text and its fields. Whatever else the solver's move may
// carry stops here.
TAnalysisMove AnalysisMove(const TSolutionMove& move)
{
    return {move.Uci, move.Fields};
}

std::vector<TAnalysisMove> AnalysisMoves(const std::vector<TSolutionMove>& moves)
{
    std::vector<TAnalysisMove> converted;
    for (const TSolutionMove& move : moves)
        converted.push_back(AnalysisMove(move));
    return converted;
}

// Only the first move of each continuation is kept, because after Black's defence in a mate in two
// White's next move is the mate. Two continuations after one defence give two Mates, and the
// NonDefence mark goes along unchanged. The set play passes through here as well.
std::vector<TVariation> VariationsOf(const std::vector<TDefence>& defences)
{
    std::vector<TVariation> variations;
    for (const TDefence& defence : defences) {
        TVariation variation{AnalysisMove(defence.Move), {}, defence.NonDefence};
        for (const TAttack& mate : defence.Continuations)
            variation.Mates.push_back(AnalysisMove(mate.Move));
        variations.push_back(std::move(variation));
    }
    return variations;
}

}  // namespace

std::string UnreachableRefusal(const chess::TPosition& position, const chess::TRights& rights)
{
    // Any refusal other than the check on the side not to move gives an empty text here, so empty
    // does not mean that the solver accepts the diagram.
    const TRefusal refusal = RefusalOf(position, rights);
    return refusal == TRefusal::SideNotToMoveInCheck ? RefusalText(refusal) : std::string();
}

TAnalysis SolveTwoMover(const chess::TPosition& position, const chess::TRights& rights, int tryLimit,
                        const std::atomic<bool>* stop)
{
    // One table a thread, kept from problem to problem: its pages are
    // mapped once.
    thread_local TSolverTable table(kTwoMoverTableMegabytes);
    // The table outlives the call, so it is emptied before each problem and nothing stored for the
    // last position is met in this one.
    table.Clear();
    TSolveOptions options;
    options.TryLimit = tryLimit;
    options.Stop = stop;
    const TSolution solution = Solve(position, rights, kDirectMateInTwo, table, options);
    TAnalysis analysis;
    analysis.MatesInOne = AnalysisMoves(solution.MatesInOne);
    for (const TAttack& key : solution.Keys)
        analysis.Keys.push_back({AnalysisMove(key.Move), key.Check, AnalysisMoves(key.Threats), VariationsOf(key.Defences)});
    for (const TTry& attempt : solution.Tries)
        analysis.Tries.push_back({AnalysisMove(attempt.Move), attempt.Check, AnalysisMoves(attempt.Refutations)});
    analysis.SetPlay = VariationsOf(solution.SetPlay);
    // When this is set the lists above may be incomplete.
    analysis.Stopped = solution.Stopped;
    analysis.Milliseconds = solution.Milliseconds;
    return analysis;
}

}  // namespace workbench
