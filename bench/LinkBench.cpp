// SPDX-License-Identifier: GPL-3.0-or-later
// What the engine link costs: each exchange with an engine program already
// running, beside the internal engine doing the same work, and the time from
// an engine that is not running to its first answer; and what the engines
// written in Prolog take for each benchmark problem and filetto move.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "ClientConvU.h"
#include "Problems.h"
#include "ProgramStartU.h"
#include "ServerU.h"
#include "WaitU.h"
#include "filetto/engine/InternalEngine.h"
#include "workbench/engine/InternalEngine.h"

namespace {

const std::string WorkbenchRequest = "alfabeta,y,y";
const std::string FilettoRequest = "alfabeta,9,T";
// Pairs of mirror positions, which cost the same search: a move alternates
// between them, as the engine answers a position asked again in a row from
// its last answer. A short search, and the longest after one mark.
const std::string FilettoPositions[][2] = {{"X   O    ", "  X O    "}, {"X        ", "  X      "}};
constexpr int AnswerTimeoutMs = 10000;

// The workbench's side: its own service, where the engine's answer lands.
class Workbench {
public:
    Workbench()
    {
        enginelink::TServiceHandlers handlers;
        handlers.AcceptTopic = [](const std::string& topic) { return topic == "OrdanTopic"; };
        handlers.Execute = [this](const std::string&, const std::string& answer) {
            FAnswer = answer;
            FArrived = true;
            return true;
        };
        FServer = std::make_unique<enginelink::TServer>(handlers);
        if (!FServer->Listen("benchbench"))
            qFatal("%s", FServer->Error().c_str());
    }

    // One solve as the workbench runs it: open, execute the board, close,
    // wait for the answer.
    std::string Solve(const std::string& board, const std::string& engineName = "Taveloq")
    {
        FArrived = false;
        enginelink::TClientConversation engine;
        if (!enginelink::OpenStartingEngine(engine, engineName, WorkbenchRequest) || !engine.Execute(board, false))
            qFatal("%s cannot be reached", engineName.c_str());
        engine.Close();
        if (!enginelink::WaitUntil([this] { return FArrived; }, AnswerTimeoutMs))
            qFatal("%s did not answer", engineName.c_str());
        return FAnswer;
    }

private:
    std::unique_ptr<enginelink::TServer> FServer;
    std::string FAnswer;
    bool FArrived = false;
};

// One move as the filetto asks it: open, hot link and its first value,
// request, close.
std::string AskFilettoEngine(const std::string& position, const std::string& engineName = "Morrenquil")
{
    enginelink::TClientConversation engine;
    if (!enginelink::OpenStartingEngine(engine, engineName, FilettoRequest))
        qFatal("%s cannot be reached", engineName.c_str());
    if (engine.Advise(position, 1000))
        engine.Request(position, 1000);
    const std::optional<std::string> answer = engine.Request(position, AnswerTimeoutMs);
    if (!answer)
        qFatal("%s did not answer", engineName.c_str());
    return *answer;
}

void BM_WorkbenchSolveInternal(benchmark::State& state)
{
    for (auto _ : state)
        for (std::string_view board : bench::kMateInTwoProblems) {
            std::string answer;
            workbench::ProcessRequest(WorkbenchRequest, std::string(board), 0, nullptr, answer);
            benchmark::DoNotOptimize(answer);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bench::kMateInTwoProblems.size()));
}
BENCHMARK(BM_WorkbenchSolveInternal)->Unit(benchmark::kMillisecond);

void BM_WorkbenchSolveOverTheLink(benchmark::State& state)
{
    Workbench workbench;
    workbench.Solve(std::string(bench::kMateInTwoProblems[0]));  // the engine runs from here on
    for (auto _ : state)
        for (std::string_view board : bench::kMateInTwoProblems)
            benchmark::DoNotOptimize(workbench.Solve(std::string(board)));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bench::kMateInTwoProblems.size()));
}
BENCHMARK(BM_WorkbenchSolveOverTheLink)->Unit(benchmark::kMillisecond);

void BM_FilettoMoveInternal(benchmark::State& state)
{
    const auto& positions = FilettoPositions[state.range(0)];
    size_t turn = 0;
    for (auto _ : state) {
        int32_t move = 0;
        int32_t value = 0;
        std::string time;
        filetto::ProcessRequest(FilettoRequest, positions[turn++ % 2], move, value, time, 0, nullptr);
        benchmark::DoNotOptimize(move);
    }
}
BENCHMARK(BM_FilettoMoveInternal)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FilettoMoveOverTheLink(benchmark::State& state)
{
    const auto& positions = FilettoPositions[state.range(0)];
    AskFilettoEngine(positions[1]);
    size_t turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(AskFilettoEngine(positions[turn++ % 2]));
}
BENCHMARK(BM_FilettoMoveOverTheLink)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The mate-in-two engine written in Prolog over the link, one benchmark
// problem (by its index) a round.
void BM_WorkbenchSolvePrologEngine(benchmark::State& state)
{
    Workbench workbench;
    const std::string board(bench::kMateInTwoProblems[static_cast<size_t>(state.range(0))]);
    workbench.Solve(board, "taveloq-prolog");  // the engine runs from here on
    for (auto _ : state)
        benchmark::DoNotOptimize(workbench.Solve(board, "taveloq-prolog"));
}
BENCHMARK(BM_WorkbenchSolvePrologEngine)
    ->DenseRange(0, static_cast<int>(bench::kMateInTwoProblems.size()) - 1)
    ->Unit(benchmark::kMillisecond);

// The filetto engine written in Prolog over the link (it refuses the hot
// link, so a move is one request).
void BM_FilettoMovePrologEngine(benchmark::State& state)
{
    const auto& positions = FilettoPositions[state.range(0)];
    AskFilettoEngine(positions[1], "morrenquil-prolog");
    size_t turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(AskFilettoEngine(positions[turn++ % 2], "morrenquil-prolog"));
}
BENCHMARK(BM_FilettoMovePrologEngine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// From nothing running to the first answer: each round gets a service
// folder of its own, where no engine runs yet.
void BM_FilettoFirstAnswerFromAStoppedEngine(benchmark::State& state)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
        state.ResumeTiming();
        benchmark::DoNotOptimize(AskFilettoEngine(FilettoPositions[0][0]));
    }
    qputenv("XDG_RUNTIME_DIR", saved);
}
BENCHMARK(BM_FilettoFirstAnswerFromAStoppedEngine)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The engines the benchmark starts live in a folder of its own, answer
    // its own service and end soon after it.
    QTemporaryDir folder;
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
    qputenv("TAVELOQ_REPLY_SERVICE", "benchbench");
    qputenv("TAVELOQ_PROLOG_REPLY_SERVICE", "benchbench");
    for (const char* idle :
         {"TAVELOQ_IDLE_MS", "MORRENQUIL_IDLE_MS", "TAVELOQ_PROLOG_IDLE_MS", "MORRENQUIL_PROLOG_IDLE_MS"})
        qputenv(idle, "2000");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
