#pragma once
// Memory of draw items. A page holds thousands of items that are made and
// freed together (reading, clearing, undo, pasting); the general heap spends
// more on merging and splitting their blocks than on anything else of a page
// load. Items therefore come from blocks kept for reuse: per size (in steps
// of 16 bytes up to cZorItemMemoryMaxBlock) a list of freed blocks, filled
// from slabs of cZorItemMemorySlabSize bytes. Freeing puts the block back on
// its list, where the next item of that size takes it (the most recently
// freed first, while it is still in the cache).
//
// Ownership of the items is not touched: an item is freed by whoever owns it
// (a page, the design board's undo and clipboard, a caller), wherever it has
// moved, exactly as with the general heap. Each thread keeps its own lists;
// a block freed on another thread than the one that made it joins the lists
// of the thread that frees it, which is sound because slabs are never given
// back. The memory stays with the engine for later items.
//
// Built with AddressSanitizer the items use the general heap, so that misuse
// of an item's memory is still found.

#include <cstddef>

constexpr std::size_t cZorItemMemoryMaxBlock = 4096;
constexpr std::size_t cZorItemMemorySlabSize = 64 * 1024;

// A block of at least aSize bytes, aligned for any draw item (16 bytes).
void* ZorItemMemoryAllocate(std::size_t aSize);
// Gives back a block from ZorItemMemoryAllocate with the same size.
void ZorItemMemoryRelease(void* aBlock, std::size_t aSize) noexcept;

// A standard allocator over the item memory, for the small arrays items keep
// (the terms of a position).
template <typename T>
struct TZorItemAllocator {
    using value_type = T;
    TZorItemAllocator() noexcept = default;
    template <typename U>
    TZorItemAllocator(const TZorItemAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n) { return static_cast<T*>(ZorItemMemoryAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ZorItemMemoryRelease(p, n * sizeof(T)); }
    template <typename U>
    friend bool operator==(const TZorItemAllocator&, const TZorItemAllocator<U>&) noexcept
    {
        return true;
    }
};
