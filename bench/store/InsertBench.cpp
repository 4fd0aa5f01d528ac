// One task inserted and committed: the repository against the raw C API
// doing the same statement and commit on the same disk.

#include "BenchDatabase.h"
#include "TakeTurns.h"
#include "store/ItemRepository.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>

namespace {

const char* const TaskText = "Call the plumber about the kitchen sink";

// The floor: statements prepared once, values bound by index, no conversions.
class TRawInsert final
{
public:
    // FDb opens first and throws on failure, so the statements are prepared on an open connection;
    // preparing here keeps SQL parsing out of the timed runs.
    explicit TRawInsert(const QString& path) : FDb(path)
    {
        sqlite3_prepare_v2(FDb.Handle(), "BEGIN", -1, &FBegin, nullptr);
        sqlite3_prepare_v2(FDb.Handle(), "COMMIT", -1, &FCommit, nullptr);
        sqlite3_prepare_v2(FDb.Handle(),
                           "INSERT INTO liste (id_source, item, note, date_creation, "
                           "date_modification, status, priority, due_date, pos) VALUES (?, ?, ?, "
                           "?, ?, ?, ?, ?, ?)",
                           -1, &FInsert, nullptr);
    }
    // Runs before the member FDb closes the connection, so the statements are finalized while it
    // is still open.
    ~TRawInsert()
    {
        sqlite3_finalize(FInsert);
        sqlite3_finalize(FCommit);
        sqlite3_finalize(FBegin);
    }
    TRawInsert(const TRawInsert&) = delete;
    TRawInsert& operator=(const TRawInsert&) = delete;

    // False with SQLite's message when a step fails.
    bool Run(int pos)
    {
        Step(FBegin);
        sqlite3_bind_int(FInsert, 1, 0);
        sqlite3_bind_text(FInsert, 2, FText.c_str(), int(FText.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(FInsert, 3, "", 0, SQLITE_STATIC);
        sqlite3_bind_double(FInsert, 4, 2460370.75);
        sqlite3_bind_double(FInsert, 5, 2460370.75);
        sqlite3_bind_int(FInsert, 6, 1);
        sqlite3_bind_int(FInsert, 7, 0);
        sqlite3_bind_null(FInsert, 8);
        sqlite3_bind_int(FInsert, 9, pos);
        // The result is kept instead of returned at once, because COMMIT must run even after a
        // failed insert: a transaction left open would make the next BEGIN fail.
        const bool inserted = Step(FInsert);
        benchmark::DoNotOptimize(sqlite3_last_insert_rowid(FDb.Handle()));
        return Step(FCommit) && inserted;
    }

    const char* Error() const { return sqlite3_errmsg(FDb.Handle()); }

private:
    // Fits statements that return no rows, since a row would count as failure. The reset makes the
    // statement ready for new bindings and the next run.
    static bool Step(sqlite3_stmt* statement)
    {
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        return done;
    }

    TRawDatabase FDb;
    std::string FText = TaskText;
    sqlite3_stmt* FBegin = nullptr;
    sqlite3_stmt* FCommit = nullptr;
    sqlite3_stmt* FInsert = nullptr;
};

// Each side has its own file, so neither waits for the other's lock or grows the other's table.
// The databases are declared first and so destroyed last, after the repository and the raw
// connection are gone.
void Insert(benchmark::State& state)
{
    const TBenchDatabase repositoryDb;
    const TBenchDatabase floorDb;
    TItemRepository repository(repositoryDb.Path());
    TRawInsert raw(floorDb.Path());
    TItem item;
    item.Text = QString::fromUtf8(TaskText);
    item.Status = 1;
    TTakeTurns turns;
    for (auto _ : state) {
        ++item.Pos;
        turns.Run([&] { repository.Insert(item); },
                  [&] {
                      if (!raw.Run(item.Pos))
                          state.SkipWithError(raw.Error());
                  });
    }
    turns.Report(state);
}

} // namespace

// TRatioReporter looks up the goal by the part of the name before the first slash, so Insert must
// stay a key of Goals.
BENCHMARK(Insert)->Unit(benchmark::kMillisecond)->MinTime(5.0);
