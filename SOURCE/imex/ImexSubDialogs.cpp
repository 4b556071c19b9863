// The sub-dialogs of a configuration's options dialog on their blocks in
// the configuration record.
#include "SOURCE/imex/ImexSubDialogs.h"

#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/netfiles/ReorgFreeEnds.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "SOURCE/tools/AssignBlock.h"
#include "SOURCE/tools/AssignDlog.h"
#include "SOURCE/tools/AssignTypes.h"
#include "SOURCE/tools/HiPolBlock.h"
#include "SOURCE/tools/HiPolDlog.h"
#include "SOURCE/tools/NetReductBlock.h"
#include "SOURCE/tools/ReturnNetOptions.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

using namespace imexrec;

namespace {

// The reorganisation's block: connect, house ids, connect (callers), a
// gap, the search radius, node creation, the name pattern, layers, zones.
constexpr int kReorgAt = IMEXNET_REORG_AT;
constexpr int kReorgSize = 56;
constexpr int kConnectAt = 0;
constexpr int kHouseIdsAt = 2;
constexpr int kConnect2At = 4;
constexpr int kToleranceAt = 8;
constexpr int kCreateAt = 12;
constexpr int kPrefixAt = 16;
constexpr size_t kPrefixSize = 32;
constexpr int kLayersAt = 48;
constexpr int kZonesAt = 52;

int32_t GetI32(const unsigned char* b, int at)
{
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

void PutI32(unsigned char* b, int at, int32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[at + k] = uint8_t(uint32_t(v) >> (8 * k));
}

bool AllZero(const unsigned char* b, size_t n)
{
    return std::all_of(b, b + n, [](unsigned char c) { return c == 0; });
}

ReorOptions ReadReorg(const unsigned char* b)
{
    ReorOptions o;
    if (AllZero(b, kReorgSize)) {
        // The tool's defaults: a radius of 0.1 and new nodes where none is
        // in reach.
        o.createNodes = 1;
        return o;
    }
    o.connectFreeEnds = GetI16(b, kConnectAt);
    o.houseIds = GetI16(b, kHouseIdsAt);
    o.connectFreeEnds2 = GetI16(b, kConnect2At);
    o.tolerance = GetF32(b, kToleranceAt);
    o.createNodes = GetI32(b, kCreateAt);
    const std::string prefix = GetText(b, kPrefixAt, kPrefixSize);
    std::snprintf(o.prefix, sizeof o.prefix, "%s", prefix.c_str());
    o.layers = GetI32(b, kLayersAt);
    o.zones = GetI32(b, kZonesAt);
    return o;
}

// The fields into the block; the gap keeps what it held.
void WriteReorg(const ReorOptions& o, unsigned char* b)
{
    PutI16(b, kConnectAt, o.connectFreeEnds);
    PutI16(b, kHouseIdsAt, o.houseIds);
    PutI16(b, kConnect2At, o.connectFreeEnds2);
    PutF32(b, kToleranceAt, o.tolerance);
    PutI32(b, kCreateAt, o.createNodes);
    std::memset(b + kPrefixAt, 0, kPrefixSize);
    std::memcpy(b + kPrefixAt, o.prefix, strnlen(o.prefix, kPrefixSize - 1));
    PutI32(b, kLayersAt, o.layers);
    PutI32(b, kZonesAt, o.zones);
}

// The assignment's blocks: the options (32 bytes) and the house options
// (22 bytes).
constexpr int kAssignAt = IMEXNET_ASSIGN_AT;
constexpr int kAssign2At = IMEXNET_ASSIGN2_AT;
constexpr int kHiPolAt = IMEXNET_HIPOL_AT;
constexpr int kNetReductAt = IMEXNET_NETREDUCT_AT;
constexpr int kReturnNetAt = IMEXNET_RETURNNET_AT;

// The assignment dialog in its settings-only mode edits the global options;
// they start from the configuration's blocks (unless these are empty) and
// are the program's own again afterwards.
int RunAssignment(unsigned char* NetDesc)
{
    const std::span<uint8_t> block(NetDesc + kAssignAt, OPTNASSIGN_BLOCK_SIZE);
    const std::span<uint8_t> block2(NetDesc + kAssign2At, OPTNASSIGN2_BLOCK_SIZE);
    const OptnAssign saved = gOptnAssign;
    const OptnAssign2 saved2 = gOptnAssign2;
    if (!AllZero(block.data(), block.size()))
        (void)OptnAssignFromBlock(block, gOptnAssign);
    if (!AllZero(block2.data(), block2.size()))
        (void)OptnAssign2FromBlock(block2, gOptnAssign2);
    CAssignHysToLeiDlog dlg;
    const int ok = dlg.Run(CAssignHysToLeiDlog::SETTINGS_ONLY) == 1;
    if (ok) {
        (void)OptnAssignToBlock(gOptnAssign, block);
        (void)OptnAssign2ToBlock(gOptnAssign2, block2);
    }
    gOptnAssign = saved;
    gOptnAssign2 = saved2;
    ApplyOnPipeTypeMask();
    return ok ? 1 : 0;
}

// The height interpolation's dialog in its settings-only mode, as the
// assignment's.
int RunHiPol(unsigned char* NetDesc)
{
    const std::span<uint8_t> block(NetDesc + kHiPolAt, HIPOL_BLOCK_SIZE);
    const HiPolOptions saved = gHiPolOptions;
    if (!AllZero(block.data(), block.size()))
        (void)HiPolOptionsFromBlock(block, gHiPolOptions);
    CHiPolDlog dlg;
    const int ok = dlg.Run(CHiPolDlog::SETTINGS_ONLY) == 1;
    if (ok)
        (void)HiPolOptionsToBlock(gHiPolOptions, block);
    gHiPolOptions = saved;
    return ok ? 1 : 0;
}

// The return network's dialog on a copy of the block (the current
// settings when it is empty); OK copies it back.
int RunReturnNet(unsigned char* NetDesc)
{
    unsigned char* block = NetDesc + kReturnNetAt;
    std::array<uint8_t, kConRuBlockSize> work{};
    std::memcpy(work.data(), block, work.size());
    if (AllZero(work.data(), work.size()) && ConRuOptionsToBlock(gConRuOptions, work) != 0)
        return 0;
    if (EditConRuBlock(work) != 1)
        return 0;
    std::memcpy(block, work.data(), work.size());
    return 1;
}

int RunReorg(unsigned char* NetDesc)
{
    unsigned char* block = NetDesc + kReorgAt;
    ReorOptions options = ReadReorg(block);
    if (RunReorgOptionsDlg(&options) != 0)
        return 0;
    WriteReorg(options, block);
    return 1;
}

} // namespace

int RunImexSubDialog(int Id, unsigned char* NetDesc)
{
    if (!NetDesc)
        return -1;
    if (Id == IMEX_REORG_BUTTON)
        return RunReorg(NetDesc);
    if (Id == IMEX_ASSIGN_BUTTON)
        return RunAssignment(NetDesc);
    if (Id == IMEX_HIPOL_BUTTON)
        return RunHiPol(NetDesc);
    if (Id == IMEX_RETURNNET_BUTTON)
        return RunReturnNet(NetDesc);
    if (Id == IMEX_NETREDUCT_BUTTON)
        return EditNetReductBlock(NetReductBlock(NetDesc + kNetReductAt, NETREDUCT_BLOCK_SIZE));
    return -1;
}
