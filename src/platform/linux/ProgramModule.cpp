#include "platform/ProgramModule.h"

#include <dlfcn.h>

namespace Platform {

void* ProgramModuleEntry(const char* module, const char* entry)
{
    // Called from the executable, dlopen searches the executable's run path.
    // A module stays loaded: opening it again only counts one more user.
    void* handle = dlopen(module, RTLD_NOW | RTLD_LOCAL);
    return handle != nullptr ? dlsym(handle, entry) : nullptr;
}

} // namespace Platform
