// SPDX-License-Identifier: GPL-3.0-or-later
// The full filetto search from the empty board, as the game asks for it with
// its default settings, by both algorithms.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "AlfaBetaU.h"
#include "DebugU.h"
#include "RegoleU.h"

namespace {

void FullDepthFromEmptyBoard(benchmark::State& state, uint8_t algorithm)
{
    filetto::TPosition position;
    position.SetFromString(std::string(filetto::kCellCount, filetto::kEmpty));
    // Level 0 keeps no line, so the file is never opened.
    searchcore::TDebug trace(0, "debug.txt");
    std::string bestText;
    int32_t value = 0;
    const uint64_t playedBefore = searchcore::PositionsPlayed();
    for (auto _ : state) {
        searchcore::FindBestMoveText(algorithm, trace, position.EmptyCount(), position, bestText, value);
        benchmark::DoNotOptimize(value);
    }
    // The search restores the position, so every run searches the same tree.
    if (bestText != "1" || value != 0)
        state.SkipWithError("the empty board must be a draw with cell 1");
    const auto played = static_cast<double>(searchcore::PositionsPlayed() - playedBefore);
    state.counters["positions per search"] = played / static_cast<double>(state.iterations());
    state.counters["positions/s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(FullDepthFromEmptyBoard, minimax, searchcore::kMinimax)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullDepthFromEmptyBoard, alfabeta, searchcore::kAlfaBeta)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
