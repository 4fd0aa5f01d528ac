#pragma once

#include <QString>

// Copies the shipped initial files (config.ini, data/liste.db, the background
// pictures) into the per-user folder where the user has none yet.
void ProvisionUserData();

// The same between two explicit roots (each ending in "/"). First takes
// from the group and others every permission on what the per-user folder
// already holds (folders an older version made 0755, files 0644).
void ProvisionFolder(const QString& programRoot, const QString& userRoot);

// Copies programRoot + name to userRoot + name when only the source exists:
// never overwrites, keeps the modification time, journals the result. The
// copy and the folders made for it are the owner's alone (0600, 0700).
void CopyIfMissing(const QString& programRoot, const QString& userRoot, const QString& name);
