#pragma once

#include "store/SqliteConnection.h"

#include <QString>

// A task database from outside (a snapshot, or any file the user names) that
// a restore reads. Its schema is not trusted: the file is opened for reading
// only, none of its views, triggers or functions runs, and only the rows of
// the tables that this program's own schema holds are read, each value
// bounded in size.
class TRestoreSource final
{
public:
    // Opens and checks the file: it must pass SQLite's quick check, hold the
    // table liste with its seven base columns, and the sync tables, where it
    // has them, with all their columns. Throws EDatabaseError "<path> is not
    // a Notavo database: <reason>" otherwise.
    explicit TRestoreSource(const QString& path);

    // Copies the rows of liste and of the sync tables into the same tables of
    // target, inside the caller's transaction; the columns that an older file
    // lacks get their default. Throws EDatabaseError when a value is larger
    // than its bound (a task's text or note beyond TaskLimits::kMaxFieldBytes)
    // or when a row breaks a constraint of target.
    void CopyInto(TSqliteConnection& target);

private:
    QString FPath;
    TSqliteConnection FConnection;
};
