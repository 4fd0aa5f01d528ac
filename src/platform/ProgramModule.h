#pragma once

namespace Platform {

// The program keeps what a start does not need (the sound back end) in
// modules: shared libraries in the folder modules/ beside the
// executable, loaded at their first use. The address of an entry point of
// the module file, found the way the executable finds its libraries (its run
// path names that folder); null when the module or the entry point cannot be
// loaded. Any thread.
void* ProgramModuleEntry(const char* module, const char* entry);

} // namespace Platform
