// The option blocks of the assignment that batch jobs keep.
#include "SOURCE/tools/AssignBlock.h"

#include "SOURCE/conflists/RecordFields.h"
#include "SOURCE/tools/AssignRun.h"
#include "SOURCE/tools/AssignTypes.h"

namespace {

// Offsets in the block of gOptnAssign.
enum : size_t {
    kMaxHysPipesOffset = 0,
    kMinNodeCreateOff = 4,
    kDoHysPipex = 8,
    kAssignOnStr = 12,
    kAssignNodeToStr = 16,
    kAssignHAStr = 20,
    kSortKniPoints = 24,
    kCreateHouses = 28,
};

// Offsets in the block of gOptnAssign2 (12 .. 15 unused).
enum : size_t {
    kConnectHouseToHouse = 0,
    kInterConnectHKno = 4,
    kMultipleHAConnect = 6,
    kMaxHKnoCreateOff = 8,
    kEnableConnectHAToHA = 16,
    kAcceptParallelPipes = 18,
    kTranferHAKnos = 20,
};

} // namespace

int OptnAssignFromBlock(std::span<const uint8_t> block, OptnAssign& o)
{
    if (block.size() != OPTNASSIGN_BLOCK_SIZE)
        return -1;
    const uint8_t* b = block.data();
    o.MaxHysPipesOffset = recfld::Get<float>(b, kMaxHysPipesOffset);
    o.MinNodeCreateOff = recfld::Get<float>(b, kMinNodeCreateOff);
    o.DoHysPipex = recfld::Get<int32_t>(b, kDoHysPipex);
    o.AssignOnStr = recfld::Get<int32_t>(b, kAssignOnStr);
    o.AssignNodeToStr = recfld::Get<int32_t>(b, kAssignNodeToStr);
    o.AssignHAStr = recfld::Get<int32_t>(b, kAssignHAStr);
    o.SortKniPoints = recfld::Get<int32_t>(b, kSortKniPoints);
    o.CreateHouses = recfld::Get<int32_t>(b, kCreateHouses);
    return 0;
}

int OptnAssign2FromBlock(std::span<const uint8_t> block, OptnAssign2& o)
{
    if (block.size() != OPTNASSIGN2_BLOCK_SIZE)
        return -1;
    const uint8_t* b = block.data();
    o.ConnectHouseToHouse = recfld::Get<int32_t>(b, kConnectHouseToHouse);
    o.InterConnectHKno = recfld::Get<int16_t>(b, kInterConnectHKno);
    o.MultipleHAConnect = recfld::Get<int16_t>(b, kMultipleHAConnect);
    o.MaxHKnoCreateOff = recfld::Get<float>(b, kMaxHKnoCreateOff);
    o.EnableConnectHAToHA = recfld::Get<int16_t>(b, kEnableConnectHAToHA);
    o.AcceptParallelPipes = recfld::Get<int16_t>(b, kAcceptParallelPipes);
    o.TranferHAKnos = recfld::Get<int16_t>(b, kTranferHAKnos);
    return 0;
}

int OptnAssignToBlock(const OptnAssign& o, std::span<uint8_t> block)
{
    if (block.size() != OPTNASSIGN_BLOCK_SIZE)
        return -1;
    uint8_t* b = block.data();
    recfld::Set(b, kMaxHysPipesOffset, o.MaxHysPipesOffset);
    recfld::Set(b, kMinNodeCreateOff, o.MinNodeCreateOff);
    recfld::Set(b, kDoHysPipex, o.DoHysPipex);
    recfld::Set(b, kAssignOnStr, o.AssignOnStr);
    recfld::Set(b, kAssignNodeToStr, o.AssignNodeToStr);
    recfld::Set(b, kAssignHAStr, o.AssignHAStr);
    recfld::Set(b, kSortKniPoints, o.SortKniPoints);
    recfld::Set(b, kCreateHouses, o.CreateHouses);
    return 0;
}

int OptnAssign2ToBlock(const OptnAssign2& o, std::span<uint8_t> block)
{
    if (block.size() != OPTNASSIGN2_BLOCK_SIZE)
        return -1;
    uint8_t* b = block.data();
    recfld::Set(b, kConnectHouseToHouse, o.ConnectHouseToHouse);
    recfld::Set(b, kInterConnectHKno, o.InterConnectHKno);
    recfld::Set(b, kMultipleHAConnect, o.MultipleHAConnect);
    recfld::Set(b, kMaxHKnoCreateOff, o.MaxHKnoCreateOff);
    recfld::Set(b, kEnableConnectHAToHA, o.EnableConnectHAToHA);
    recfld::Set(b, kAcceptParallelPipes, o.AcceptParallelPipes);
    recfld::Set(b, kTranferHAKnos, o.TranferHAKnos);
    return 0;
}

int RunAssignmentFromBlocks(std::span<const uint8_t> block, std::span<const uint8_t> block2)
{
    OptnAssign options;
    OptnAssign2 options2;
    if (OptnAssignFromBlock(block, options) != 0 || OptnAssign2FromBlock(block2, options2) != 0)
        return -1;
    gOptnAssign = options;
    gOptnAssign2 = options2;
    ApplyOnPipeTypeMask();
    return RunAssignment(0);
}
