// SPDX-License-Identifier: GPL-3.0-or-later
// The debug windows' trace list fed the real trace of a long search: the
// full filetto minimax from the empty board at trace level 2, as the debug
// window runs it, with the window's events handled as the running program
// handles them. Reported: the lines, the longest time the list went without
// drawing its lines anew while they came, and the memory the lines take.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStyledItemDelegate>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "AlfaBetaU.h"
#include "DebugU.h"
#include "PlatformHooks.h"
#include "RegoleU.h"
#include "TraceList.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes when the list draws its lines: a repaint that finds no line laid
// out draws none and does not count.
class PaintWatch : public QStyledItemDelegate {
public:
    explicit PaintWatch(QObject* parent) : QStyledItemDelegate(parent) {}

    void Start()
    {
        FLast = Clock::now();
        FLongestGap = {};
        FPaints = 0;
    }
    // The gap up to the end counts too: a list that stopped repainting
    // before the search ended would hide it otherwise.
    double LongestGapMs() const
    {
        const auto gap = std::max(FLongestGap, Clock::now() - FLast);
        return std::chrono::duration<double, std::milli>(gap).count();
    }
    int Paints() const { return FPaints; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The lines of one repaint come microseconds apart.
        const auto now = Clock::now();
        if (now - FLast > std::chrono::milliseconds(1)) {
            FLongestGap = std::max(FLongestGap, now - FLast);
            ++FPaints;
        }
        FLast = now;
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    mutable Clock::time_point FLast;
    mutable Clock::duration FLongestGap{};
    mutable int FPaints = 0;
};

// Keeps nothing: the cost of the search and its trace lines alone.
class DiscardedLines : public searchcore::TStrings {
public:
    void Clear() override { Count = 0; }
    void Add(const std::string&) override { ++Count; }
    int64_t Count = 0;
};

void SearchEmptyBoard(searchcore::TStrings& lines, std::string& bestText, int32_t& value)
{
    filetto::TPosition position;
    position.SetFromString(std::string(filetto::kCellCount, filetto::kEmpty));
    searchcore::TDebug trace(2, lines);
    searchcore::FindBestMoveText(searchcore::kMinimax, trace, position.EmptyCount(), position, bestText, value);
}

void FullMinimaxTraceIntoTheList(benchmark::State& state)
{
    ui::InstallPendingMessagesHook();
    ui::TraceList list(nullptr);
    list.resize(480, 400);
    list.show();
    QCoreApplication::processEvents();
    auto* paints = new PaintWatch(&list);
    list.setItemDelegate(paints);
    double longestGapMs = 0;
    int64_t repaints = 0;
    std::string bestText;
    int32_t value = 0;
    for (auto _ : state) {
        paints->Start();
        SearchEmptyBoard(list.Lines(), bestText, value);
        list.Flush();
        longestGapMs = std::max(longestGapMs, paints->LongestGapMs());
        repaints += paints->Paints();
    }
    searchcore::SetPendingMessagesHook({});
    if (bestText != "1" || value != 0)
        state.SkipWithError("the empty board must be a draw with cell 1");
    state.counters["lines"] = list.Model().LineCount();
    state.counters["longest ms between repaints"] = longestGapMs;
    state.counters["repaints per search"] =
        static_cast<double>(repaints) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["MB of lines"] = static_cast<double>(list.Model().BytesHeld()) / (1024.0 * 1024.0);
}

void FullMinimaxTraceDiscarded(benchmark::State& state)
{
    DiscardedLines lines;
    std::string bestText;
    int32_t value = 0;
    for (auto _ : state)
        SearchEmptyBoard(lines, bestText, value);
    state.counters["lines"] = static_cast<double>(lines.Count);
}

BENCHMARK(FullMinimaxTraceIntoTheList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FullMinimaxTraceDiscarded)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // Runs without a display; the list paints all the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
