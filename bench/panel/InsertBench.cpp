// Putting one task back into a list of 100 000 kept in sort order, as a task
// that changed list or was edited goes back: the "To do" list holds every
// task but the middle one of the order, which is then inserted again. Floor: the same binary
// search with the same comparison over a vector of pointers, and inserting
// the pointer. Then, on its own, what the event loop does next.

#include "BenchPanel.h"
#include "Turns.h"
#include "config/Settings.h"
#include "store/SortOrders.h"
#include "ui/panel/MainWindow.h"
#include "ui/panel/TaskListBox.h"

#include <algorithm>

namespace {

void InsertSorted(benchmark::State& state, const char* sortBy)
{
    const TBenchPanel& bench = TBenchPanel::Get();
    TfrmList& panel = bench.Panel();
    bench.Order(sortBy);
    TListBox& list = bench.ToDoList();
    std::vector<TItem*> tasks = bench.Tasks();
    TItem* const task = tasks[tasks.size() / 2];
    tasks.erase(tasks.begin() + std::ptrdiff_t(tasks.size() / 2));
    list.Clear();
    list.Append(tasks);
    TBenchPanel::Settle();

    const QString order = Params.SortBy;
    const auto sortsBefore = [&order](const TItem* a, const TItem* b) {
        return CompareTasks(order, *a, *b) < 0;
    };
    TTurns turns;
    TStopwatch settle;
    for (auto _ : state) {
        int index = -1;
        auto at = tasks.end();
        turns.Run([&] { index = panel.InsertSorted(&list, task); },
                  [&] {
                      at = tasks.insert(
                          std::lower_bound(tasks.begin(), tasks.end(), task, sortsBefore), task);
                  });
        settle.Time(TBenchPanel::Settle);
        state.PauseTiming();
        if (index != int(at - tasks.begin()) || list.Count() != int(tasks.size()))
            state.SkipWithError("the list and the floor disagree on the place");
        list.Delete(index);
        tasks.erase(at);
        TBenchPanel::Settle();
        state.ResumeTiming();
    }
    turns.Report(state);
    settle.Report(state, "Settle");
    bench.Order(sortBy);
}

} // namespace

BENCHMARK_CAPTURE(InsertSorted, date, "date")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(InsertSorted, priority, "priority")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(InsertSorted, due, "due")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(InsertSorted, manual, "manual")->Unit(benchmark::kMicrosecond);
