/*
 * Keeps the bookkeeping of a sync in SQL tables: sync_task pairs tasks with server items,
 * sync_written lists items written here, and sync_collection holds the token and ctag per URL.
 * Every method runs its statements inside FRepository.Transaction, so a caller that already has a
 * transaction open gets its task write and this state committed together. A round enters its
 * collection first, reads the records, marks what it sent or received, and at the end confirms the
 * written items and stores the new token. A row whose task_id is NULL stands for a deleted task,
 * and several statements depend on that test.
 */
#include "sync/SyncState.h"

#include "store/ItemRepository.h"
#include "store/SqliteStatement.h"

namespace {

// An empty text is stored as NULL.
void BindOptional(TSqliteStatement& statement, const char* name, const QString& value)
{
    if (value.isEmpty())
        statement.BindNull(name);
    else
        statement.BindText(name, value);
}

// The iCalendar text is stored as text, not as a blob: the writers decode it from UTF-8 and this
// encodes it again. Only valid UTF-8 comes back byte for byte.
QByteArray ColumnBytes(const TSqliteStatement& row, int column)
{
    return row.ColumnText(column).toUtf8();
}

// The columns that ReadRecord reads, before a WHERE or ORDER BY clause.
#define NOTAVO_RECORD_COLUMNS                                                                      \
    "SELECT uid, ifnull(task_id, 0), href, etag, synced, changes FROM sync_task "

// The column numbers follow the order in NOTAVO_RECORD_COLUMNS, so the two must change together.
// The ifnull there turns a NULL task_id into the 0 that Tombstone() tests for.
TSyncRecord ReadRecord(const TSqliteStatement& row)
{
    TSyncRecord record;
    record.Uid = row.ColumnText(0);
    record.TaskId = row.ColumnInt64(1);
    record.Href = row.ColumnText(2);
    record.ETag = row.ColumnText(3);
    record.Synced = ColumnBytes(row, 4);
    record.Changes = row.ColumnInt64(5);
    return record;
}

} // namespace

std::vector<TSyncRecord> TSyncState::Records()
{
    std::vector<TSyncRecord> records;
    FRepository.Transaction([&](TSqliteConnection& connection) {
        // SQLite sorts NULL first, which would put the tombstones ahead of the tasks. The leading
        // "task_id IS NULL" is 0 for a task and 1 for a tombstone, and so reverses that; uid then
        // orders the tombstones among themselves.
        TSqliteStatement rows(connection,
                              NOTAVO_RECORD_COLUMNS "ORDER BY task_id IS NULL, task_id, uid");
        const TStatementReset reset(rows);
        while (rows.Step())
            records.push_back(ReadRecord(rows));
    });
    return records;
}

std::optional<TSyncRecord> TSyncState::Record(const QString& uid)
{
    std::optional<TSyncRecord> record;
    FRepository.Transaction([&](TSqliteConnection& connection) {
        TSqliteStatement find(connection, NOTAVO_RECORD_COLUMNS "WHERE uid = :uid");
        find.BindText(":uid", uid);
        const TStatementReset reset(find);
        if (find.Step())
            record = ReadRecord(find);
    });
    return record;
}

void TSyncState::MarkSending(const QString& uid, const QString& href)
{
    FRepository.Transaction([&](TSqliteConnection& connection) {
        // Only href is set: etag and synced stay as they were and the change count is kept, so the
        // task remains dirty until MarkSent.
        TSqliteStatement update(connection, "UPDATE sync_task SET href = :href WHERE uid = :uid");
        update.BindText(":href", href);
        update.BindText(":uid", uid);
        update.Execute();
    });
}

void TSyncState::MarkSent(const TSyncRecord& sent, const QString& href, const QString& etag,
                          const QByteArray& text)
{
    FRepository.Transaction([&](TSqliteConnection& connection) {
        // Subtracts the count read before sending instead of clearing it. With 2 changes in the
        // record sent and one more edit during the request, the row holds 3 and keeps 1, so the
        // task is still dirty. The max stops the count going below 0 if the row was reset
        // meanwhile.
        TSqliteStatement update(
            connection, "UPDATE sync_task SET href = :href, etag = :etag, synced = :synced, "
                        "changes = max(changes - :sent, 0) WHERE uid = :uid");
        update.BindText(":href", href);
        BindOptional(update, ":etag", etag);
        update.BindText(":synced", QString::fromUtf8(text));
        update.BindInt64(":sent", sent.Changes);
        update.BindText(":uid", sent.Uid);
        update.Execute();
    });
}

void TSyncState::MarkReceived(qint64 taskId, const QString& uid, const QString& href,
                              const QString& etag, const QByteArray& text)
{
    FRepository.Transaction([&](TSqliteConnection& connection) {
        // Must come before the update, which may give the task this same uid; otherwise the
        // tombstone and the task would both carry it, and a lookup by uid could find either.
        TSqliteStatement tombstone(connection,
                                   "DELETE FROM sync_task WHERE uid = :uid AND task_id IS NULL");
        tombstone.BindText(":uid", uid);
        tombstone.Execute();
        // The row is found by task_id because the uid itself may be changing. The count is set to
        // 0 outright, which also clears any change counted for the write of the server's item, so
        // this has to run after that write in the transaction.
        TSqliteStatement update(connection,
                                "UPDATE sync_task SET uid = :uid, href = :href, etag = :etag, "
                                "synced = :synced, changes = 0 WHERE task_id = :task");
        update.BindText(":uid", uid);
        update.BindText(":href", href);
        BindOptional(update, ":etag", etag);
        update.BindText(":synced", QString::fromUtf8(text));
        update.BindInt64(":task", taskId);
        update.Execute();
    });
}

