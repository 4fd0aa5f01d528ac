// The whole task list sorted under each order, as the lists are refilled.

#include "store/SortOrders.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int TaskCount = 100'000;

// Tasks in random order with random priorities, due dates and positions.
TItemList ShuffledTasks(std::mt19937& random)
{
    std::vector<qint64> ids(TaskCount);
    // Ids run from 1 to 100,000 without repeats, while the priorities and positions drawn below
    // may repeat.
    for (int i = 0; i < TaskCount; ++i)
        ids[std::size_t(i)] = i + 1;
    std::shuffle(ids.begin(), ids.end(), random);
    TItemList items;
    for (qint64 id : ids) {
        auto item = std::make_unique<TItem>();
        item->Id = id;
        item->Priority = int(random() % 5);
        // About one task in three gets a due value, from 45352 to 45716; the others get 0.
        item->DueDate = random() % 3 == 0 ? 45352.0 + double(random() % 365) : 0;
        item->Pos = int(random() % TaskCount);
        items.Add(std::move(item));
    }
    return items;
}

void Sort(benchmark::State& state, const char* sortBy)
{
    const QString order = QString::fromUtf8(sortBy);
    // The fixed seed starts every sort order on the same sequence of lists, so their times can be
    // compared.
    std::mt19937 random(42);
    for (auto _ : state) {
        // A fresh list is built off the clock each time, because sorting the previous one again
        // would time input already in order.
        state.PauseTiming();
        TItemList items = ShuffledTasks(random);
        state.ResumeTiming();
        items.Sort([&order](const TItem& a, const TItem& b) { return CompareTasks(order, a, b); });
        benchmark::DoNotOptimize(items.Items(0));
    }
}

} // namespace

// The second argument only names the benchmark, as in Sort/date; the third is the order handed to
// CompareTasks.
BENCHMARK_CAPTURE(Sort, date, "date")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, priority, "priority")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, due, "due")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, manual, "manual")->Unit(benchmark::kMillisecond);
