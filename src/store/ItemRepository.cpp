/*
 * Maps tasks to rows of the table liste over one SQLite connection. The constructor brings the
 * schema up to date first, so the statements below can count on every column. Statements are
 * prepared on first use and kept in slots; ReadItem and the Bind functions translate between row
 * and task. Changes to rows go through Write, which opens a transaction or joins the one that
 * Transaction holds, as FInTransaction tells. Restoring builds a complete temporary database first
 * and then copies it over the target.
 */
#include "store/ItemRepository.h"

#include "store/Clock.h"
#include "store/DatabaseError.h"
#include "store/RestoreSource.h"
#include "store/SqliteStatement.h"
#include "store/SyncMarks.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

// The table of the shipped empty database, resources/data/liste.sql: the
// upgrade adds the newer columns to it.
constexpr const char* CreateBaseTableSql =
    "CREATE TABLE liste (id INTEGER PRIMARY KEY AUTOINCREMENT, id_source INTEGER, item TEXT, "
    "note TEXT, date_creation DATETIME, date_modification DATETIME, status INTEGER)";
constexpr const char* SelectColumnsSql = "SELECT name FROM pragma_table_info('liste')";
constexpr const char* AddPrioritySql =
    "ALTER TABLE liste ADD COLUMN priority INTEGER NOT NULL DEFAULT 0";
constexpr const char* AddDueDateSql = "ALTER TABLE liste ADD COLUMN due_date DATETIME";
constexpr const char* AddPosSql = "ALTER TABLE liste ADD COLUMN pos INTEGER NOT NULL DEFAULT 0";
constexpr const char* FillPosSql = "UPDATE liste SET pos = id";

// ReadItem fetches these columns by number, from 0 for id to 9 for pos, so the order must change
// in both places together. Both load statements share the list for that reason.
#define NOTAVO_TASK_COLUMNS                                                                        \
    "SELECT id, id_source, item, note, date_creation, date_modification, status, priority, "       \
    "due_date, pos FROM liste "
constexpr const char* LoadSql = NOTAVO_TASK_COLUMNS "ORDER BY id";
constexpr const char* LoadOneSql = NOTAVO_TASK_COLUMNS "WHERE id = :id";
#undef NOTAVO_TASK_COLUMNS
// Leaves out the id, which SQLite then assigns; InsertRow reads it back.
constexpr const char* InsertSql =
    "INSERT INTO liste (id_source, item, note, date_creation, date_modification, status, "
    "priority, due_date, pos) VALUES (:id_source, :item, :note, :date_creation, "
    ":date_modification, :status, :priority, :due_date, :pos)";
// Does not touch id_source, date_creation or pos: an edit keeps a task's origin, creation stamp
// and manual position. UpdatePositionSql writes pos.
constexpr const char* UpdateSql =
    "UPDATE liste SET item = :item, note = :note, date_modification = :date_modification, "
    "status = :status, priority = :priority, due_date = :due_date WHERE id = :id";
// Names the id, unlike InsertSql, so that a row comes back under the id it had. An id that is
// still in use breaks the primary key and fails.
constexpr const char* RestoreSql =
    "INSERT INTO liste (id, id_source, item, note, date_creation, date_modification, status, "
    "priority, due_date, pos) VALUES (:id, :id_source, :item, :note, :date_creation, "
    ":date_modification, :status, :priority, :due_date, :pos)";
constexpr const char* RewriteSql =
    "UPDATE liste SET id_source = :id_source, item = :item, note = :note, "
    "date_creation = :date_creation, date_modification = :date_modification, status = :status, "
    "priority = :priority, due_date = :due_date, pos = :pos WHERE id = :id";
constexpr const char* DeleteSql = "DELETE FROM liste WHERE id = :id";
constexpr const char* UpdatePositionSql = "UPDATE liste SET pos = :pos WHERE id = :id";
constexpr const char* DeleteDoneSql = "DELETE FROM liste WHERE status = :status";
constexpr const char* VersionSql = "SELECT sqlite_version() AS v";

constexpr qint32 StatusToDo = 1;
constexpr qint32 StatusDone = 2;

// The values that both an insert and an update write.
void BindEditedValues(TSqliteStatement& statement, const TItem& item)
{
    statement.BindText(":item", item.Text);
    statement.BindText(":note", item.Note);
    statement.BindDouble(":date_modification", StoredFromDateTime(item.DateModification));
    statement.BindInt(":status", item.Status);
    statement.BindInt(":priority", item.Priority);
    // A due date is stored as its whole day; none as NULL.
    if (item.DueDate > 0)
        statement.BindDouble(":due_date", StoredFromDateTime(DateOf(item.DueDate)));
    else
        statement.BindNull(":due_date");
}

