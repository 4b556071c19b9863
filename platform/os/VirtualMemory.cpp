// Page-granular memory through mmap and munmap.
#include "platform/os/VirtualMemory.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace os {

size_t PageSize()
{
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

void* PageAlloc(size_t size, size_t& regionSize)
{
    const size_t page = PageSize();
    if (size == 0 || size > static_cast<size_t>(-1) - page)
        return nullptr;
    regionSize = (size + page - 1) / page * page;
    void* p = mmap(nullptr, regionSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void* LargePageAlloc(size_t size, size_t& regionSize)
{
    constexpr size_t kLarge = kLargePageBytes;
    if (size == 0 || size > static_cast<size_t>(-1) / 2 - kLarge)
        return nullptr;
    regionSize = (size + kLarge - 1) / kLarge * kLarge;
    // One large page more than needed, so that an aligned start lies
    // within; the ends beyond the aligned region are given back at once.
    const size_t mapped = regionSize + kLarge;
    void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(p);
    const uintptr_t aligned = (start + kLarge - 1) / kLarge * kLarge;
    if (aligned > start)
        munmap(p, aligned - start);
    if (const uintptr_t end = start + mapped, alignedEnd = aligned + regionSize; end > alignedEnd)
        munmap(reinterpret_cast<void*>(alignedEnd), end - alignedEnd);
    // Only advice: without huge pages the block is made of ordinary ones.
    (void)madvise(reinterpret_cast<void*>(aligned), regionSize, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void AdviseHugePages(void* p, size_t size)
{
    const size_t page = PageSize();
    const auto start = reinterpret_cast<uintptr_t>(p);
    const uintptr_t first = (start + page - 1) / page * page;
    const uintptr_t end = (start + size) / page * page;
    if (end > first)
        (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

bool PageFree(void* region, size_t regionSize)
{
    return munmap(region, regionSize) == 0;
}

} // namespace os
