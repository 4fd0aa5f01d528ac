#pragma once

#include <QString>

namespace Platform {

// The session's start-up entry that starts the program when the user logs on
// (an XDG autostart entry on Linux).

// True when the entry exists and the desktop has not switched it off.
bool AutostartEnabled();
// Writes the entry (replacing any older one) so that the session starts the
// given program; false when the entry cannot be written or the program's
// path is not one the session could start (empty, relative, or the name of
// an executable replaced while it runs).
bool EnableAutostart(const QString& executable);
// Removes the entry; a missing entry is no error. False when it stays.
bool DisableAutostart();

} // namespace Platform
