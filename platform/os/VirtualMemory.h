// Whole pages of memory straight from the system (mmap), for the guarded
// blocks of the large arrays: zeroed, read-write, released as a whole.
#pragma once

#include <cstddef>

namespace os {

// The system's page size in bytes.
size_t PageSize();
// Maps `size` bytes rounded up to whole pages, zeroed; null on failure.
// The rounded size goes to `regionSize`.
void* PageAlloc(size_t size, size_t& regionSize);
// Unmaps a region given by PageAlloc; false on failure.
bool PageFree(void* region, size_t regionSize);

} // namespace os
