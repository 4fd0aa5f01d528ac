// Sync rounds between a task database and Radicale on loopback holding
// 2 000 tasks: the first sync into an empty database against one
// calendar-query of the same list by curl; a round with nothing changed on
// either side; a round sending one task changed here.

#include "BenchDatabase.h"
#include "BenchServer.h"
#include "Turns.h"
#include "store/ItemList.h"
#include "store/ItemRepository.h"
#include "sync/SyncRound.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// A round on its own client (a connection of its own, as in the program);
// adds the requests it sent to requests.
TSyncSummary Round(TItemRepository& repository, int& requests)
{
    const TBenchServer& server = TBenchServer::Get();
    TCalDavClient client(server.Account());
    TSyncSummary summary = RunSyncRound(client, repository, server.List());
    requests += client.Requests();
    return summary;
}

// A database in step with the server's list.
class TSyncedDatabase final
{
public:
    TSyncedDatabase() : FRepository(std::make_unique<TItemRepository>(FDatabase.Path()))
    {
        int requests = 0;
        FFirst = Round(*FRepository, requests);
    }

    TItemRepository& Repository() const { return *FRepository; }
    // The first round's failure, or the tasks it did not bring.
    std::string Failure() const
    {
        if (!FFirst.Succeeded())
            return FFirst.Error.toStdString();
        if (FFirst.Received != TBenchServer::kTasks)
            return "the first sync brought " + std::to_string(FFirst.Received) + " tasks";
        return {};
    }

private:
    TBenchDatabase FDatabase;
    std::unique_ptr<TItemRepository> FRepository;
    TSyncSummary FFirst;
};

void FirstSync(benchmark::State& state)
{
    const TBenchServer& server = TBenchServer::Get();
    TTurns turns("Round");
    int requests = 0;
    for (auto _ : state) {
        // An empty database for every round, made outside the timed work.
        const TBenchDatabase database;
        TItemRepository repository(database.Path());
        TSyncSummary summary;
        turns.Run([&] { summary = Round(repository, requests); }, [&] { server.QueryWithCurl(); });
        if (!summary.Succeeded() || summary.Received != TBenchServer::kTasks) {
            const std::string failure =
                summary.Succeeded() ? "not every task arrived" : summary.Error.toStdString();
            state.SkipWithError(failure.c_str());
            return;
        }
    }
    turns.Report(state);
    state.counters["Requests"] = double(requests) / double(state.iterations());
}

void UnchangedRound(benchmark::State& state)
{
    const TSyncedDatabase synced;
    if (!synced.Failure().empty()) {
        state.SkipWithError(synced.Failure().c_str());
        return;
    }
    // The token kept before the first round's own reading settles here.
    int requests = 0;
    Round(synced.Repository(), requests);
    requests = 0;
    TStopwatch stopwatch;
    for (auto _ : state) {
        TSyncSummary summary;
        stopwatch.Time([&] { summary = Round(synced.Repository(), requests); });
        if (!summary.Succeeded() || summary.Received + summary.Sent + summary.Conflicts != 0) {
            state.SkipWithError("a round with nothing changed moved something");
            return;
        }
    }
    stopwatch.Report(state, "Round");
    state.counters["Requests"] = double(requests) / double(state.iterations());
}

void OneChange(benchmark::State& state)
{
    const TSyncedDatabase synced;
    if (!synced.Failure().empty()) {
        state.SkipWithError(synced.Failure().c_str());
        return;
    }
    TItemList tasks;
    synced.Repository().Load(tasks);
    TItem task = *tasks.Items(0);
    int requests = 0;
    int turn = 0;
    TStopwatch stopwatch;
    for (auto _ : state) {
        task.Text = QStringLiteral("Changed here, turn %1").arg(++turn);
        TSyncSummary summary;
        stopwatch.Time([&] {
            synced.Repository().Update(task);
            summary = Round(synced.Repository(), requests);
        });
        if (!summary.Succeeded() || summary.Sent != 1) {
            state.SkipWithError("the changed task was not sent");
            return;
        }
    }
    stopwatch.Report(state, "Round");
    state.counters["Requests"] = double(requests) / double(state.iterations());
}

} // namespace

// Fixed turns: a first sync takes seconds, and a run of scripts/bench gives
// every benchmark the same short minimum time.
BENCHMARK(FirstSync)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(UnchangedRound)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(OneChange)->Iterations(30)->Unit(benchmark::kMillisecond);
