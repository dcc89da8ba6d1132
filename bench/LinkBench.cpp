// What the engine link costs: each exchange with an engine program already
// running, beside the internal engine doing the same work, and the time from
// an engine that is not running to its first answer.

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
    std::string Solve(const std::string& board)
    {
        FArrived = false;
        enginelink::TClientConversation engine;
        if (!enginelink::OpenStartingEngine(engine, "Taveloq", WorkbenchRequest) || !engine.Execute(board, false))
            qFatal("taveloq cannot be reached");
        engine.Close();
        if (!enginelink::WaitUntil([this] { return FArrived; }, AnswerTimeoutMs))
            qFatal("taveloq did not answer");
        return FAnswer;
    }

private:
    std::unique_ptr<enginelink::TServer> FServer;
    std::string FAnswer;
    bool FArrived = false;
};

// One move as the filetto asks it: open, hot link and its first value,
// request, close.
std::string AskMorrenquil(const std::string& position)
{
    enginelink::TClientConversation engine;
    if (!enginelink::OpenStartingEngine(engine, "Morrenquil", FilettoRequest))
        qFatal("morrenquil cannot be reached");
    if (engine.Advise(position, 1000))
        engine.Request(position, 1000);
    const std::optional<std::string> answer = engine.Request(position, AnswerTimeoutMs);
    if (!answer)
        qFatal("morrenquil did not answer");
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
    AskMorrenquil(positions[1]);
    size_t turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(AskMorrenquil(positions[turn++ % 2]));
}
BENCHMARK(BM_FilettoMoveOverTheLink)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
        benchmark::DoNotOptimize(AskMorrenquil(FilettoPositions[0][0]));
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
    qputenv("TAVELOQ_IDLE_MS", "2000");
    qputenv("MORRENQUIL_IDLE_MS", "2000");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
