#pragma once

#include <QHash>
#include <QString>

class TSqliteConnection;

// The sync state kept beside liste, in tables of its own so that liste keeps
// its columns and older versions still read the file:
//
// sync_task, one row per task and per deleted task still on the server:
//   uid      the task's iCalendar UID (StableUid for a task made here)
//   task_id  its row in liste; NULL once the task is deleted (a tombstone)
//   href     its item on the server; NULL until it is sent or received
//   etag     the server's ETag of that item as last seen
//   synced   the iCalendar text last synced: what a merge compares against,
//            and what keeps other programs' properties
//   changes  local changes not yet sent (0 when in step with the server)
//   gone_id, gone_created  the id and stored creation stamp of a deleted
//            task, so that the task put back with its id takes its row back
//            (indexed: every insert into liste looks it up)
// sync_collection, what a round remembers of the server's collection.
// sync_written, the items this program wrote (href, ETag) since the sync token
//   kept: a server may leave out of its next report an item made and deleted
//   after that token, so each such item is looked at when the report does not
//   name it.
//
// Triggers on liste record every change in the statement that makes it, so
// in its transaction: whoever writes the file (this program, another version
// of it, an import, the sqlite3 shell) leaves its changes marked, and a
// rolled-back write leaves no mark.
namespace SyncMarks {

// Whether the file has the tables, the index and the triggers.
bool Present(TSqliteConnection& connection);
// Creates the tables where they are missing, without the triggers: rows
// copied in meanwhile are not marked.
void CreateTables(TSqliteConnection& connection);
// Creates what is missing, inside the caller's transaction; a task already in
// liste gets its row, marked as changed, so that it is sent on the first sync.
void Ensure(TSqliteConnection& connection);
// The UID of every task that has a row, by task id; none in a file without
// the tables.
QHash<qint64, QString> Uids(TSqliteConnection& connection);

} // namespace SyncMarks