// Every value but the id, as a row that holds the task as it is.
void BindStoredValues(TSqliteStatement& statement, const TItem& item)
{
    // The id is left to the caller, because InsertSql has no :id parameter while RestoreSql and
    // RewriteSql do.
    statement.BindInt(":id_source", item.IdSource);
    statement.BindDouble(":date_creation", StoredFromDateTime(item.DateCreation));
    BindEditedValues(statement, item);
    statement.BindInt(":pos", item.Pos);
}

// The columns in the order of LoadSql, into a new task.
void ReadItem(const TSqliteStatement& row, TItem& item)
{
    item.Id = row.ColumnInt64(0);
    item.IdSource = row.ColumnInt(1);
    item.Text = row.ColumnText(2);
    item.Note = row.ColumnText(3);
    item.DateCreation = row.ColumnDateTime(4);
    item.DateModification = row.ColumnDateTime(5);
    // A stored status other than 2, such as 0 or 7, reads as 1, so a loaded task is either to do
    // or done.
    item.Status = row.ColumnInt(6) == StatusDone ? StatusDone : StatusToDo;
    const qint32 priority = row.ColumnInt(7);
    // A priority outside 0 to 4, such as 9, reads as not set.
    item.Priority = priority >= 0 && priority <= 4 ? priority : 0;
    // A time of day in the column is dropped: 45000.75 reads as 45000, the same whole day that
    // BindEditedValues would write.
    item.DueDate = DateOf(row.ColumnDateTime(8));
    item.Pos = row.ColumnInt(9);
}

// The path of an existing file: the connection must never create one.
QString ExistingFile(const QString& path)
{
    // Handing the path back lets the check stand inside a constructor argument, as in ReplaceFile,
    // where it runs before the connection is opened.
    if (!QFileInfo::exists(path))
        throw EDatabaseNotFound(path);
    return path;
}

struct TColumns
{
    bool HasPriority = false;
    bool HasDueDate = false;
    bool HasPos = false;

    bool Complete() const { return HasPriority && HasDueDate && HasPos; }
};

TColumns ReadColumns(const TSqliteConnection& connection)
{
    TColumns found;
    TSqliteStatement columns(connection, SelectColumnsSql);
    while (columns.Step()) {
        const QByteArray name = columns.ColumnText(0).toUtf8();
        // SQLite compares column names without regard to ASCII case. A column "Priority" must
        // therefore count as present, or adding "priority" would fail as a duplicate.
        found.HasPriority = found.HasPriority || sqlite3_stricmp(name.constData(), "priority") == 0;
        found.HasDueDate = found.HasDueDate || sqlite3_stricmp(name.constData(), "due_date") == 0;
        found.HasPos = found.HasPos || sqlite3_stricmp(name.constData(), "pos") == 0;
    }
    return found;
}

// Adds the columns that older files lack, inside the caller's transaction.
void AddMissingColumns(TSqliteConnection& connection)
{
    const TColumns found = ReadColumns(connection);
    if (!found.HasPriority)
        connection.Execute(AddPrioritySql);
    if (!found.HasDueDate)
        connection.Execute(AddDueDateSql);
    // The fill belongs to the new column only: existing rows start with pos 0 and take their id,
    // so row 12 gets pos 12. Running it on a file that already has pos would overwrite the manual
    // order.
    if (!found.HasPos) {
        connection.Execute(AddPosSql);
        connection.Execute(FillPosSql);
    }
}

// The rows of the file at path go into a new database with this program's
// own tables, made the way a new user's file is, which then replaces the one
// of target in one write.
void CopyRestored(TSqliteConnection& target, const QString& path)
{
    TRestoreSource source(path);
    TSqliteConnection restored{TSqliteConnection::TTemporary{}};
    restored.Begin();
    restored.Execute(CreateBaseTableSql);
    // The base table lacks priority, due_date and pos, so this adds all three, and the table is
    // complete before rows are copied in.
    AddMissingColumns(restored);
    SyncMarks::CreateTables(restored);
    source.CopyInto(restored);
    SyncMarks::Ensure(restored);
    restored.Commit();
    // The first use of target: an exception in any step above leaves it untouched.
    target.CopyFrom(restored);
}

} // namespace

TItemRepository::TItemRepository(const QString& path, std::chrono::milliseconds busyTimeout,
                                 TAccess access, const TBeforeUpgrade& beforeUpgrade)
    : FPath(ExistingFile(path)), FConnection(path, busyTimeout, access == TAccess::ReadOnly),
      FReadOnly(access == TAccess::ReadOnly)
{
    // Runs ahead of EnsureSchema, so the callback meets the file before its upgrade, and only when
    // a column or the sync marks are missing. If it throws, construction ends there and the
    // upgrade does not start.
    if (beforeUpgrade && (!ReadColumns(FConnection).Complete() || !SyncMarks::Present(FConnection)))
        beforeUpgrade(*this);
    EnsureSchema();
}

