#pragma once

#include "store/ItemList.h"
#include "store/SqliteConnection.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TSqliteStatement;

// The task database: the only code that touches the SQLite file. It brings
// the table liste up to date when it opens the file, loads every task once
// and writes each change through at once, one transaction per operation.
// Every failure throws (EDatabaseError, with SQLite's own error text); a
// failed write is rolled back and leaves the file as it was.
class TItemRepository final
{
public:
    // How long a statement waits for another process's lock (a backup, the
    // sqlite3 shell) before it fails with "database is locked": short, since
    // the window does not answer meanwhile.
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{2000};

    enum class TAccess
    {
        ReadWrite,
        // For readers beside the running program: every write fails, so
        // a file whose table needs an upgrade cannot be opened either.
        ReadOnly
    };
    // Called with the repository before its table is upgraded, while the
    // file is still as it was.
    using TBeforeUpgrade = std::function<void(TItemRepository&)>;

    // Opens an existing database file and upgrades its table. Throws
    // EDatabaseNotFound when there is no file at path; creates nothing.
    explicit TItemRepository(const QString& path,
                             std::chrono::milliseconds busyTimeout = DefaultBusyTimeout,
                             TAccess access = TAccess::ReadWrite,
                             const TBeforeUpgrade& beforeUpgrade = {});
    // Commits an open transaction and closes the file.
    ~TItemRepository();
    TItemRepository(const TItemRepository&) = delete;
    TItemRepository& operator=(const TItemRepository&) = delete;

    // Empties items and appends every task in ascending Id order. A status
    // other than 2 reads as 1, a priority outside 0 to 4 as 0, a due date as
    // its day. On a failure the tasks read so far stay in items.
    void Load(TItemList& items);
    // The task with this Id as Load reads it; none when there is no such row.
    std::optional<TItem> LoadTask(qint64 id);
    // Stamps DateCreation and DateModification with the same current time,
    // inserts the task and sets its Id.
    void Insert(TItem& item);
    // Inserts every task with its stamps and position as they are, all in one
    // transaction, and sets their Ids; on a failure none is inserted.
    void InsertAsTheyAre(std::vector<TItem>& items);
    // Stamps DateModification and writes every value but IdSource,
    // DateCreation and Pos.
    void Update(TItem& item);
    void Delete(const TItem& item);
    // Puts rows back exactly as the tasks give them, ids and stamps included,
    // all in one transaction: the tasks of restored are inserted again with
    // their ids (a row that holds one of them already fails the whole write),
    // the rows of rewritten take every value of their task, and the rows of
    // removed are deleted. On a failure nothing is written.
    void Rewrite(const std::vector<TItem>& restored, const std::vector<TItem>& rewritten,
                 const std::vector<qint64>& removed);
    // Writes the Pos of each task, all in one transaction.
    void UpdatePositions(const std::vector<TItem*>& items);
    // Deletes every done task.
    void DeleteDone();
    // Writes the whole database into the existing empty file at path.
    void CopyTo(const QString& path);
    // Replaces the whole database, atomically, by the tasks and sync state of
    // the one at path (see TRestoreSource), in tables made here; its other
    // contents are left behind. Load reads the new tasks afterwards.
    void ReplaceWith(const QString& path);
    // The same for the database file at database, which need not open as a
    // repository (a table that cannot be upgraded): it is replaced as it is.
    static void ReplaceFile(const QString& database, const QString& path);
    // Runs work in one transaction on the file, for the tables kept beside
    // liste (the sync state): committed when work returns, rolled back when
    // it throws, and the error passed on. The write lock is held from the
    // start, so what work reads is still so when it writes. The writes above
    // and LoadTask called inside work join that transaction; so does a
    // Transaction inside work.
    void Transaction(const std::function<void(TSqliteConnection&)>& work);
    // The UID each task is known by on a sync server, by task id; a task
    // without one is known by its StableUid.
    QHash<qint64, QString> SyncUids();
    // The version of the SQLite library, "?" when it cannot be read.
    QString SQLiteVersion();
    // The path given at opening.
    QString DatabaseFile() const { return FPath; }

private:
    void EnsureSchema();
    // Inserts one row inside a transaction begun by the caller; its row id.
    qint64 InsertRow(const TItem& item);
    TSqliteStatement& Prepared(std::unique_ptr<TSqliteStatement>& slot, const char* sql);
    template <typename Work> void Write(Work&& work);
    template <typename OnRow> void ReadRows(TSqliteStatement& statement, OnRow&& onRow);

    QString FPath;
    TSqliteConnection FConnection;
    const bool FReadOnly;
    // Prepared on first use and kept for the next runs.
    std::unique_ptr<TSqliteStatement> FLoad;
    std::unique_ptr<TSqliteStatement> FLoadOne;
    std::unique_ptr<TSqliteStatement> FInsert;
    std::unique_ptr<TSqliteStatement> FUpdate;
    std::unique_ptr<TSqliteStatement> FDelete;
    std::unique_ptr<TSqliteStatement> FUpdatePosition;
    std::unique_ptr<TSqliteStatement> FDeleteDone;
    std::unique_ptr<TSqliteStatement> FRestore;
    std::unique_ptr<TSqliteStatement> FRewrite;
    std::unique_ptr<TSqliteStatement> FVersion;
    // Inside Transaction: writes join its transaction.
    bool FInTransaction = false;
};
