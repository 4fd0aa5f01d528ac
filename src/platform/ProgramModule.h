#pragma once

#include <string>

namespace Platform {

// The program keeps what a start does not need (the sound back end, the
// HTTPS transfers) in modules: shared libraries in the folder modules/ beside
// the executable, loaded at their first use. The address of an entry point of
// the module file, found the way the executable finds its libraries (its run
// path names that folder); null when the module or the entry point cannot be
// loaded, and then error (when given) receives the loader's reason. Any
// thread.
void* ProgramModuleEntry(const char* module, const char* entry, std::string* error = nullptr);

} // namespace Platform
