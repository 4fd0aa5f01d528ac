#pragma once

#include <functional>

namespace Platform {

// Calls onEnd on the GUI thread when the session asks the program to end
// (SIGTERM, SIGINT, SIGHUP on Linux), so the program closes the orderly way.
// Needs a running application object; install once.
void InstallSessionEndHandler(std::function<void()> onEnd);

} // namespace Platform
