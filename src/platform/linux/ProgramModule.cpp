#include "platform/ProgramModule.h"

#include <dlfcn.h>

namespace Platform {

void* ProgramModuleEntry(const char* module, const char* entry, std::string* error)
{
    // Called from the executable, dlopen searches the executable's run path.
    // A module stays loaded: opening it again only counts one more user.
    void* handle = dlopen(module, RTLD_NOW | RTLD_LOCAL);
    void* address = handle != nullptr ? dlsym(handle, entry) : nullptr;
    if (address == nullptr && error != nullptr) {
        const char* reason = dlerror();
        *error = reason != nullptr ? reason : std::string(module) + ": no " + entry;
    }
    return address;
}

} // namespace Platform
