// The object array: allocation and growth, the size limit, removing the
// last objects, slot access and the statistics line.
#include "tests/base/BaseFixture.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/KyxObjArr.h"

namespace {

class ObjectArray : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
    }
    void TearDown() override
    {
        gApplState.ReadingNetz = 0;
        BaseFixture::TearDown();
    }
    // A pump type (class code 1003) at manager index 3.
    std::unique_ptr<CElementDesc> Desc(uint32_t flags = 0)
    {
        auto d = std::make_unique<CElementDesc>("PUMP", flags, uint16_t(1003), nullptr);
        d->SetDefNames("Pumpe", "PUMPE", "Pumpen");
        d->UpdateNames();
        d->UpdateObjSize();
        return d;
    }
};

TEST_F(ObjectArray, AllocatesFiftySpareSlotsOrTheMinimum)
{
    auto desc = Desc();
    CKyxObjArr arr(desc.get(), 3);
    EXPECT_EQ(arr.Allocate(0, 0), 0);
    EXPECT_EQ(arr.ArrCount(), 50);
    EXPECT_EQ(arr.GetObj(0)->Typ(), 1003); // the dummy
    ASSERT_NE(arr.AddObjects(100), nullptr);
    EXPECT_EQ(arr.Count(), 100);
    EXPECT_EQ(arr.ArrCount(), 200); // 50 + 100 + 50
    EXPECT_EQ(arr.GetObj(100)->ArrNo(), 100);
    EXPECT_EQ(arr.Allocate(1, 10), 0);
    EXPECT_EQ(arr.ArrCount(), 150); // spare slots beyond mCount + 50 are given up
    EXPECT_EQ(arr.GetObj(100)->ArrNo(), 100);
    EXPECT_EQ(arr.Allocate(1, 1000), 0);
    EXPECT_EQ(arr.ArrCount(), 1000);

    CKyxObjArr fresh(desc.get(), 3);
    ASSERT_NE(fresh.AddObjects(100), nullptr);
    EXPECT_EQ(fresh.Allocate(1, 10), 0);
    EXPECT_EQ(fresh.ArrCount(), 150);
}

TEST_F(ObjectArray, GetObjChecksTheRange)
{
    auto desc = Desc();
    CKyxObjArr arr(desc.get(), 3);
    EXPECT_EQ(arr.GetObj(0), nullptr); // not allocated
    EXPECT_NE(TraceText().find("\"mAlloced\""), std::string::npos);
    arr.Allocate(1, 0);
    EXPECT_NE(arr.GetObj(0), nullptr);
    EXPECT_EQ(arr.GetObj(arr.Count() + 1), nullptr);
    EXPECT_NE(TraceText().find("\"i >= 0l && i <= mCount\" (1)"), std::string::npos);
    EXPECT_NE(arr.GetSlot(49), nullptr);
    EXPECT_EQ(arr.GetSlot(50), nullptr);
    EXPECT_NE(TraceText().find("\"i >= 0l && i < mArrCount\" (50 PUMPE)"), std::string::npos);
}

