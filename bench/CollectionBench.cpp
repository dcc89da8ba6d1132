// SPDX-License-Identifier: GPL-3.0-or-later
// Reading collections: problems read per second in each format, on
// generated collections of 10,000 and 100,000 problems, with the memory
// the process holds while it reads (sampled every thousand problems), so
// that a reader that held the file's text would show it growing with the
// collection; and a file of aliases that would expand without bound, with
// the memory its reading takes. Checking collections: problems analysed per second on one
// thread and on every core, the benchmark problems repeated to 10,000.

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "Collection.h"
#include "CollectionCheck.h"
#include "FenPlacementU.h"
#include "Problems.h"
#include "PublishedKeys.h"

namespace {

using workbench::TCollectionFormat;
using workbench::TPlacedPiece;

// The resident memory of the process in megabytes.
double ResidentMegabytes()
{
    // Linux gives the figure in kB, as in "VmRSS:   20480 kB": stod skips the blanks after the six
    // characters of the label and stops at the unit, so this line gives 20.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    // Where the status file or its line is absent the figure is 0, and the memory counters then
    // read 0 instead of failing the run.
    return 0;
}

std::string Fen(const std::vector<TPlacedPiece>& pieces)
{
    // White always has the move, without castling rights or an en passant square.
    return chess::FenPlacementOf(pieces) + " w - - 0 1";
}

// Lists the pieces of one colour (1 White, 0 Black) with the separator only between entries, so a
// side without pieces gives an empty string.
std::string SquareList(const std::vector<TPlacedPiece>& pieces, uint8_t colour, const char* separator)
{
    std::string list;
    for (const TPlacedPiece& p : pieces) {
        if (p.Colour != colour)
            continue;
        if (!list.empty())
            list += separator;
        // Kind indexes the letters and X and Y count from 1: Kind 1, X 4, Y 3 gives "Sd3".
        list += "RSBQKP"[p.Kind];
        list += static_cast<char>('a' + p.X - 1);
        list += static_cast<char>('0' + p.Y);
    }
    return list;
}

// A published key in long algebraic, the first legal move of the diagram:
// the reading matches it against the legal moves as it would a real key.
std::string LongKey(const std::vector<TPlacedPiece>& pieces)
{
    // Only the pieces are set before the moves are asked for. The diagram must have at least one
    // legal move, as front() on an empty list is undefined.
    workbench::TProblem problem;
    problem.Pieces = pieces;
    const workbench::TFirstMove m = workbench::FirstMoves(problem).front();
    std::string text;
    if (m.Kind != chess::Pawn)
        text += "RSBQKP"[m.Kind];
    // The coordinates are split into their two squares: "d4f3" with a piece of Kind 1 becomes
    // "Sd4-f3", and a pawn has no letter in front.
    text += m.Uci.substr(0, 2) + "-" + m.Uci.substr(2, 2);
    if (m.Promotion != 0)
        text += std::string("=") + static_cast<char>(std::toupper(m.Promotion));
    return text;
}

// Writes a collection of count problems, the benchmark problems in turn.
void WriteCollection(const std::string& path, TCollectionFormat format, int count)
{
    std::ofstream out(path, std::ios::binary);
    if (format == TCollectionFormat::SolverInput)
        out << "BeginProblem\n";
    for (int i = 0; i < count; ++i) {
        const std::string board(bench::kMateInTwoProblems[static_cast<size_t>(i) % bench::kMateInTwoProblems.size()]);
        const std::vector<TPlacedPiece> pieces = workbench::ReadPositionText(board);
        const std::string author = "Composer " + std::to_string(i % 977) + ", Name";
        const std::string key = LongKey(pieces);
        switch (format) {
        case TCollectionFormat::ProblemDatabase:
            out << "---\nauthors:\n  - " << author << "\nsource: Magazine " << i % 31 << "\ndate: "
                << 1900 + i % 120 << "-0" << 1 + i % 9 << "\ndistinction: " << 1 + i % 3
                << ". Prize\nalgebraic:\n  white: [" << SquareList(pieces, 1, ", ") << "]\n  black: ["
                << SquareList(pieces, 0, ", ") << "]\nstipulation: \"#2\"\nsolution: |\n  \"1." << key
                << " ! threat:\n          2.Qa1-a2 #\"\nkeywords:\n  - Miniature\n";
            break;
        case TCollectionFormat::Pgn:
            out << "[Event \"Magazine " << i % 31 << "\"]\n[Site \"?\"]\n[Date \"" << 1900 + i % 120
                << ".??.??\"]\n[White \"" << author << "\"]\n[Black \"#2\"]\n[Result \"*\"]\n[SetUp \"1\"]\n[FEN \""
                << Fen(pieces) << "\"]\n\n1. " << key << "! {threat} *\n\n";
            break;
        case TCollectionFormat::SolverInput:
            out << (i > 0 ? "NextProblem\n" : "") << "Author " << author << "\nOrigin Magazine " << i % 31
                << "\nPieces White " << SquareList(pieces, 1, " ") << "\n       Black "
                << SquareList(pieces, 0, " ") << "\nStipulation #2\nOption Try\n";
            break;
        case TCollectionFormat::PlainText:
            out << (i % 2 == 0 ? Fen(pieces) : board) << "\n";
            break;
        case TCollectionFormat::Latex:
            break;  // written only: no collection to read
        }
    }
    if (format == TCollectionFormat::SolverInput)
        out << "EndProblem\n";
}

const std::string& CollectionFile(TCollectionFormat format, int count)
{
    // Each format and count is written once and then shared by later calls. The returned reference
    // stays good because a map does not move its elements when it grows.
    static std::map<std::pair<int, int>, std::string> files;
    std::string& path = files[{static_cast<int>(format), count}];
    if (path.empty()) {
        // The order must follow the values of the format enumeration, which index it. The whole
        // file name is built again in main for the removal, so the two must change together.
        const char* extension[] = {".olv", ".pgn", ".inp", ".txt"};
        path = (std::filesystem::temp_directory_path() /
                ("brivana-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count) +
                 extension[static_cast<int>(format)]))
                   .string();
        WriteCollection(path, format, count);
    }
    return path;
}

void BM_ReadCollection(benchmark::State& state)
{
    const auto format = static_cast<TCollectionFormat>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const std::string& path = CollectionFile(format, count);
    // Taken after the collection is written, so memory still held from generating it counts in the
    // base and not in the growth.
    const double before = ResidentMegabytes();
    double peak = before;
    int64_t problems = 0;
    int64_t supported = 0;
    for (auto _ : state) {
        auto reader = workbench::OpenCollection(path);
        for (workbench::TProblem problem; reader->Next(problem);) {
            ++problems;
            // A problem counts only if it is supported and its first published key was resolved to
            // a move.
            supported += problem.State == workbench::TReadState::Supported && !problem.PublishedKeys.empty()
                         && !problem.PublishedKeys[0].Move.empty();
            // Reading the memory falls inside the timed loop; one sample per thousand, ten for the
            // smaller collection, keeps its share small.
            if (problems % 1000 == 0)
                peak = std::max(peak, ResidentMegabytes());
        }
    }
    if (supported != problems && format != TCollectionFormat::SolverInput && format != TCollectionFormat::PlainText)
        state.SkipWithError("a generated problem was not read with its key");
    state.counters["problems/s"] = benchmark::Counter(static_cast<double>(problems), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peak;
    state.counters["growth_MB"] = peak - before;
    state.SetLabel(std::filesystem::path(path).extension().string());
}

// A problem database export whose problems each name a text of 60,000
// characters once and repeat it by its alias in 256 fields of 250 aliases:
// a problem of 254 KB that a reader expanding the aliases would hold as
// 3.8 GB. Files of one problem and of ten.
void BM_ReadAliasBomb(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("brivana-bench-" + std::to_string(::getpid()) + "-alias.olv"))
                                 .string();
    {
        std::string problem = "---\nalgebraic: {white: [Kc3, Rh2], black: [Ka1]}\nstipulation: '#2'\nsource: &a "
                              + std::string(60000, 'x') + "\n";
        for (int field = 0; field < 256; ++field) {
            problem += "f" + std::to_string(field) + ": [*a";
            for (int i = 1; i < 250; ++i)
                problem += ",*a";
            problem += "]\n";
        }
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < count; ++i)
            out << problem;
    }
    const double before = ResidentMegabytes();
    double peak = before;
    int64_t problems = 0;
    int64_t broken = 0;
    for (auto _ : state) {
        auto reader = workbench::OpenCollection(path);
        for (workbench::TProblem problem; reader->Next(problem);) {
            ++problems;
            broken += problem.State == workbench::TReadState::Broken;
            peak = std::max(peak, ResidentMegabytes());
        }
    }
    std::filesystem::remove(path);
    if (broken != problems)
        state.SkipWithError("a problem that expands beyond the cap was read");
    state.counters["problems"] = static_cast<double>(problems);
    state.counters["peak_MB"] = peak;
    state.counters["growth_MB"] = peak - before;
}

