#include "translate/working_memory.h"

#include <cstdlib>  // defines __GLIBC__ where glibc is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lorvex {

void keepWorkingMemory() {
#if defined(__GLIBC__)
    // Blocks up to 32 MiB come from the heap, and up to 128 MiB of free
    // memory at its top stays there: the translation of an 8 MiB script
    // peaks near 100 MiB, and given back after each run it would be
    // faulted in again, page by page, on the next tick.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

}  // namespace lorvex
