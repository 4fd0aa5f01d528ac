#pragma once

#include <QString>

// The two roots every file name is built from: the program folder for shipped,
// read-only files and the per-user folder for everything the program writes.
// Relative names use "/"; names read from stored settings may use "\" too.

// Program folder (with a trailing "/") plus name.
QString ProgramPath(const QString& name = QString());

// Per-user folder (with a trailing "/") plus name. Creates the folder that will
// hold the result, with its parents, each new one its owner's alone (0700),
// unless the per-user folder falls back to the program folder; never throws.
QString UserDataPath(const QString& name = QString());

// True when the path names its own root (an absolute path on Linux; a drive or
// a network share on Windows).
bool HasDrivePart(const QString& path);
