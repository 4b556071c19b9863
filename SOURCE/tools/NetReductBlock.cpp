// The 76-byte block of the network-reduction options and its two users,
// the batch run and the job editor.
#include "SOURCE/tools/NetReductBlock.h"

#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/tools/KniOptimizerDlog.h"
#include "SOURCE/tools/NetReductRun.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Offsets of the fields in the block.
enum : size_t {
    kMaxDist = 0,
    kMaxAngle = 4,
    kOptimizeKNI = 8,
    kOptimizeNODE = 12,
    kInsertKNI = 16,
    kReductNoPara = 20,
    kDeleteDeadEnds = 22,
    kDeadEndsLimit = 24,
    kReductVL = 28,
    kReductHA = 30,
    kReductConnected = 32,
    kConnectedMaxDist = 36,
    kUseNodeSelection = 40,
    kStrFldMatchName = 42,
    kIgnoreParmsBelowDist = 56,
    kMoveConsToOtherNode = 60,
    kDontMindParallels = 62,
    kRemoveElementsOnDeadEndPipes = 64,
};
constexpr size_t kNameLen = sizeof NetReductOptions{}.StrFldMatchName;

uint32_t GetU32(ConstNetReductBlock b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
int16_t GetI16(ConstNetReductBlock b, size_t at)
{
    return int16_t(uint16_t(b[at] | b[at + 1] << 8));
}
int32_t GetI32(ConstNetReductBlock b, size_t at)
{
    return int32_t(GetU32(b, at));
}
float GetF32(ConstNetReductBlock b, size_t at)
{
    return std::bit_cast<float>(GetU32(b, at));
}

void PutU32(NetReductBlock b, size_t at, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}
void PutI16(NetReductBlock b, size_t at, int16_t v)
{
    b[at] = uint8_t(uint16_t(v));
    b[at + 1] = uint8_t(uint16_t(v) >> 8);
}
void PutI32(NetReductBlock b, size_t at, int32_t v)
{
    PutU32(b, at, uint32_t(v));
}
void PutF32(NetReductBlock b, size_t at, float v)
{
    PutU32(b, at, std::bit_cast<uint32_t>(v));
}

} // namespace

NetReductOptions ReadNetReductBlock(ConstNetReductBlock b)
{
    NetReductOptions o;
    o.MaxDist = GetF32(b, kMaxDist);
    o.MaxAngle = GetF32(b, kMaxAngle);
    o.OptimizeKNI = GetI32(b, kOptimizeKNI);
    o.OptimizeNODE = GetI32(b, kOptimizeNODE);
    o.InsertKNI = GetI32(b, kInsertKNI);
    o.ReductNoPara = GetI16(b, kReductNoPara);
    o.DeleteDeadEnds = GetI16(b, kDeleteDeadEnds);
    o.DeadEndsLimit = GetF32(b, kDeadEndsLimit);
    o.ReductVL = GetI16(b, kReductVL);
    o.ReductHA = GetI16(b, kReductHA);
    o.ReductConnected = GetI16(b, kReductConnected);
    o.ConnectedMaxDist = GetF32(b, kConnectedMaxDist);
    o.UseNodeSelection = GetI16(b, kUseNodeSelection);
    std::memcpy(o.StrFldMatchName, &b[kStrFldMatchName], kNameLen);
    o.StrFldMatchName[kNameLen - 1] = '\0';
    o.IgnoreParmsBelowDist = GetF32(b, kIgnoreParmsBelowDist);
    o.MoveConsToOtherNode = GetI16(b, kMoveConsToOtherNode);
    o.DontMindParallels = GetI16(b, kDontMindParallels);
    o.RemoveElementsOnDeadEndPipes = GetI16(b, kRemoveElementsOnDeadEndPipes);
    return o;
}

void WriteNetReductBlock(const NetReductOptions& o, NetReductBlock b)
{
    PutF32(b, kMaxDist, o.MaxDist);
    PutF32(b, kMaxAngle, o.MaxAngle);
    PutI32(b, kOptimizeKNI, o.OptimizeKNI);
    PutI32(b, kOptimizeNODE, o.OptimizeNODE);
    PutI32(b, kInsertKNI, o.InsertKNI);
    PutI16(b, kReductNoPara, o.ReductNoPara);
    PutI16(b, kDeleteDeadEnds, o.DeleteDeadEnds);
    PutF32(b, kDeadEndsLimit, o.DeadEndsLimit);
    PutI16(b, kReductVL, o.ReductVL);
    PutI16(b, kReductHA, o.ReductHA);
    PutI16(b, kReductConnected, o.ReductConnected);
    PutF32(b, kConnectedMaxDist, o.ConnectedMaxDist);
    PutI16(b, kUseNodeSelection, o.UseNodeSelection);
    // The name up to its end, zero-filled behind it and always terminated.
    const size_t len = strnlen(o.StrFldMatchName, kNameLen - 1);
    std::fill_n(&b[kStrFldMatchName], kNameLen, uint8_t(0));
    std::memcpy(&b[kStrFldMatchName], o.StrFldMatchName, len);
    PutF32(b, kIgnoreParmsBelowDist, o.IgnoreParmsBelowDist);
    PutI16(b, kMoveConsToOtherNode, o.MoveConsToOtherNode);
    PutI16(b, kDontMindParallels, o.DontMindParallels);
    PutI16(b, kRemoveElementsOnDeadEndPipes, o.RemoveElementsOnDeadEndPipes);
}

int IsEmptyNetReductBlock(ConstNetReductBlock b)
{
    return std::all_of(b.begin(), b.end(), [](uint8_t c) { return c == 0; }) ? 1 : 0;
}

int RunNetReductionFromBlock(ConstNetReductBlock block)
{
    gNetReductOptions = ReadNetReductBlock(block);
    return RunNetReduction();
}

int EditNetReductBlock(NetReductBlock block)
{
    const NetReductOptions saved = gNetReductOptions;
    if (!IsEmptyNetReductBlock(block))
        gNetReductOptions = ReadNetReductBlock(block);
    gDlgData.Result = 0;
    RunDlogByNo(CKniOptimizerDialog::RES_ID, NETREDUCT_SETTINGS_ONLY);
    const int ok = gDlgData.Result == 1 ? 1 : 0;
    if (ok)
        WriteNetReductBlock(gNetReductOptions, block);
    gNetReductOptions = saved;
    return ok;
}
