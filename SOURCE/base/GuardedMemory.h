// Guarded memory blocks for the large arrays: every block carries a magic
// word, its length and ten guard bytes before and after the data, so that a
// write past either end is found when the block is checked or freed, and a
// freed or foreign block is told from a live one. Two families share the
// layout: whole pages from the system (a data pointer and a block handle)
// and blocks from the C heap. Allocations are zeroed, logged at trace level
// 2 and counted; a failure is reported as out of memory and returned.
//
// Block layout: magic (4 bytes), length L of the whole block (4), front
// guard (8 x 0xA7), data (L - 28), end guard (12 x 0xA7). Callers see the
// data pointer, 16 bytes into the block, so that the data is aligned for
// every element type the arrays hold.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kGuardMagicAlive = 0x02CEE9D7; // 47114711
inline constexpr uint32_t kGuardMagicFreed = 0x02D09792; // 47224722
inline constexpr int32_t kGuardOverhead = 28;
inline constexpr int32_t kGuardDataOffset = 16;
inline constexpr int32_t kGuardFront = 8;
inline constexpr int32_t kGuardEnd = 12;
inline constexpr unsigned char kGuardByte = 0xA7;

// Bytes held by live page blocks and by live heap blocks of this unit.
// Worker threads allocate and free too, so the counters are atomic.
extern std::atomic<int64_t> gFarAllocBytes;
extern std::atomic<int64_t> gMallocBytes;

// Page blocks. The data and handle refs are the owner's only record of a
// block; both are null while nothing is allocated.
void* FarAlloc(void*& data, void*& handle, int64_t size);
void* FarReAlloc(void*& data, void*& handle, int64_t newSize);
void FarFree(void*& data, void*& handle);
void* FarDuplicate(void*& srcData, void*& srcHandle, void*& dstData, void*& dstHandle);
// Usable data size of a block: its page-rounded length minus 28.
int64_t FarArrSize(const void* handle);

// Checks the block whose data `p` points to (p moves to the block start);
// when freeing, marks it freed and clears its data. Gives L, or -1 for a
// block that is not alive.
int32_t CheckFarGuards(char*& p, int freeing);
int32_t CheckFarBlock(const void* data);
// Writes magic, length and both guards at block start `p` and moves p to the data.
void SetFarGuards(char*& p, int32_t length);

// Heap blocks.
void* _fTryAlloc(size_t size);
int _fTryRealloc(void*& p, size_t size);
void _fTryFree(void*& p);
void* _fTryAllocGuarded(void** p, size_t size);
int _fTryReallocGuarded(void*& p, size_t size);
void _fTryFreeGuarded(void*& p);
