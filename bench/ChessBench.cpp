// SPDX-License-Identifier: GPL-3.0-or-later
// Solving two-move problems one after another, as a user of the workbench
// does, and the legal-move enumeration underneath it: the full-width search
// per move made, the alpha-beta search on dense positions, and a perft.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "AlfaBetaU.h"
#include "DebugU.h"
#include "FenPlacementU.h"
#include "InternalEngine.h"
#include "MoveU.h"
#include "PositionU.h"
#include "Problems.h"
#include "Utils.h"

namespace {

void ReportPositionsPlayed(benchmark::State& state, uint64_t playedBefore)
{
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(searchcore::PositionsPlayed() - playedBefore), benchmark::Counter::kIsRate);
}

// The whole request with time and details: key move, the one-move test and
// White's mate after every Black defence.
void SolveProblemSet(benchmark::State& state, const char* request)
{
    const uint64_t playedBefore = searchcore::PositionsPlayed();
    for (auto _ : state) {
        for (std::string_view board : bench::kMateInTwoProblems) {
            std::string answer;
            workbench::ProcessRequest(request, std::string(board), 0, nullptr, answer);
            if (answer.rfind("ok,", 0) != 0) {
                state.SkipWithError(("not solved: " + std::string(board) + " -> " + answer).c_str());
                return;
            }
            benchmark::DoNotOptimize(answer);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * bench::kMateInTwoProblems.size()));
    ReportPositionsPlayed(state, playedBefore);
}

void BM_SolveProblemsMinimax(benchmark::State& state)
{
    SolveProblemSet(state, "minimax,y,y");
}
BENCHMARK(BM_SolveProblemsMinimax)->Unit(benchmark::kMillisecond);

void BM_SolveProblemsAlfaBeta(benchmark::State& state)
{
    SolveProblemSet(state, "alfabeta,y,y");
}
BENCHMARK(BM_SolveProblemsAlfaBeta)->Unit(benchmark::kMillisecond);

// Every legal move of both sides of every problem, as the move iterator
// gives them out.
void BM_LegalMoves(benchmark::State& state)
{
    std::vector<std::unique_ptr<chess::TPosition>> positions;
    for (std::string_view board : bench::kMateInTwoProblems) {
        for (const char* side : {"bianco", "nero"}) {
            positions.push_back(std::make_unique<chess::TPosition>());
            positions.back()->SetFromString(side, std::string(board));
        }
    }
    chess::TMove move;
    int64_t moves = 0;
    for (auto _ : state) {
        for (auto& position : positions) {
            move.First(*position);
            if (!move.IsValid())
                continue;
            do
                ++moves;
            while (move.Next(*position));
        }
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LegalMoves);

// A full-width three-ply minimax from every position of a set, White to
// move, without a trace; the figure is the time per move made (per DoMove of
// the search).
template <size_t N>
void MinimaxPerMove(benchmark::State& state, const std::array<std::string_view, N>& boards)
{
    std::vector<std::unique_ptr<chess::TPosition>> positions;
    for (std::string_view board : boards) {
        positions.push_back(std::make_unique<chess::TPosition>());
        positions.back()->SetFromString("bianco", std::string(board));
    }
    const std::unique_ptr<searchcore::TDebug> silent = searchcore::MakeTrace(0, nullptr);
    const uint64_t playedBefore = searchcore::PositionsPlayed();
    for (auto _ : state) {
        for (auto& position : positions) {
            chess::TMove best;
            int32_t value = 0;
            searchcore::FindBestMove(searchcore::kMinimax, *silent, 3, *position, best, value);
            benchmark::DoNotOptimize(value);
        }
    }
    const auto played = static_cast<double>(searchcore::PositionsPlayed() - playedBefore);
    state.counters["moves"] = benchmark::Counter(played, benchmark::Counter::kAvgIterations);
    // Seconds per move made, shown as e.g. "215n".
    state.counters["s/move"] =
        benchmark::Counter(played, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MinimaxPerMoveProblems(benchmark::State& state)
{
    MinimaxPerMove(state, bench::kMateInTwoProblems);
}
BENCHMARK(BM_MinimaxPerMoveProblems)->Unit(benchmark::kMillisecond);

void BM_MinimaxPerMoveDense(benchmark::State& state)
{
    MinimaxPerMove(state, bench::kDensePositions);
}
BENCHMARK(BM_MinimaxPerMoveDense)->Unit(benchmark::kMillisecond);

// The workbench's request with time and details, alpha-beta, on one dense
// position (the argument); the worst of them is the figure.
void BM_DenseAlfaBeta(benchmark::State& state)
{
    const std::string board(bench::kDensePositions[static_cast<size_t>(state.range(0))]);
    for (auto _ : state) {
        std::string answer;
        workbench::ProcessRequest("alfabeta,y,y", board, 0, nullptr, answer);
        if (answer != workbench::kNoMateInTwo) {
            state.SkipWithError(("not the dense case: " + board + " -> " + answer).c_str());
            return;
        }
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_DenseAlfaBeta)->DenseRange(0, bench::kDensePositions.size() - 1)->Unit(benchmark::kMillisecond);

// The position of a FEN as the program's board string and side; the
// benchmark's FENs are all sound, so a fault is a mistake in the table.
void FromFen(std::string_view fen, std::string& side, std::string& board)
{
    const size_t fieldEnd = std::min(fen.find(' '), fen.size());
    const chess::TFenPlacement read = chess::ReadFenPlacement(fen.substr(0, fieldEnd));
    if (read.Fault)
        throw std::invalid_argument("bad FEN placement in " + std::string(fen));
    for (const chess::TPlacedPiece& piece : read.Pieces) {
        if (!board.empty())
            board += ',';
        board += chess::PieceLetter(piece.Kind, piece.Colour);
        board += chess::FileToChar(piece.X);
        board += chess::RankToChar(piece.Y);
    }
    side = fieldEnd + 1 < fen.size() && fen[fieldEnd + 1] == 'b' ? "nero" : "bianco";
}

int64_t Perft(chess::TPosition& position, int depth, int64_t& enumerated)
{
    chess::TMove move;
    int64_t leaves = 0;
    move.First(position);
    if (!move.IsValid())
        return 0;
    do {
        ++enumerated;
        if (depth == 1) {
            ++leaves;
        } else {
            position.DoChessMove(move);
            leaves += Perft(position, depth - 1, enumerated);
            position.UndoChessMove(move);
        }
    } while (move.Next(position));
    return leaves;
}

// Legal moves given out per second by the move iterator, over a perft of
// depth 3 of well-known positions (the last ply counted, not played).
void BM_PerftLegalMoves(benchmark::State& state)
{
    static constexpr const char* kFens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    };
    std::vector<std::unique_ptr<chess::TPosition>> positions;
    for (const char* fen : kFens) {
        std::string side;
        std::string board;
        FromFen(fen, side, board);
        positions.push_back(std::make_unique<chess::TPosition>());
        positions.back()->SetFromString(side, board);
    }
    int64_t enumerated = 0;
    int64_t leaves = 0;
    for (auto _ : state)
        for (auto& position : positions)
            leaves += Perft(*position, 3, enumerated);
    state.counters["leaves"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kAvgIterations);
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(enumerated), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerftLegalMoves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
