#pragma once

namespace Platform {

// Gives the heap's free pages back to the system, so that what a passing
// peak (the start's reading of catalogues and tasks) freed no longer counts
// as the program's memory. Any thread; it takes the allocator's locks briefly.
void ReturnFreedMemory();

} // namespace Platform
