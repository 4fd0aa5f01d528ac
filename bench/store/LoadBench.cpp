// Every task read at start-up: the repository's Load against a raw SELECT
// loop copying the same columns into plain structs.

#include "BenchDatabase.h"
#include "TakeTurns.h"
#include "store/ItemRepository.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// Filled by position in TRawLoad::Run, so the member order must match the column order of the
// SELECT.
struct TRow
{
    qint64 Id;
    int IdSource;
    std::string Text;
    std::string Note;
    double DateCreation;
    double DateModification;
    int Status;
    int Priority;
    double DueDate;
    int Pos;
};

// Takes the pointer before the length, as sqlite3_column_text may convert the value and
// sqlite3_column_bytes then gives the length of that UTF-8 text. With the length given, a zero
// byte inside the text doesn't cut it short; NULL gives an empty string.
std::string TextColumn(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// The floor: the same SELECT, prepared once, stepped with plain copies.
class TRawLoad final
{
public:
    explicit TRawLoad(const QString& path) : FDb(path)
    {
        sqlite3_prepare_v2(FDb.Handle(),
                           "SELECT id, id_source, item, note, date_creation, date_modification, "
                           "status, priority, due_date, pos FROM liste ORDER BY id",
                           -1, &FSelect, nullptr);
    }
    ~TRawLoad() { sqlite3_finalize(FSelect); }
    TRawLoad(const TRawLoad&) = delete;
    TRawLoad& operator=(const TRawLoad&) = delete;

    // Clearing keeps the vector's capacity, so later runs don't pay for growing it again.
    void Run(std::vector<TRow>& rows)
    {
        rows.clear();
        while (sqlite3_step(FSelect) == SQLITE_ROW)
            rows.push_back({sqlite3_column_int64(FSelect, 0), sqlite3_column_int(FSelect, 1),
                            TextColumn(FSelect, 2), TextColumn(FSelect, 3),
                            sqlite3_column_double(FSelect, 4), sqlite3_column_double(FSelect, 5),
                            sqlite3_column_int(FSelect, 6), sqlite3_column_int(FSelect, 7),
                            sqlite3_column_double(FSelect, 8), sqlite3_column_int(FSelect, 9)});
        // Rewinds the SELECT for the next run and ends its read of the database.
        sqlite3_reset(FSelect);
    }

private:
    TRawDatabase FDb;
    sqlite3_stmt* FSelect = nullptr;
};

// Both sides read the same file, which is filled before the timed loop starts.
void Load(benchmark::State& state)
{
    const TBenchDatabase db(int(state.range(0)));
    TItemRepository repository(db.Path());
    TRawLoad raw(db.Path());
    TItemList items;
    std::vector<TRow> rows;
    TTakeTurns turns;
    for (auto _ : state)
        turns.Run([&] { repository.Load(items); }, [&] { raw.Run(rows); });
    benchmark::DoNotOptimize(items.Count());
    benchmark::DoNotOptimize(rows.data());
    turns.Report(state);
}

} // namespace

// The argument is the task count, reaching Load as state.range(0). Names such as Load/10000 still
// match the key Load in Goals, so both sizes share the goal 1.3.
BENCHMARK(Load)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinTime(3.0);
