#pragma once

#include <QString>

// The permission bits of the file, folder or link at path (links are not
// followed), as in "ls -l": 0600 for a file only its owner reads and writes;
// -1 when nothing is there.
int FileMode(const QString& path);

// Sets the permission bits; false when they cannot be set.
bool SetFileMode(const QString& path, int mode);
