#pragma once

#include <QString>
#include <memory>

class TItemRepository;

// The snapshots of the user's task database, in "backups" in the per-user
// folder. A snapshot taken for safety never stops what follows it.

// The folder of the snapshots.
QString SnapshotFolder();

// Takes a snapshot for reason (see Snapshots); a failure is journalled and
// otherwise ignored. True when it was taken.
bool TakeSafetySnapshot(TItemRepository& repository, const char* reason);

// At start: takes the day's snapshot unless the folder holds one of today
// already, and removes what an interrupted snapshot left.
void TakeDailySnapshot(TItemRepository& repository);

// Opens the user's task database for writing; an upgrade of its table is
// preceded by a snapshot, which a failed upgrade leaves no trace of.
std::unique_ptr<TItemRepository> OpenUserTasks();

// The file that --restore names: a snapshot's name in the folder, else a
// path (relative to the current folder).
QString RestorePath(const QString& nameOrPath);

// Replaces the tasks of repository by those of the database at path, after
// a snapshot of the current ones. Throws, with nothing changed and no new
// snapshot, when the file is refused (see TRestoreSource) or the snapshot
// cannot be taken.
void RestoreTasks(TItemRepository& repository, const QString& path);
// The same when the user's task database does not open (OpenUserTasks
// fails): its file is kept in the snapshot as it is, then replaced.
void RestoreUnopenedTasks(const QString& path);
