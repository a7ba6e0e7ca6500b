#include "layout_engine/zor_item_memory.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define LPL_ZOR_ITEM_MEMORY_GENERAL_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LPL_ZOR_ITEM_MEMORY_GENERAL_HEAP 1
#endif
#endif

#ifndef LPL_ZOR_ITEM_MEMORY_GENERAL_HEAP

namespace {

constexpr std::size_t cGranule = 16;
constexpr std::size_t cClassCount = cZorItemMemoryMaxBlock / cGranule;

struct TFreeBlock {
    TFreeBlock* Next;
};

// The slabs of all threads, for the life of the process (reachable, so that
// leak checkers see them as held).
class TSlabRegistry {
public:
    void* NewSlab()
    {
        // The general heap aligns for every fundamental type (16 bytes here).
        void* lSlab = ::operator new(cZorItemMemorySlabSize);
        const std::lock_guard<std::mutex> lLock(FMutex);
        FSlabs.push_back(lSlab);
        return lSlab;
    }

private:
    std::mutex FMutex;
    std::vector<void*> FSlabs;
};

TSlabRegistry& SlabRegistry()
{
    // Never destroyed: blocks may be freed by objects that outlive statics.
    static TSlabRegistry* const lRegistry = new TSlabRegistry;
    return *lRegistry;
}

// One thread's lists: freed blocks per size class, and the part of the
// current slab not handed out yet. Trivially destructible: nothing is done
// when the thread ends.
struct TThreadLists {
    std::array<TFreeBlock*, cClassCount> Free{};
    char* SlabNext = nullptr;
    char* SlabEnd = nullptr;
};

thread_local TThreadLists tLists;

std::size_t ClassIndex(std::size_t aSize)
{
    return (aSize + cGranule - 1) / cGranule - 1;
}

} // namespace

void* ZorItemMemoryAllocate(std::size_t aSize)
{
    if (aSize == 0 || aSize > cZorItemMemoryMaxBlock)
        return ::operator new(aSize == 0 ? 1 : aSize);
    TThreadLists& lLists = tLists;
    const std::size_t lClass = ClassIndex(aSize);
    if (TFreeBlock* lBlock = lLists.Free[lClass]) {
        lLists.Free[lClass] = lBlock->Next;
        return lBlock;
    }
    const std::size_t lBlockSize = (lClass + 1) * cGranule;
    if (lLists.SlabNext == nullptr || std::size_t(lLists.SlabEnd - lLists.SlabNext) < lBlockSize) {
        // What is left of the old slab (less than one block) stays unused.
        lLists.SlabNext = static_cast<char*>(SlabRegistry().NewSlab());
        lLists.SlabEnd = lLists.SlabNext + cZorItemMemorySlabSize;
    }
    void* lBlock = lLists.SlabNext;
    lLists.SlabNext += lBlockSize;
    return lBlock;
}

void ZorItemMemoryRelease(void* aBlock, std::size_t aSize) noexcept
{
    if (aBlock == nullptr)
        return;
    if (aSize == 0 || aSize > cZorItemMemoryMaxBlock) {
        ::operator delete(aBlock);
        return;
    }
    TThreadLists& lLists = tLists;
    const std::size_t lClass = ClassIndex(aSize);
    auto* lBlock = static_cast<TFreeBlock*>(aBlock);
    lBlock->Next = lLists.Free[lClass];
    lLists.Free[lClass] = lBlock;
}

#else

void* ZorItemMemoryAllocate(std::size_t aSize)
{
    return ::operator new(aSize == 0 ? 1 : aSize);
}

void ZorItemMemoryRelease(void* aBlock, std::size_t) noexcept
{
    ::operator delete(aBlock);
}

#endif
