// The option blocks of the assignment that batch jobs keep: every field at
// its offset, a round trip that gives the same bytes, the unused bytes of
// the second block carried along, and blocks of another size refused.
#include "SOURCE/conflists/RecordFields.h"
#include "SOURCE/tools/AssignBlock.h"

#include <gtest/gtest.h>

#include <array>

namespace {

OptnAssign Sample()
{
    OptnAssign o;
    o.MaxHysPipesOffset = 2.5f;
    o.MinNodeCreateOff = -0.75f;
    o.DoHysPipex = int32_t(0x80000005u);
    o.AssignOnStr = 0;
    o.AssignNodeToStr = 2;
    o.AssignHAStr = -1;
    o.SortKniPoints = 1;
    o.CreateHouses = 2147483647;
    return o;
}

OptnAssign2 Sample2()
{
    OptnAssign2 o;
    o.ConnectHouseToHouse = -2147483647 - 1;
    o.InterConnectHKno = 1;
    o.MultipleHAConnect = -32768;
    o.MaxHKnoCreateOff = 1e-7f;
    o.EnableConnectHAToHA = 32767;
    o.AcceptParallelPipes = 1;
    o.TranferHAKnos = 7;
    return o;
}

TEST(AssignBlock, FieldsLieAtTheirOffsets)
{
    std::array<uint8_t, OPTNASSIGN_BLOCK_SIZE> b{};
    ASSERT_EQ(0, OptnAssignToBlock(Sample(), b));
    EXPECT_EQ(2.5f, recfld::Get<float>(b.data(), 0));
    EXPECT_EQ(-0.75f, recfld::Get<float>(b.data(), 4));
    EXPECT_EQ(int32_t(0x80000005u), recfld::Get<int32_t>(b.data(), 8));
    const int32_t ints[] = {0, 2, -1, 1, 2147483647};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(ints[i], recfld::Get<int32_t>(b.data(), 12 + 4 * i)) << i;

    std::array<uint8_t, OPTNASSIGN2_BLOCK_SIZE> c{};
    ASSERT_EQ(0, OptnAssign2ToBlock(Sample2(), c));
    EXPECT_EQ(-2147483647 - 1, recfld::Get<int32_t>(c.data(), 0));
    EXPECT_EQ(1, recfld::Get<int16_t>(c.data(), 4));
    EXPECT_EQ(-32768, recfld::Get<int16_t>(c.data(), 6));
    EXPECT_EQ(1e-7f, recfld::Get<float>(c.data(), 8));
    EXPECT_EQ(32767, recfld::Get<int16_t>(c.data(), 16));
    EXPECT_EQ(1, recfld::Get<int16_t>(c.data(), 18));
    EXPECT_EQ(7, recfld::Get<int16_t>(c.data(), 20));
}

TEST(AssignBlock, RoundTripKeepsEveryFieldAndTheUnusedBytes)
{
    std::array<uint8_t, OPTNASSIGN_BLOCK_SIZE> b{};
    ASSERT_EQ(0, OptnAssignToBlock(Sample(), b));
    OptnAssign back;
    ASSERT_EQ(0, OptnAssignFromBlock(b, back));
    const OptnAssign want = Sample();
    EXPECT_EQ(want.MaxHysPipesOffset, back.MaxHysPipesOffset);
    EXPECT_EQ(want.MinNodeCreateOff, back.MinNodeCreateOff);
    EXPECT_EQ(want.DoHysPipex, back.DoHysPipex);
    EXPECT_EQ(want.AssignOnStr, back.AssignOnStr);
    EXPECT_EQ(want.AssignNodeToStr, back.AssignNodeToStr);
    EXPECT_EQ(want.AssignHAStr, back.AssignHAStr);
    EXPECT_EQ(want.SortKniPoints, back.SortKniPoints);
    EXPECT_EQ(want.CreateHouses, back.CreateHouses);
    std::array<uint8_t, OPTNASSIGN_BLOCK_SIZE> again{};
    ASSERT_EQ(0, OptnAssignToBlock(back, again));
    EXPECT_EQ(b, again);

    std::array<uint8_t, OPTNASSIGN2_BLOCK_SIZE> c{};
    for (size_t i = 12; i < 16; ++i)
        c[i] = uint8_t(0xA0 + i);
    ASSERT_EQ(0, OptnAssign2ToBlock(Sample2(), c));
    OptnAssign2 back2;
    ASSERT_EQ(0, OptnAssign2FromBlock(c, back2));
    const OptnAssign2 want2 = Sample2();
    EXPECT_EQ(want2.ConnectHouseToHouse, back2.ConnectHouseToHouse);
    EXPECT_EQ(want2.InterConnectHKno, back2.InterConnectHKno);
    EXPECT_EQ(want2.MultipleHAConnect, back2.MultipleHAConnect);
    EXPECT_EQ(want2.MaxHKnoCreateOff, back2.MaxHKnoCreateOff);
    EXPECT_EQ(want2.EnableConnectHAToHA, back2.EnableConnectHAToHA);
    EXPECT_EQ(want2.AcceptParallelPipes, back2.AcceptParallelPipes);
    EXPECT_EQ(want2.TranferHAKnos, back2.TranferHAKnos);
    for (size_t i = 12; i < 16; ++i)
        EXPECT_EQ(uint8_t(0xA0 + i), c[i]) << "byte " << i << " belongs to no option and stays";
}

TEST(AssignBlock, BlocksOfAnotherSizeAreRefused)
{
    std::array<uint8_t, 31> shortBlock{};
    std::array<uint8_t, 24> longBlock{};
    OptnAssign o;
    OptnAssign2 o2;
    EXPECT_EQ(-1, OptnAssignFromBlock(shortBlock, o));
    EXPECT_EQ(-1, OptnAssignToBlock(o, shortBlock));
    EXPECT_EQ(-1, OptnAssign2FromBlock(longBlock, o2));
    EXPECT_EQ(-1, OptnAssign2ToBlock(o2, longBlock));
    EXPECT_EQ(-1, RunAssignmentFromBlocks(shortBlock, longBlock)) << "nothing runs";
}

} // namespace
