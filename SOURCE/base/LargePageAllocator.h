// An allocator for the large arrays of the network's indexes: an array of
// 2 MB or more is made of pages of its own, which the system may give in
// huge pages (one page fault per 2 MB instead of one per 4 KB while the
// array fills); smaller arrays come from the heap.
#pragma once

#include "platform/os/VirtualMemory.h"

#include <cstddef>
#include <memory>
#include <new>

template <class T>
struct CLargePageAllocator {
    using value_type = T;

    CLargePageAllocator() = default;
    template <class U>
    CLargePageAllocator(const CLargePageAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t n)
    {
        if (!IsLarge(n))
            return std::allocator<T>{}.allocate(n);
        size_t region = 0;
        void* pages = os::LargePageAlloc(n * sizeof(T), region);
        if (!pages)
            throw std::bad_alloc();
        return static_cast<T*>(pages);
    }
    void deallocate(T* p, size_t n) noexcept
    {
        if (!IsLarge(n)) {
            std::allocator<T>{}.deallocate(p, n);
            return;
        }
        const size_t bytes = n * sizeof(T);
        (void)os::PageFree(p, (bytes + os::kLargePageBytes - 1) / os::kLargePageBytes * os::kLargePageBytes);
    }
    template <class U>
    bool operator==(const CLargePageAllocator<U>&) const noexcept
    {
        return true;
    }

private:
    static bool IsLarge(size_t n) { return n >= os::kLargePageBytes / sizeof(T); }
};
