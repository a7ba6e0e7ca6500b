#include "startup_heap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

void ReserveStartupHeap()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t kReserve = std::size_t(64) << 20;
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    constexpr int kDefaultTopPad = 128 * 1024;
    if (mallopt(M_MMAP_THRESHOLD, 32 << 20) == 0 || mallopt(M_TRIM_THRESHOLD, int(2 * kReserve)) == 0
        || mallopt(M_TOP_PAD, int(kReserve)) == 0)
        return;
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // One block just larger than the free space at the heap's top makes the
    // heap grow, by the block and the pad.
    void* block = std::malloc(mallinfo2().keepcost + 64);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t first = (before + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = after & ~(kHugePage - 1);
    if (block && after != std::uintptr_t(-1) && last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    std::free(block);
#endif
}
