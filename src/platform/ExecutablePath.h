#pragma once

#include <QString>

namespace Platform {

// Full path of the running executable, symbolic links resolved. Works before
// the application object exists.
QString ExecutablePath();

} // namespace Platform
