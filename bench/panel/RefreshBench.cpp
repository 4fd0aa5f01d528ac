// Refilling both lists from 100 000 tasks, half done, as at start-up (the
// tasks in the order they were loaded, by id), under each sort order. Floor:
// sorting as many pointers with the same comparison and splitting them into
// two vectors. Then, on its own, what the event loop does next (the lists'
// layout and repaint).

#include "BenchPanel.h"
#include "Turns.h"
#include "config/Settings.h"
#include "store/SortOrders.h"
#include "ui/panel/MainWindow.h"

#include <algorithm>

namespace {

void SortAndSplit(std::vector<TItem*>& tasks, const QString& order)
{
    std::sort(tasks.begin(), tasks.end(),
              [&order](const TItem* a, const TItem* b) { return CompareTasks(order, *a, *b) < 0; });
    std::vector<TItem*> toDo;
    std::vector<TItem*> done;
    for (TItem* task : tasks)
        (task->Status == 2 ? done : toDo).push_back(task);
    benchmark::DoNotOptimize(toDo.data());
    benchmark::DoNotOptimize(done.data());
}

void RefreshLists(benchmark::State& state, const char* sortBy)
{
    const TBenchPanel& bench = TBenchPanel::Get();
    TfrmList& panel = bench.Panel();
    const QString order = QString::fromLatin1(sortBy);
    TTurns turns;
    TStopwatch settle;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Order("date");
        Params.SortBy = order;
        std::vector<TItem*> tasks = bench.Tasks();
        state.ResumeTiming();
        turns.Run([&panel] { panel.RefreshLists(); },
                  [&tasks, &order] { SortAndSplit(tasks, order); });
        settle.Time(TBenchPanel::Settle);
    }
    turns.Report(state);
    settle.Report(state, "Settle");
}

} // namespace

BENCHMARK_CAPTURE(RefreshLists, date, "date")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RefreshLists, priority, "priority")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RefreshLists, due, "due")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RefreshLists, manual, "manual")->Unit(benchmark::kMillisecond);
