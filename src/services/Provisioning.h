#pragma once

#include <QString>

// Copies the shipped initial files (config.ini, data/liste.db, the background
// pictures) into the per-user folder where the user has none yet.
void ProvisionUserData();

// The same between two explicit roots (each ending in "/").
void ProvisionFolder(const QString& programRoot, const QString& userRoot);

// Copies programRoot + name to userRoot + name when only the source exists:
// never overwrites, keeps the modification time, journals the result.
void CopyIfMissing(const QString& programRoot, const QString& userRoot, const QString& name);