TEST_F(ObjectArray, GrowsByFiftyOneAndKeepsSlotOneWhenEmptied)
{
    auto desc = Desc();
    CKyxObjArr arr(desc.get(), 3);
    auto* first = arr.AddObjects(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(arr.ArrCount(), 51);
    arr.RemoveLast();
    EXPECT_EQ(arr.Count(), 0);
    EXPECT_EQ(arr.ArrCount(), 52); // slot 1 is made again: 1 + 1 + 50
    // Adding one object with mArrCount = mCount + 1 grows by 51.
    ASSERT_NE(arr.AddObjects(51), nullptr);
    EXPECT_EQ(arr.ArrCount(), 52);
    ASSERT_NE(arr.AddObjects(1), nullptr);
    EXPECT_EQ(arr.ArrCount(), 103);

    // Removing the only object leaves slot 1 freshly constructed.
    CKyxObjArr one(desc.get(), 3);
    auto* pump = dynamic_cast<CPumObj*>(one.AddObjects(1));
    ASSERT_NE(pump, nullptr);
    pump->mElemState = 7;
    EXPECT_EQ(pump->Remove(), 0);
    EXPECT_EQ(one.Count(), 0);
    EXPECT_EQ(one.ArrCount(), 52);
    auto* slot1 = dynamic_cast<CPumObj*>(one.GetSlot(1));
    ASSERT_NE(slot1, nullptr);
    EXPECT_EQ(slot1->mElemState, 0u);
}

TEST_F(ObjectArray, ObjectsOfOneBlockAndSingleObjectsShareTheSlots)
{
    auto desc = Desc();
    CKyxObjArr arr(desc.get(), 3);
    arr.mCount = 5;
    ASSERT_EQ(arr.Allocate(1, 0), 0);
    // One allocation for the whole table: the objects lie side by side.
    const auto* base = reinterpret_cast<const char*>(arr.GetSlot(0));
    for (int32_t i = 1; i < arr.ArrCount(); ++i)
        EXPECT_EQ(reinterpret_cast<const char*>(arr.GetSlot(i)) - base, ptrdiff_t(i * sizeof(CPumObj))) << i;

    // A removed object of the block is destroyed in place, the later ones
    // move down a number.
    auto* third = arr.GetObj(3);
    EXPECT_EQ(arr.RemoveObj(2), 0);
    EXPECT_EQ(arr.GetObj(2), third);
    EXPECT_EQ(third->ArrNo(), 2);
    EXPECT_EQ(arr.ArrCount(), 5); // the spare slots went with the removal
    // A single object replaces an object of the block, another one is
    // appended, and one more block holds the objects that growing adds.
    arr.SetSlot(4, std::make_unique<CPumObj>(&arr));
    EXPECT_EQ(arr.GetObj(4)->ArrNo(), 4);
    auto* added = arr.AddObj(std::make_unique<CPumObj>(&arr));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ArrNo(), 5);
    ASSERT_NE(arr.AddObjects(60), nullptr);
    EXPECT_EQ(arr.Count(), 65);
    EXPECT_EQ(arr.GetObj(65)->ArrNo(), 65);
    // The sanitizers see every object destroyed the way it was made.
    arr.Free();
    EXPECT_EQ(arr.ArrCount(), 0);
    ASSERT_NE(arr.AddObjects(2), nullptr);
    EXPECT_EQ(arr.Count(), 2);
}

TEST_F(ObjectArray, RefusesBlocksOfTwoGigabytes)
{
    auto desc = Desc();
    CKyxObjArr arr(desc.get(), 3);
    arr.mObjSize = 42949673; // 50 slots: 2,147,483,650 bytes
    EXPECT_EQ(arr.Allocate(1, 0), -1);
    EXPECT_EQ(arr.ArrCount(), 0);
    EXPECT_NE(TraceText().find("Array too large for 50 PUMPE; Can not handle"), std::string::npos);
    arr.mObjSize = 42949672; // 2,147,483,600 bytes
    EXPECT_EQ(arr.Allocate(1, 0), 0);
    EXPECT_EQ(arr.ArrCount(), 50);
}

TEST_F(ObjectArray, LowMemoryTypesWaitUntilShown)
{
    auto desc = Desc(1);
    CKyxObjArr arr(desc.get(), 3);
    gApplState.ReadingNetz = 1;
    EXPECT_EQ(arr.Allocate(0, 0), 0);
    EXPECT_EQ(arr.ArrCount(), 0);
    EXPECT_EQ(arr.Allocate(1, 0), 0);
    EXPECT_EQ(arr.ArrCount(), 50);
}

TEST_F(ObjectArray, StatisticsLine)
{
    auto desc = Desc();
    CKyxObjArr arr(desc.get(), 3);
    arr.Allocate(1, 2000);
    char line[160];
    int64_t block = -1;
    arr.GetStatistics(line, sizeof line, &block, nullptr, nullptr);
    char expected[160];
    char slots[32];
    char bytes[32];
    FormatIntGrouped(2000, slots, sizeof slots);
    FormatIntGrouped(2000 * arr.Size(), bytes, sizeof bytes);
    std::snprintf(expected, sizeof expected, "%12s|%3d|%12s|%3d|%12s|%12s|%8s|%s\n", slots, int(arr.Size()), bytes,
                  0, "0", "0", "0", "PUMPE");
    EXPECT_STREQ(line, expected);
    EXPECT_EQ(block, 2000 * arr.Size());
    arr.Free();
    EXPECT_EQ(arr.ArrCount(), 0);
}

} // namespace

namespace {

TEST_F(ObjectArray, BendsKeepTheirWholeSlotSizeWithoutReports)
{
    auto desc = std::make_unique<CElementDesc>("CURVEPOINT", 0, uint16_t(1010), nullptr);
    desc->UpdateObjSize();
    CKyxObjArr arr(desc.get(), 10);
    ASSERT_GT(arr.Size(), 0);
    auto* bend = dynamic_cast<CKniObj*>(arr.AddObjects(1));
    ASSERT_NE(bend, nullptr);
    EXPECT_EQ(bend->mObjSize, arr.Size());
    EXPECT_EQ(TraceText().find("Internal Error"), std::string::npos);
}

} // namespace
