#include "app/heap_setup.h"

#include <malloc.h>

#include <cstdlib>

namespace zandrel {

// The heap grows in one step at the start, large enough for a draft of the
// largest league (111 teams, some tens of megabytes at most), instead of a
// brk or mmap call for every few hundred kilobytes a draft takes and an
// munmap for every large block it gives back. Only address space is taken:
// pages are touched, and count in the resident size, when they are used.
void growTheHeapInOneStep() {
    constexpr int kMiB = 1 << 20;
    // Blocks up to this size come from the heap (32 MiB is glibc's limit)...
    mallopt(M_MMAP_THRESHOLD, 32 * kMiB);
    // ...which grows by this much more than is asked each time it must...
    mallopt(M_TOP_PAD, 64 * kMiB);
    // ...and is given back only when this much lies free at its end.
    mallopt(M_TRIM_THRESHOLD, 128 * kMiB);
    // A block larger than the heap has left makes the first growth now.
    void* volatile block = std::malloc(kMiB);
    std::free(block);
}

}  // namespace zandrel
