#pragma once

#include <QString>

namespace Platform {

// The operating system's name as it presents itself, for example
// "Debian GNU/Linux 12 (bookworm)".
QString GetOSCible();
// Its version text (on Linux the kernel release); empty when unknown.
QString GetOSVersion();

} // namespace Platform
