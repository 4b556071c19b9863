// Guarded blocks from pages (mmap) and from the C heap. Heap blocks carry a
// hidden prefix with their size, so that the byte counter stays exact.
#include "SOURCE/base/GuardedMemory.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "platform/os/VirtualMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

std::atomic<int64_t> gFarAllocBytes{0};
std::atomic<int64_t> gMallocBytes{0};

namespace {

constexpr size_t kHeapPrefix = 16; // keeps the alignment of malloc

uint32_t ReadU32(const char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void WriteU32(char* p, uint32_t v)
{
    std::memcpy(p, &v, 4);
}

size_t HeapSize(const void* p)
{
    size_t size;
    std::memcpy(&size, static_cast<const char*>(p) - kHeapPrefix, sizeof size);
    return size;
}

char* SizeText(int64_t bytes, char* buf, size_t size)
{
    return FormatIntGrouped(static_cast<int32_t>(std::min<int64_t>(bytes, INT32_MAX)), buf, size);
}

// A new page block for `size` data bytes with its guards written for the
// whole region; gives the block start, or null on failure.
char* NewPageBlock(int64_t size)
{
    if (size < 1)
        size = 1;
    if (size > std::numeric_limits<int32_t>::max() - kGuardOverhead - static_cast<int64_t>(os::PageSize()))
        return nullptr;
    size_t region = 0;
    char* block = static_cast<char*>(os::PageAlloc(static_cast<size_t>(size + kGuardOverhead), region));
    if (!block)
        return nullptr;
    gFarAllocBytes += static_cast<int64_t>(region);
    char* p = block;
    SetFarGuards(p, static_cast<int32_t>(region));
    return block;
}

} // namespace

void SetFarGuards(char*& p, int32_t length)
{
    WriteU32(p, kGuardMagicAlive);
    WriteU32(p + 4, static_cast<uint32_t>(length));
    std::memset(p + 8, kGuardByte, kGuardFront);
    std::memset(p + length - kGuardEnd, kGuardByte, kGuardEnd);
    p += kGuardDataOffset;
}

int32_t CheckFarGuards(char*& p, int freeing)
{
    p -= kGuardDataOffset;
    const uint32_t magic = ReadU32(p);
    if (magic == kGuardMagicFreed) {
        AssertFailed("Freeing already freed Pointer, Huiiiii", __FILE__, __LINE__);
        return -1;
    }
    if (magic != kGuardMagicAlive) {
        AssertFailed("Illegal delete/free called", __FILE__, __LINE__);
        return -1;
    }
    const int32_t length = static_cast<int32_t>(ReadU32(p + 4));
    if (freeing)
        WriteU32(p, kGuardMagicFreed);
    for (int i = 0; i < kGuardFront; ++i)
        if (static_cast<unsigned char>(p[8 + i]) != kGuardByte) {
            AssertFailed("Memory Underwrite", __FILE__, __LINE__);
            break;
        }
    if (freeing)
        std::memset(p + kGuardDataOffset, 0, static_cast<size_t>(length - kGuardOverhead));
    for (int i = 1; i <= kGuardEnd; ++i)
        if (static_cast<unsigned char>(p[length - i]) != kGuardByte) {
            AssertFailed("Memory Overwrite", __FILE__, __LINE__);
            break;
        }
    return length;
}

int32_t CheckFarBlock(const void* data)
{
    char* p = static_cast<char*>(const_cast<void*>(data));
    return CheckFarGuards(p, 0);
}

int64_t FarArrSize(const void* handle)
{
    if (!handle)
        return 0;
    return static_cast<int64_t>(ReadU32(static_cast<const char*>(handle) + 4)) - kGuardOverhead;
}

void* FarAlloc(void*& data, void*& handle, int64_t size)
{
    if (handle)
        InternalError("*Handle == NULL", 0, __FILE__, __LINE__);
    if (data)
        InternalError("*ArrPoint == NULL", 0, __FILE__, __LINE__);
    data = nullptr;
    TraceMsg(2, "Trying to Allocate %6lld Bytes to Array %p;\n", static_cast<long long>(size),
             static_cast<void*>(&data));
    TraceMsg(2, "VirtualAlloc(()\n");
    char* block = NewPageBlock(size);
    if (!block) {
        char buf[32];
        TraceMsg(0, "### VirtualAlloc Failed to Allocate %s Bytes to %p Handle %p;\n",
                 SizeText(size, buf, sizeof buf), static_cast<void*>(&data), static_cast<void*>(&handle));
        ReportOutOfMemory();
        handle = nullptr;
        return nullptr;
    }
    handle = block;
    data = block + kGuardDataOffset;
    TraceMsg(2, "Allocation Sucessfull: Handle %p\n", handle);
    return data;
}

void* FarReAlloc(void*& data, void*& handle, int64_t newSize)
{
    TraceMsg(2, "Trying to ReAllocate %6lld Bytes to Array %p;\n", static_cast<long long>(newSize),
             static_cast<void*>(&data));
    if (data)
        CheckFarBlock(data);
    if (!handle) {
        AssertFailed("*Handle != NULL", __FILE__, __LINE__);
        return nullptr;
    }
    TraceMsg(2, "VirtualAlloc(()\n");
    char* block = NewPageBlock(newSize);
    if (!block) {
        char buf[32];
        TraceMsg(0, "### VirtualAlloc Failed to ReAllocate %s Bytes to %p Handle %p;\n",
                 SizeText(newSize, buf, sizeof buf), static_cast<void*>(&data), static_cast<void*>(&handle));
        ReportOutOfMemory();
        return nullptr;
    }
    const int64_t keep = std::min(FarArrSize(handle), FarArrSize(block));
    std::memcpy(block + kGuardDataOffset, static_cast<char*>(handle) + kGuardDataOffset, static_cast<size_t>(keep));
    void* oldData = static_cast<char*>(handle) + kGuardDataOffset;
    FarFree(oldData, handle);
    handle = block;
    data = block + kGuardDataOffset;
    TraceMsg(2, "ReAllocation Sucessfull: Handle %p\n", handle);
    return data;
}

void FarFree(void*& data, void*& handle)
{
    if (!data) {
        if (handle)
            AssertFailed("*Handle == NULL", __FILE__, __LINE__);
        return;
    }
    if (!handle) {
        AssertFailed("*Handle != NULL", __FILE__, __LINE__);
        return;
    }
    TraceMsg(2, "Trying to Free: Handle %p Array %p;\n", handle, data);
    // The pages go back to the system whole, so only the guards are
    // checked: clearing data that is unmapped next only costs time.
    char* p = static_cast<char*>(data);
    const int32_t length = CheckFarGuards(p, 0);
    if (length > 0) {
        gFarAllocBytes -= length;
        if (!os::PageFree(handle, static_cast<size_t>(length)))
            InternalError("Unable to Free Handle", 0, __FILE__, __LINE__);
    }
    data = nullptr;
    handle = nullptr;
}

void* FarDuplicate(void*& srcData, void*& srcHandle, void*& dstData, void*& dstHandle)
{
    TraceMsg(1, "FarDuplicate Entry with %p, %p, %p, %p\n", static_cast<void*>(&srcData),
             static_cast<void*>(&srcHandle), static_cast<void*>(&dstData), static_cast<void*>(&dstHandle));
    if (!srcHandle)
        return nullptr;
    const int64_t size = FarArrSize(srcHandle);
    TraceMsg(1, "FarDuplicate Allocating %lld Bytes\n", static_cast<long long>(size));
    if (!FarAlloc(dstData, dstHandle, size))
        return nullptr;
    TraceMsg(1, "Allocated to %p, %p\n", dstData, dstHandle);
    const char* from = srcData ? static_cast<const char*>(srcData)
                               : static_cast<const char*>(srcHandle) + kGuardDataOffset;
    std::memcpy(dstData, from, static_cast<size_t>(size));
    return dstData;
}

void* _fTryAlloc(size_t size)
{
    char* raw = static_cast<char*>(std::calloc(1, size + kHeapPrefix));
    if (!raw) {
        char buf[32];
        if (size > 0) {
            TraceMsg(0, "### _fmalloc Failed to Allocate %s Bytes;\n",
                     SizeText(static_cast<int64_t>(size), buf, sizeof buf));
            ReportOutOfMemory();
        }
        return nullptr;
    }
    std::memcpy(raw, &size, sizeof size);
    gMallocBytes += static_cast<int64_t>(size);
    return raw + kHeapPrefix;
}

int _fTryRealloc(void*& p, size_t size)
{
    if (!p) {
        p = _fTryAlloc(size);
        return p ? 0 : -1;
    }
    const size_t old = HeapSize(p);
    char* raw = static_cast<char*>(std::realloc(static_cast<char*>(p) - kHeapPrefix, size + kHeapPrefix));
    if (!raw) {
        char buf[32];
        TraceMsg(0, "### _frealloc Failed to ReAllocate %s Bytes to %p;\n",
                 SizeText(static_cast<int64_t>(size), buf, sizeof buf), p);
        ReportOutOfMemory();
        return -1;
    }
    if (size > old)
        std::memset(raw + kHeapPrefix + old, 0, size - old);
    std::memcpy(raw, &size, sizeof size);
    gMallocBytes += static_cast<int64_t>(size) - static_cast<int64_t>(old);
    p = raw + kHeapPrefix;
    return 0;
}

void _fTryFree(void*& p)
{
    if (!p)
        return;
    gMallocBytes -= static_cast<int64_t>(HeapSize(p));
    std::free(static_cast<char*>(p) - kHeapPrefix);
    p = nullptr;
}

void* _fTryAllocGuarded(void** p, size_t size)
{
    char* block = static_cast<char*>(_fTryAlloc(size + kGuardOverhead));
    if (block)
        SetFarGuards(block, static_cast<int32_t>(size + kGuardOverhead));
    if (p)
        *p = block;
    return block;
}

int _fTryReallocGuarded(void*& p, size_t size)
{
    char* start = static_cast<char*>(p);
    const int32_t oldLength = CheckFarGuards(start, 0);
    if (oldLength < 0)
        return -1;
    void* block = start;
    if (_fTryRealloc(block, size + kGuardOverhead) != 0)
        return -1;
    char* q = static_cast<char*>(block);
    const int32_t newLength = static_cast<int32_t>(size + kGuardOverhead);
    if (newLength > oldLength) // the old end guard becomes data
        std::memset(q + oldLength - kGuardEnd, 0, kGuardEnd);
    SetFarGuards(q, newLength);
    p = q;
    return 0;
}

void _fTryFreeGuarded(void*& p)
{
    if (!p)
        return;
    char* start = static_cast<char*>(p);
    if (CheckFarGuards(start, 1) >= 0) {
        void* block = start;
        _fTryFree(block);
    }
    p = nullptr;
}