TItemRepository::~TItemRepository()
{
    // The quiet form is used because an exception leaving a destructor would end the program.
    FConnection.CommitQuietly();
}

void TItemRepository::EnsureSchema()
{
    // One transaction with the check: a failure rolls the whole upgrade back,
    // so that a later start finds the file as it was and upgrades it again
    // (pos is never left without its ids).
    FConnection.Begin();
    try {
        AddMissingColumns(FConnection);
        // A reader needs liste alone: it leaves the sync tables to the writer.
        if (!FReadOnly)
            SyncMarks::Ensure(FConnection);
        FConnection.Commit();
    } catch (...) {
        FConnection.RollbackQuietly();
        throw;
    }
}

TSqliteStatement& TItemRepository::Prepared(std::unique_ptr<TSqliteStatement>& slot,
                                            const char* sql)
{
    // Once the slot is filled, sql is ignored, so a slot must be paired with the same SQL text
    // everywhere; FDelete serves both Delete and Rewrite with DeleteSql.
    if (!slot)
        slot = std::make_unique<TSqliteStatement>(FConnection, sql);
    return *slot;
}

// One transaction around work; a failure rolls it back and passes on.
// Inside Transaction, work joins the transaction open there.
template <typename Work> void TItemRepository::Write(Work&& work)
{
    // No commit or rollback here: an exception passes through to Transaction, which undoes the
    // outer work as a whole.
    if (FInTransaction) {
        work();
        return;
    }
    FConnection.Begin();
    try {
        work();
        FConnection.Commit();
    } catch (...) {
        FConnection.RollbackQuietly();
        throw;
    }
}

// Hands every row to onRow; the transaction that the caller began is
// committed afterwards, also when reading fails.
template <typename OnRow> void TItemRepository::ReadRows(TSqliteStatement& statement, OnRow&& onRow)
{
    try {
        // Declared inside the try block so that its scope ends before either commit, also when an
        // exception unwinds. A SELECT still in progress would hold its read lock beyond the
        // commit.
        const TStatementReset reset(statement);
        while (statement.Step())
            onRow(statement);
    } catch (...) {
        FConnection.CommitQuietly();
        throw;
    }
    FConnection.Commit();
}

void TItemRepository::Transaction(const std::function<void(TSqliteConnection&)>& work)
{
    // A nested call runs as part of the outer transaction, so its changes last only if the
    // outermost call commits.
    if (FInTransaction) {
        work(FConnection);
        return;
    }
    FConnection.BeginWriting();
    // Set only once the transaction has begun: if beginning fails, the flag stays false and later
    // writes open their own.
    FInTransaction = true;
    try {
        work(FConnection);
        FInTransaction = false;
        // A commit that throws also reaches the handler below and is rolled back.
        FConnection.Commit();
    } catch (...) {
        FInTransaction = false;
        FConnection.RollbackQuietly();
        throw;
    }
}

void TItemRepository::Load(TItemList& items)
{
    // Pointers into the old list are invalid from here on. If reading fails midway, the list holds
    // the rows read so far.
    items.Clear();
    // Begins a transaction of its own without looking at FInTransaction, so Load does not join an
    // open Transaction the way Write does.
    FConnection.Begin();
    ReadRows(Prepared(FLoad, LoadSql),
             [&items](const TSqliteStatement& row) { ReadItem(row, items.AddNew()); });
}

std::optional<TItem> TItemRepository::LoadTask(qint64 id)
{
    std::optional<TItem> task;
    // Going through Transaction lets this be called both alone and from within other work; there
    // it also sees changes not yet committed.
    Transaction([&](TSqliteConnection&) {
        TSqliteStatement& find = Prepared(FLoadOne, LoadOneSql);
        find.BindInt64(":id", id);
        const TStatementReset reset(find);
        // One step is enough, as id is the primary key. Without a matching row, task stays empty.
        if (find.Step())
            ReadItem(find, task.emplace());
    });
    return task;
}

void TItemRepository::Insert(TItem& item)
{
    // Read once, so that both stamps of a new task are exactly equal.
    const TDateTime now = Clock::Now();
    item.DateCreation = now;
    item.DateModification = now;
    qint64 id = 0;
    Write([&] { id = InsertRow(item); });
    // Assigned after Write returns, so a failed insert leaves the old Id in place, though the
    // stamps have already changed. Inside Transaction this happens before the outer commit.
    item.Id = id;
}