void TSyncState::MarkWritten(const QString& href, const QString& etag)
{
    FRepository.Transaction([&](TSqliteConnection& connection) {
        // Each href has one row holding the etag of its latest write, which is what lets Confirm
        // tell a later write from the one a round has read.
        TSqliteStatement upsert(connection, "INSERT INTO sync_written (href, etag) VALUES (:href, "
                                            ":etag) ON CONFLICT (href) DO UPDATE SET etag = "
                                            "excluded.etag");
        upsert.BindText(":href", href);
        BindOptional(upsert, ":etag", etag);
        upsert.Execute();
    });
}

std::vector<TWrittenItem> TSyncState::Written()
{
    std::vector<TWrittenItem> items;
    FRepository.Transaction([&](TSqliteConnection& connection) {
        TSqliteStatement rows(connection, "SELECT href, etag FROM sync_written ORDER BY href");
        const TStatementReset reset(rows);
        while (rows.Step())
            items.push_back({rows.ColumnText(0), rows.ColumnText(1)});
    });
    return items;
}

void TSyncState::Confirm(const std::vector<TWrittenItem>& items)
{
    FRepository.Transaction([&](TSqliteConnection& connection) {
        // Both href and etag must match: if the item was read with etag "a" and has since been
        // written as "b", its row stays. IS is used rather than = because an empty etag is stored
        // as NULL, and NULL = NULL is not true in SQL, so such rows would never be removed.
        TSqliteStatement remove(connection,
                                "DELETE FROM sync_written WHERE href = :href AND etag IS :etag");
        for (const TWrittenItem& item : items) {
            remove.BindText(":href", item.Href);
            BindOptional(remove, ":etag", item.ETag);
            remove.Execute();
        }
    });
}

void TSyncState::Forget(const QString& uid)
{
    FRepository.Transaction([&](TSqliteConnection& connection) {
        TSqliteStatement remove(connection,
                                "DELETE FROM sync_task WHERE uid = :uid AND task_id IS NULL");
        remove.BindText(":uid", uid);
        remove.Execute();
        // After the delete above, only a row with a task can still match. Raising the count to at
        // least 1 makes a clean task dirty, so it can be sent as new, while a count of 3 stays 3.
        TSqliteStatement update(connection,
                                "UPDATE sync_task SET href = NULL, etag = NULL, synced = NULL, "
                                "changes = max(changes, 1) WHERE uid = :uid");
        update.BindText(":uid", uid);
        update.Execute();
    });
}

void TSyncState::ForgetServer()
{
    FRepository.Transaction([&](TSqliteConnection& connection) {
        // Tombstones go because the items they would delete belong to the server being left.
        // Dropping the collection rows discards the token and ctag too, so the next round cannot
        // take an old token as its starting point.
        connection.Execute("DELETE FROM sync_task WHERE task_id IS NULL;"
                           "UPDATE sync_task SET href = NULL, etag = NULL, synced = NULL, "
                           "changes = max(changes, 1);"
                           "DELETE FROM sync_collection; DELETE FROM sync_written");
    });
}

void TSyncState::EnterCollection(const QString& url)
{
    FRepository.Transaction([&](TSqliteConnection& connection) {
        // Counts rows of other URLs, so the first collection ever entered finds none and resets
        // nothing, as does entering the same one again. The comparison is of the exact text: a URL
        // spelled differently counts as another collection.
        TSqliteStatement other(connection,
                               "SELECT count(*) FROM sync_collection WHERE url <> :url");
        other.BindText(":url", url);
        bool moved = false;
        {
            // The inner block ends the read before ForgetServer deletes from the table being read.
            const TStatementReset reset(other);
            moved = other.Step() && other.ColumnInt64(0) > 0;
        }
        // ForgetServer's own transaction joins the one open here, so the reset and the new URL are
        // committed together or not at all.
        if (moved)
            ForgetServer();
        // An existing row is left alone, which keeps its token and ctag for the cheap check at the
        // start of a round.
        TSqliteStatement enter(connection, "INSERT INTO sync_collection (url) VALUES (:url) "
                                           "ON CONFLICT (url) DO NOTHING");
        enter.BindText(":url", url);
        enter.Execute();
    });
}

TStoredCollection TSyncState::Collection(const QString& url)
{
    TStoredCollection state;
    FRepository.Transaction([&](TSqliteConnection& connection) {
        TSqliteStatement find(connection,
                              "SELECT sync_token, ctag FROM sync_collection WHERE url = :url");
        find.BindText(":url", url);
        const TStatementReset reset(find);
        // With no row for the URL, both fields stay empty.
        if (find.Step()) {
            state.SyncToken = find.ColumnText(0);
            state.CTag = find.ColumnText(1);
        }
    });
    return state;
}

void TSyncState::SetCollection(const QString& url, const TStoredCollection& state)
{
    FRepository.Transaction([&](TSqliteConnection& connection) {
        // Both values are replaced together, and an empty one is stored as NULL over the old
        // value. A caller that means to change only the token must pass the current ctag along
        // with it.
        TSqliteStatement upsert(connection,
                                "INSERT INTO sync_collection (url, sync_token, ctag) VALUES (:url, "
                                ":token, :ctag) ON CONFLICT (url) DO UPDATE SET sync_token = "
                                "excluded.sync_token, ctag = excluded.ctag");
        upsert.BindText(":url", url);
        BindOptional(upsert, ":token", state.SyncToken);
        BindOptional(upsert, ":ctag", state.CTag);
        upsert.Execute();
    });
}
