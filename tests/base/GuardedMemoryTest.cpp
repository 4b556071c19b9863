// Guarded blocks: sizes, magic words, planted under- and overwrites found
// on free, reallocation, heap blocks and the array templates.
#include "SOURCE/base/AllocArr.h"
#include "SOURCE/base/GuardedMemory.h"
#include "platform/os/VirtualMemory.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

using zlxtest::BaseFixture;

class GuardedMemory : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
    }
};

uint32_t Magic(const void* block)
{
    uint32_t m;
    std::memcpy(&m, block, 4);
    return m;
}

TEST_F(GuardedMemory, PageBlocksTakeWholePages)
{
    void* data = nullptr;
    void* handle = nullptr;
    const int64_t before = gFarAllocBytes;
    ASSERT_NE(FarAlloc(data, handle, 0), nullptr);
    const int64_t page = static_cast<int64_t>(os::PageSize());
    EXPECT_EQ(FarArrSize(handle), page - 28);
    EXPECT_EQ(static_cast<char*>(data) - static_cast<char*>(handle), 16);
    EXPECT_EQ(Magic(handle), 0x02CEE9D7u);
    EXPECT_EQ(gFarAllocBytes - before, page);
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int64_t i = 0; i < FarArrSize(handle); ++i)
        ASSERT_EQ(bytes[i], 0);
    EXPECT_EQ(CheckFarBlock(data), page);
    FarFree(data, handle);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(gFarAllocBytes.load(), before);
}

TEST_F(GuardedMemory, FreedMagicAndPlantedDamage)
{
    // A heap block stays readable after its check, so the freed magic can be seen.
    void* p = nullptr;
    ASSERT_NE(_fTryAllocGuarded(&p, 40), nullptr);
    static_cast<char*>(p)[-1] = 0;
    static_cast<char*>(p)[40] = 0; // first byte of the end guard
    char* check = static_cast<char*>(p);
    EXPECT_EQ(CheckFarGuards(check, 1), 40 + 28);
    EXPECT_EQ(Magic(check), 0x02D09792u);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("Memory Underwrite"), std::string::npos);
    EXPECT_NE(trace.find("Memory Overwrite"), std::string::npos);
    char* again = static_cast<char*>(p);
    EXPECT_EQ(CheckFarGuards(again, 0), -1);
    EXPECT_NE(TraceText().find("Freeing already freed Pointer, Huiiiii"), std::string::npos);
    void* block = check;
    _fTryFree(block);
}

TEST_F(GuardedMemory, WriteIntoTheLastTenBytesIsAnOverwrite)
{
    void* data = nullptr;
    void* handle = nullptr;
    ASSERT_NE(FarAlloc(data, handle, 100), nullptr);
    static_cast<char*>(data)[FarArrSize(handle) + 5] = 1; // inside the end guard
    static_cast<char*>(data)[FarArrSize(handle) - 1] = 1; // last data byte: not detected
    FarFree(data, handle);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("Memory Overwrite"), std::string::npos);
    EXPECT_EQ(trace.find("Memory Underwrite"), std::string::npos);
}

TEST_F(GuardedMemory, ReallocationKeepsDataAndZeroesTheRest)
{
    void* data = nullptr;
    void* handle = nullptr;
    ASSERT_NE(FarAlloc(data, handle, 10), nullptr);
    std::memcpy(data, "0123456789", 10);
    const int64_t bigger = 3 * static_cast<int64_t>(os::PageSize());
    ASSERT_NE(FarReAlloc(data, handle, bigger), nullptr);
    EXPECT_EQ(std::memcmp(data, "0123456789", 10), 0);
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int64_t i = 10; i < FarArrSize(handle); ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    void* copy = nullptr;
    void* copyHandle = nullptr;
    ASSERT_NE(FarDuplicate(data, handle, copy, copyHandle), nullptr);
    EXPECT_EQ(std::memcmp(copy, "0123456789", 10), 0);
    FarFree(copy, copyHandle);
    FarFree(data, handle);
    EXPECT_EQ(TraceText().find("Memory "), std::string::npos);
}

TEST_F(GuardedMemory, HeapBlocksAreCountedAndGrowZeroed)
{
    const int64_t before = gMallocBytes;
    void* p = _fTryAlloc(100);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(gMallocBytes - before, 100);
    std::memset(p, 0x55, 100);
    ASSERT_EQ(_fTryRealloc(p, 300), 0);
    EXPECT_EQ(static_cast<unsigned char*>(p)[99], 0x55);
    EXPECT_EQ(static_cast<unsigned char*>(p)[299], 0);
    EXPECT_EQ(gMallocBytes - before, 300);
    _fTryFree(p);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(gMallocBytes.load(), before);

    void* g = nullptr;
    ASSERT_NE(_fTryAllocGuarded(&g, 16), nullptr);
    std::memset(g, 0x11, 16);
    ASSERT_EQ(_fTryReallocGuarded(g, 64), 0);
    EXPECT_EQ(static_cast<unsigned char*>(g)[15], 0x11);
    EXPECT_EQ(static_cast<unsigned char*>(g)[20], 0); // the old end guard became zeroed data
    _fTryFreeGuarded(g);
    EXPECT_EQ(g, nullptr);
    EXPECT_EQ(gMallocBytes.load(), before);
    EXPECT_EQ(TraceText().find("Memory "), std::string::npos);
}

// Worker threads allocate and free blocks of both families at once: no
// update of the byte counters is lost.
TEST_F(GuardedMemory, CountersStayExactUnderThreads)
{
    const int64_t farBefore = gFarAllocBytes;
    const int64_t heapBefore = gMallocBytes;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([] {
            for (int i = 0; i < 300; ++i) {
                void* data = nullptr;
                void* handle = nullptr;
                void* p = _fTryAlloc(64 + i);
                FarAlloc(data, handle, 100);
                _fTryRealloc(p, 200);
                FarFree(data, handle);
                _fTryFree(p);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(gFarAllocBytes.load(), farBefore);
    EXPECT_EQ(gMallocBytes.load(), heapBefore);
}

TEST_F(GuardedMemory, ArrayTemplatesCheckIndices)
{
    CAllocArr<int32_t> arr("KnoResults");
    ASSERT_EQ(arr.Alloc(3), 0);
    arr[2] = 7;
    EXPECT_EQ(arr[2], 7);
    int32_t& dummy = arr[arr.mCount];
    EXPECT_EQ(dummy, 0);
    dummy = 99; // harmless
    EXPECT_EQ(&arr[-1], &dummy);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("i < mCount"), std::string::npos);
    EXPECT_NE(trace.find("i >= 0"), std::string::npos);
    EXPECT_NE(trace.find("KnoResults"), std::string::npos);

    CArrGw list;
    for (int32_t v : {5, 6, 7, 8, 9, 10})
        list.Add(v);
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.Get(5), 10);
    EXPECT_EQ(list.Get(6), 0);
    EXPECT_EQ(list.Get(7), 5);
    EXPECT_NE(TraceText().find("ndx <= Count()"), std::string::npos);
    list.Set(2, 0);
    EXPECT_EQ(list.Count(), 2);
}

} // namespace