void TItemRepository::InsertAsTheyAre(std::vector<TItem>& items)
{
    // Ids are collected apart and handed out only when every insert has succeeded; a failure at
    // the third of five tasks changes no Id. The dates are written as the caller set them.
    std::vector<qint64> ids;
    Write([&] {
        for (const TItem& item : items)
            ids.push_back(InsertRow(item));
    });
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].Id = ids[i];
}

qint64 TItemRepository::InsertRow(const TItem& item)
{
    TSqliteStatement& insert = Prepared(FInsert, InsertSql);
    BindStoredValues(insert, item);
    insert.Execute();
    // Must follow the insert directly, since another insert on this connection would replace the
    // value.
    return FConnection.LastInsertRowId();
}

void TItemRepository::Update(TItem& item)
{
    // Stamps the caller's task before writing, so the new time stays in memory even if the write
    // fails.
    item.DateModification = Clock::Now();
    Write([&] {
        TSqliteStatement& update = Prepared(FUpdate, UpdateSql);
        BindEditedValues(update, item);
        update.BindInt64(":id", item.Id);
        update.Execute();
    });
}

void TItemRepository::Delete(const TItem& item)
{
    Write([&] {
        TSqliteStatement& remove = Prepared(FDelete, DeleteSql);
        remove.BindInt64(":id", item.Id);
        remove.Execute();
    });
}

void TItemRepository::Rewrite(const std::vector<TItem>& restored,
                              const std::vector<TItem>& rewritten,
                              const std::vector<qint64>& removed)
{
    // All three lists share one transaction, so they take effect together or not at all. They run
    // in the order restored, rewritten, removed: an id in both the first and the last is inserted
    // and then deleted.
    Write([&] {
        if (!restored.empty()) {
            TSqliteStatement& restore = Prepared(FRestore, RestoreSql);
            for (const TItem& item : restored) {
                restore.BindInt64(":id", item.Id);
                BindStoredValues(restore, item);
                restore.Execute();
            }
        }
        if (!rewritten.empty()) {
            TSqliteStatement& rewrite = Prepared(FRewrite, RewriteSql);
            for (const TItem& item : rewritten) {
                rewrite.BindInt64(":id", item.Id);
                BindStoredValues(rewrite, item);
                rewrite.Execute();
            }
        }
        if (!removed.empty()) {
            TSqliteStatement& remove = Prepared(FDelete, DeleteSql);
            for (const qint64 id : removed) {
                remove.BindInt64(":id", id);
                remove.Execute();
            }
        }
    });
}

void TItemRepository::UpdatePositions(const std::vector<TItem*>& items)
{
    // Writes the Pos each task already carries, so the caller numbers them beforehand. The
    // modification date stays as it is, and one transaction keeps a failure from leaving the order
    // half changed.
    Write([&] {
        if (items.empty())
            return;
        TSqliteStatement& update = Prepared(FUpdatePosition, UpdatePositionSql);
        for (const TItem* item : items) {
            update.BindInt(":pos", item->Pos);
            update.BindInt64(":id", item->Id);
            update.Execute();
        }
    });
}

void TItemRepository::DeleteDone()
{
    Write([&] {
        TSqliteStatement& remove = Prepared(FDeleteDone, DeleteDoneSql);
        // Removes exactly the rows that ReadItem takes as done. A TItemList in memory is not
        // changed by this.
        remove.BindInt(":status", StatusDone);
        remove.Execute();
    });
}

void TItemRepository::CopyTo(const QString& path)
{
    // The connection to path is a temporary that ends with this statement.
    TSqliteConnection(path, DefaultBusyTimeout).CopyFrom(FConnection);
}

void TItemRepository::ReplaceWith(const QString& path)
{
    // The cached statements are prepared again by SQLite.
    CopyRestored(FConnection, path);
}

void TItemRepository::ReplaceFile(const QString& database, const QString& path)
{
    // Opened as a plain connection, without the constructor's schema check and upgrade, as the old
    // contents are replaced anyway.
    TSqliteConnection target(ExistingFile(database), DefaultBusyTimeout);
    CopyRestored(target, path);
}

QHash<qint64, QString> TItemRepository::SyncUids()
{
    QHash<qint64, QString> uids;
    FConnection.Begin();
    try {
        uids = SyncMarks::Uids(FConnection);
    } catch (...) {
        // Ends the transaction on failure too, so that the next Begin does not meet one still
        // open.
        FConnection.CommitQuietly();
        throw;
    }
    FConnection.Commit();
    return uids;
}

QString TItemRepository::SQLiteVersion()
{
    // Remains the answer if the query yields no row.
    QString version = QStringLiteral("?");
    FConnection.Begin();
    ReadRows(Prepared(FVersion, VersionSql),
             [&version](const TSqliteStatement& row) { version = row.ColumnText(0); });
    return version;
}
