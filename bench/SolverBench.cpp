// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's full analysis (keys, threats, variations with every dual,
// tries with one refutation, set play) of the real problems of
// bench/collections, group by group: three-, four- and five-movers,
// selfmates, the selfmates posed as reflexmates. Each round solves every
// problem of its group with a fresh table; the counters give, over the
// problems, the median and the 90th percentile of each problem's median
// time over the rounds, and the label names the problems whose keys are
// not those the collection publishes. Then the hardest five-mover on one
// thread and on two and four, sharing one table.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "Collection.h"
#include "PublishedKeys.h"
#include "Solver.h"
#include "Stipulation.h"

namespace {

using namespace workbench;

struct TBenchProblem {
    std::string Name;
    chess::TPosition Position;
    chess::TRights Rights;
    TStipulation Stipulation;
    // The keys the collection publishes, as the readers find them.
    std::vector<std::string> PublishedKeys;
    // Set another stipulation than its own, its published keys not its.
    bool Posed = false;
};

// The keys found, short ones included, mates in one apart.
std::vector<std::string> KeysOf(const TSolution& solution)
{
    std::vector<std::string> keys;
    for (const TAttack& key : solution.Keys)
        keys.push_back(key.Move.Uci);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Every problem of the file, by stipulation text.
const std::map<std::string, std::vector<TBenchProblem>>& Problems()
{
    static const std::map<std::string, std::vector<TBenchProblem>> problems = [] {
        std::map<std::string, std::vector<TBenchProblem>> byStipulation;
        const std::unique_ptr<TCollectionReader> reader = OpenCollection(BENCH_COLLECTION);
        TProblem problem;
        while (reader->Next(problem)) {
            if (!problem.Stipulation || problem.State == TReadState::Broken)
                continue;
            const std::string stipulation = StipulationText(*problem.Stipulation);
            TBenchProblem entry{std::to_string(problem.Number), {}, {}, *problem.Stipulation, {}, false};
            for (const TPublishedKey& key : problem.PublishedKeys)
                if (!key.Move.empty())
                    entry.PublishedKeys.push_back(key.Move);
            std::sort(entry.PublishedKeys.begin(), entry.PublishedKeys.end());
            entry.Position.SetFromString("bianco", BoardStringOf(problem.Pieces));
            entry.Rights = RightsOf(problem, entry.Position);
            byStipulation[stipulation].push_back(entry);
            if (problem.Stipulation->Play == TPlay::Self) {
                entry.Stipulation.Play = TPlay::Reflex;
                entry.Posed = true;
                byStipulation["r" + stipulation.substr(1)].push_back(entry);
            }
        }
        return byStipulation;
    }();
    return problems;
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())))];
}

void Analyse(benchmark::State& state, const std::vector<std::string>& stipulations)
{
    std::vector<const TBenchProblem*> group;
    for (const std::string& stipulation : stipulations)
        for (const TBenchProblem& problem : Problems().at(stipulation))
            group.push_back(&problem);
    TSolverTable table;
    std::vector<std::vector<double>> rounds(group.size());
    std::vector<std::string> differing;
    for (auto _ : state) {
        differing.clear();
        for (size_t i = 0; i < group.size(); ++i) {
            table.Clear();
            const auto start = std::chrono::steady_clock::now();
            TSolveOptions options;
            const TSolution solution = Solve(group[i]->Position, group[i]->Rights, group[i]->Stipulation, table, options);
            rounds[i].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // Published solutions can be wrong: a difference is named, not failed.
            if (!group[i]->Posed && KeysOf(solution) != group[i]->PublishedKeys)
                differing.push_back(group[i]->Name);
            benchmark::DoNotOptimize(solution);
        }
    }
    std::vector<double> medians;
    for (const std::vector<double>& times : rounds)
        medians.push_back(Percentile(times, 0.5));
    state.counters["problems"] = static_cast<double>(group.size());
    state.counters["median_ms"] = Percentile(medians, 0.5);
    state.counters["p90_ms"] = Percentile(medians, 0.9);
    state.counters["max_ms"] = Percentile(medians, 1.0);
    state.counters["not_as_published"] = static_cast<double>(differing.size());
    std::string label;
    for (const std::string& name : differing)
        label += (label.empty() ? "not as published: " : " ") + name;
    state.SetLabel(label);
}

void BM_ThreeMovers(benchmark::State& state)
{
    Analyse(state, {"#3"});
}
BENCHMARK(BM_ThreeMovers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FourMovers(benchmark::State& state)
{
    Analyse(state, {"#4"});
}
BENCHMARK(BM_FourMovers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FiveMovers(benchmark::State& state)
{
    Analyse(state, {"#5"});
}
BENCHMARK(BM_FiveMovers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SelfmatesInTwo(benchmark::State& state)
{
    Analyse(state, {"s#2"});
}
BENCHMARK(BM_SelfmatesInTwo)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SelfmatesInThree(benchmark::State& state)
{
    Analyse(state, {"s#3"});
}
BENCHMARK(BM_SelfmatesInThree)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Reflexmates(benchmark::State& state)
{
    Analyse(state, {"r#2", "r#3"});
}
BENCHMARK(BM_Reflexmates)->Unit(benchmark::kMillisecond)->Iterations(5);

// The five-mover that takes longest on one thread, on state.range(0) threads.
void BM_HardestFiveMover(benchmark::State& state)
{
    static const TBenchProblem* hardest = [] {
        const TBenchProblem* slowest = nullptr;
        double longest = -1;
        for (const TBenchProblem& problem : Problems().at("#5")) {
            TSolverTable table;
            const auto start = std::chrono::steady_clock::now();
            Solve(problem.Position, problem.Rights, problem.Stipulation, table);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (ms > longest) {
                longest = ms;
                slowest = &problem;
            }
        }
        return slowest;
    }();
    TSolverTable table;
    TSolveOptions options;
    options.Threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        table.Clear();
        benchmark::DoNotOptimize(Solve(hardest->Position, hardest->Rights, hardest->Stipulation, table, options));
    }
    state.SetLabel("problem " + hardest->Name);
}
BENCHMARK(BM_HardestFiveMover)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
