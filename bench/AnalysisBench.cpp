// SPDX-License-Identifier: GPL-3.0-or-later
// The whole analysis of a two-mover (every key, threats, variations, tries
// with one refutation, set play) beside the engine's alfabeta,y,y answer, on
// the benchmark problems and on the dense positions; the figure is the time
// per problem.

#include <benchmark/benchmark.h>

#include <string>

#include "InternalEngine.h"
#include "ProblemAnalysisU.h"
#include "Problems.h"

namespace {

// Seconds per problem, shown as e.g. "215u".
void PerProblem(benchmark::State& state, size_t problems)
{
    state.counters["s/problem"] = benchmark::Counter(static_cast<double>(state.iterations() * problems),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <size_t N>
void Analyse(benchmark::State& state, const std::array<std::string_view, N>& boards)
{
    for (auto _ : state) {
        for (std::string_view board : boards) {
            const workbench::TAnalysis analysis = workbench::AnalyseBoard(std::string(board), 1);
            if (analysis.Refused()) {
                state.SkipWithError(("refused: " + std::string(board)).c_str());
                return;
            }
            benchmark::DoNotOptimize(analysis);
        }
    }
    PerProblem(state, N);
}

template <size_t N>
void Answer(benchmark::State& state, const std::array<std::string_view, N>& boards)
{
    for (auto _ : state) {
        for (std::string_view board : boards) {
            std::string answer;
            workbench::ProcessRequest("alfabeta,y,y", std::string(board), 0, nullptr, answer);
            benchmark::DoNotOptimize(answer);
        }
    }
    PerProblem(state, N);
}

void BM_AnalysisProblems(benchmark::State& state)
{
    Analyse(state, bench::kMateInTwoProblems);
}
BENCHMARK(BM_AnalysisProblems)->Unit(benchmark::kMillisecond);

void BM_AlfaBetaAnswerProblems(benchmark::State& state)
{
    Answer(state, bench::kMateInTwoProblems);
}
BENCHMARK(BM_AlfaBetaAnswerProblems)->Unit(benchmark::kMillisecond);

void BM_AnalysisDense(benchmark::State& state)
{
    Analyse(state, bench::kDensePositions);
}
BENCHMARK(BM_AnalysisDense)->Unit(benchmark::kMillisecond);

void BM_AlfaBetaAnswerDense(benchmark::State& state)
{
    Answer(state, bench::kDensePositions);
}
BENCHMARK(BM_AlfaBetaAnswerDense)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
