// Whole pages of memory straight from the system (mmap), for the guarded
// blocks of the large arrays and other large blocks: zeroed, read-write,
// released as a whole.
#pragma once

#include <cstddef>

namespace os {

// The system's page size in bytes.
size_t PageSize();
// Maps `size` bytes rounded up to whole pages, zeroed; null on failure.
// The rounded size goes to `regionSize`.
void* PageAlloc(size_t size, size_t& regionSize);
// The size of the system's huge pages on x86-64.
inline constexpr size_t kLargePageBytes = size_t(2) << 20;

// Maps `size` bytes for a large block, zeroed: rounded up to and aligned on
// 2 MB and marked for the system's huge pages where it offers them, so that
// filling the block takes one page fault per 2 MB instead of one per page.
// Null on failure; the rounded size goes to `regionSize`.
void* LargePageAlloc(size_t size, size_t& regionSize);
// Asks the system to back the whole pages within [p, p + size) with huge
// pages where it offers them. Only advice: the memory, its contents and its
// owner stay as they are.
void AdviseHugePages(void* p, size_t size);
// Unmaps a region given by PageAlloc or LargePageAlloc; false on failure.
bool PageFree(void* region, size_t regionSize);

} // namespace os
