#pragma once

#include <QString>

namespace Platform {

// The command that starts the program at executable: for an installed copy
// (executable in "<prefix>/lib/notavo/") the launcher "<prefix>/bin/notavo"
// when it exists and leads to that same executable, so that the command
// survives upgrades; otherwise the executable itself.
QString InstalledLauncherFor(const QString& executable);

} // namespace Platform
