// Page-granular memory through mmap and munmap.
#include "platform/os/VirtualMemory.h"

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

bool PageFree(void* region, size_t regionSize)
{
    return munmap(region, regionSize) == 0;
}

} // namespace os
