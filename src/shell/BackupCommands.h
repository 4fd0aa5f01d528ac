#pragma once

#include <QString>

// Prints one line per snapshot, oldest first: name, time, reason, tasks to
// do and done, separated by tabs. Returns the exit code.
int PrintBackups();

// The file that --restore names, made absolute; empty, with the reason on
// standard error, when it is no task database, or names neither a snapshot
// nor a file.
QString CheckedRestoreFile(const QString& nameOrPath);

// Restores the file into the user's database while no Notavo runs (the
// caller holds the lock). Returns the exit code.
int RestoreDirectly(const QString& path);