void BM_CheckCollection(benchmark::State& state)
{
    const auto threads = static_cast<unsigned>(state.range(0));
    const std::string& path = CollectionFile(TCollectionFormat::PlainText, 10000);
    int64_t problems = 0;
    for (auto _ : state) {
        auto reader = workbench::OpenCollection(path);
        workbench::CheckCollection(*reader, threads, [&](const workbench::TCheckedProblem& checked) {
            problems += checked.State != workbench::TProblemState::Error;
        });
    }
    // Each pass must deliver all 10,000 problems without an error, or the rate would cover less
    // work than it claims.
    if (problems != 10000 * state.iterations())
        state.SkipWithError("a benchmark problem was not analysed");
    state.counters["problems/s"] = benchmark::Counter(static_cast<double>(problems), benchmark::Counter::kIsRate);
}

}  // namespace

// hardware_concurrency may return 0, and the floor of 2 keeps the second run apart from the
// single-thread one. Real time is used because the main thread's processor time would leave out
// the work of other threads.
BENCHMARK(BM_CheckCollection)
    ->Arg(1)
    ->Arg(static_cast<int64_t>(std::max(2u, std::thread::hardware_concurrency())))
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

BENCHMARK(BM_ReadAliasBomb)->Arg(1)->Arg(10)->ArgName("problems")->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(BM_ReadCollection)
    ->ArgsProduct({{0, 1, 2, 3}, {10000, 100000}})
    ->ArgNames({"format", "problems"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Written out in place of BENCHMARK_MAIN so that the files can be removed after the last
// benchmark. Removing a file that a filtered run never wrote does nothing.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The generated collections go with the run.
    for (const int count : {10000, 100000})
        for (const char* extension : {".olv", ".pgn", ".inp", ".txt"})
            std::filesystem::remove(std::filesystem::temp_directory_path() /
                                    ("brivana-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count) +
                                     extension));
    return 0;
}
