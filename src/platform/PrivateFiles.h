#pragma once

#include <QString>

namespace Platform {

// The user's files kept from other local users: folders that only their
// owner can enter (0700), files that only their owner can read (0600).

// Creates folder with every missing parent; each folder created here is its
// owner's alone. True when the folder exists afterwards.
bool MakeOwnerOnlyFolder(const QString& folder);

// Takes every permission of the group and of others from the file or folder
// at path, and never adds one. A symbolic link is left alone (its target may
// not be the user's). True when path then grants nothing to others.
bool KeepToOwner(const QString& path);

} // namespace Platform
