#pragma once

#include <QString>

// The version this program is; what the check compares with and reports.
inline constexpr char InstalledVersion[] = NOTAVO_VERSION;

// Compares two versions written as numbers separated by "." on their first
// three parts (a missing part, or one that is not a whole number, counts as
// 0; later parts are not looked at). Returns 1 when a is newer, -1 when b is
// newer, 0 when they are equal.
int CompareVersions(const QString& a, const QString& b);
