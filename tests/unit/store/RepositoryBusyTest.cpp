/*
 * Checks that TItemRepository waits while another connection holds the database. Each case runs on
 * the main thread and calls lock() at its chosen moment; lock() takes the file through a second
 * connection and starts a thread that commits after 300 ms. The repository call then has to block
 * until that commit and succeed. Each case inserts one row, which the test counts at the end.
 */
#include "TestDatabase.h"
#include "store/ItemRepository.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Another process (a backup, the sqlite3 shell) holds the file for a moment:
// the repository waits for it instead of failing at once, both when it opens
// the file at start and when it writes a change. Run calls lock() at the
// moment the other process takes the file.
struct TBusyCase
{
    const char* Name;
    const char* LockSql;
    std::function<void(const QString& path, const std::function<void()>& lock)> Run;
};

// Lets GoogleTest show the case by its name in messages.
void PrintTo(const TBusyCase& c, std::ostream* out)
{
    *out << c.Name;
}

class RepositoryBusy : public testing::TestWithParam<TBusyCase>
{
};

TEST_P(RepositoryBusy, WaitsForALockReleasedSoon)
{
    const TBusyCase& c = GetParam();
    const TTestDatabase db;
    db.Exec("INSERT INTO liste (item, status) VALUES ('kept', 1)");
    TRawConnection other(db.Path());
    // Empty until the case calls lock(), which starts the thread.
    std::optional<std::thread> release;
    const auto lock = [&] {
        // The lock is taken on the calling thread, so it is held before the repository's next call
        // begins.
        other.Exec(QString::fromUtf8(c.LockSql));
        release.emplace([&] {
            std::this_thread::sleep_for(300ms);
            other.Exec("COMMIT");
        });
    };

    // Catches what the case throws, so that the thread is still joined below. Destroying a thread
    // that was not joined would end the program.
    EXPECT_NO_THROW(c.Run(db.Path(), lock));
    // A case that never called lock() has no thread to join and would prove nothing.
    ASSERT_TRUE(release);
    release->join();
    // The row 'kept' plus the one inserted by the case.
    EXPECT_EQ(db.Value("SELECT count(*) FROM liste"), 2);
}

void InsertOne(TItemRepository& repository)
{
    TItem added;
    repository.Insert(added);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, RepositoryBusy,
    testing::Values(TBusyCase{"OpenAndLoad", "BEGIN EXCLUSIVE",
                              [](const QString& path, const std::function<void()>& lock) {
                                  // Locks before the repository exists, so the constructor itself
                                  // has to wait.
                                  lock();
                                  TItemRepository repository(path);
                                  TItemList items;
                                  repository.Load(items);
                                  EXPECT_EQ(items.Count(), 1);
                                  InsertOne(repository);
                              }},
                    TBusyCase{"InsertAgainstWriter", "BEGIN EXCLUSIVE",
                              [](const QString& path, const std::function<void()>& lock) {
                                  TItemRepository repository(path);
                                  // The file is already open here, so the wait falls on the write
                                  // alone.
                                  lock();
                                  InsertOne(repository);
                              }},
                    TBusyCase{"InsertAgainstReader", "BEGIN; SELECT count(*) FROM liste",
                              [](const QString& path, const std::function<void()>& lock) {
                                  TItemRepository repository(path);
                                  // The open read transaction keeps a shared lock, which holds up
                                  // a writer at its commit.
                                  lock();
                                  InsertOne(repository);
                              }}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
