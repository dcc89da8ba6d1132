// SPDX-License-Identifier: GPL-3.0-or-later
// All the solutions of real helpmates in two and three, on one thread and
// on two, with the table of positions that reach no mate at its usual size.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "FenPlacementU.h"
#include "HelpSolver.h"
#include "PositionU.h"

namespace {

// Placement is only the piece field of a FEN. The side to move is not stored, because PositionOf
// gives the move to Black for every entry.
struct THelpmate {
    const char* Name;
    const char* Placement;
    workbench::TStipulation Stipulation;
};

constexpr workbench::TStipulation HelpIn(int moves)
{
    return {workbench::TPlay::Help, workbench::TGoal::Mate, moves, false};
}

// V. Bron's helpmates as the pychess collection holds them (bron.olv, GPL-3),
// the twins of the 1965 one each a position of its own.
constexpr std::array<THelpmate, 8> kHelpmatesInTwo{{
    {"Bron MS 1958", "8/2p2p2/2P2p2/2nn1K2/P1k1NR2/Pr6/3P4/5b2", HelpIn(2)},
    {"Bron MS 1965 a", "8/7R/4k3/1q6/2n1N3/4N3/4K3/8", HelpIn(2)},
    {"Bron MS 1965 b", "8/R7/4k3/1q6/2n1N3/4N3/4K3/8", HelpIn(2)},
    {"Bron MS 1965 c", "8/R7/q3k3/8/2n1N3/4N3/4K3/8", HelpIn(2)},
    {"Bron MS 1965 d", "8/R7/4k3/8/2n1N3/4N3/4K3/q7", HelpIn(2)},
    {"Bron MS 1983", "4b3/3N1p2/3N1p2/1p1P1Rp1/1P1k2P1/3B4/2pPp3/3q2bK", HelpIn(2)},
    {"Bron MS 1984", "2k1N3/bb2p3/B1P5/8/8/8/5nK1/r2q3n", HelpIn(2)},
    {"Bron Betinsh MT 1967", "R7/3Pkr2/K5p1/n7/b1n5/8/1q6/6b1", HelpIn(2)},
}};

constexpr std::array<THelpmate, 2> kHelpmatesInThree{{
    {"Bron MS 1964", "4bR2/6pp/2p1p3/6Kp/5N2/8/4p1P1/6k1", HelpIn(3)},
    {"Bron Problem 1958", "6K1/qk6/2pp4/b1Prp3/1n1p4/1p6/1p6/1R3B2", HelpIn(3)},
}};

// Turns a FEN placement into the comma-separated board string that SetFromString reads: a letter,
// then file and rank as digits counted from 1.
chess::TPosition PositionOf(const char* placement)
{
    chess::TPosition position;
    std::string board;
    for (const chess::TPlacedPiece& piece : chess::ReadFenPlacement(placement).Pieces) {
        // Indexed by piece kind, so the order of the letters must follow the numbering of the
        // kinds.
        static constexpr char kLetters[] = "tcadrp";
        const char letter = kLetters[piece.Kind];
        // Taking 32 from a lower-case ASCII letter gives its capital, which marks White: a white
        // king on g2 becomes "R72", a black one "r72".
        board += (board.empty() ? "" : ",") + std::string(1, piece.Colour == chess::White ? static_cast<char>(letter - 32) : letter)
                 + std::to_string(piece.X) + std::to_string(piece.Y);
    }
    // Black makes the first move in a helpmate, hence "nero".
    position.SetFromString("nero", board);
    return position;
}

// The position is built once, before the timed loop, so each round measures only the solving.
void Solve(benchmark::State& state, const THelpmate& problem, unsigned threads)
{
    const chess::TPosition position = PositionOf(problem.Placement);
    size_t solutions = 0;
    for (auto _ : state) {
        workbench::THelpOptions options;
        options.Threads = threads;
        const auto result = workbench::SolveHelp(position, chess::TRights{}, problem.Stipulation, options);
        solutions = result.Solutions.size();
        benchmark::DoNotOptimize(solutions);
    }
    // A plain count from the last round, neither summed over the rounds nor turned into a rate.
    state.counters["solutions"] = static_cast<double>(solutions);
}

void BM_HelpmateInTwo(benchmark::State& state)
{
    Solve(state, kHelpmatesInTwo[static_cast<size_t>(state.range(0))], 1);
    state.SetLabel(kHelpmatesInTwo[static_cast<size_t>(state.range(0))].Name);
}
// DenseRange includes its upper bound, so the last index is size() - 1: 0 to 7 for eight problems.
BENCHMARK(BM_HelpmateInTwo)->DenseRange(0, kHelpmatesInTwo.size() - 1)->Unit(benchmark::kMillisecond);

void BM_HelpmateInThree(benchmark::State& state)
{
    Solve(state, kHelpmatesInThree[static_cast<size_t>(state.range(0))], static_cast<unsigned>(state.range(1)));
    state.SetLabel(kHelpmatesInThree[static_cast<size_t>(state.range(0))].Name);
}
// Four runs: each of the two problems with one thread and with two. Wall-clock time is used
// because the default CPU time covers the main thread alone and would miss work done on others.
BENCHMARK(BM_HelpmateInThree)->ArgsProduct({{0, 1}, {1, 2}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
