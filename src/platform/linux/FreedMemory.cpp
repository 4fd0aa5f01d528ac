#include "platform/FreedMemory.h"

#include <malloc.h>

namespace Platform {

void ReturnFreedMemory()
{
    // glibc also releases whole free pages inside the heap, not only its top.
    malloc_trim(0);
}

} // namespace Platform
