// The return network's option block of the batch jobs: 232 bytes, each
// field at its fixed offset in little-endian order, and the batch job's
// use of it.
#include "SOURCE/tools/ReturnNetOptions.h"

#include "SOURCE/tools/ReturnNet.h"
#include "SOURCE/tools/ReturnNetDlog.h"

#include <cstring>

namespace {

constexpr size_t kTagSize = 32;

void PutI32(std::span<uint8_t> b, size_t at, int32_t v)
{
    const auto u = uint32_t(v);
    for (size_t i = 0; i < 4; ++i)
        b[at + i] = uint8_t(u >> (8 * i));
}

int32_t GetI32(std::span<const uint8_t> b, size_t at)
{
    uint32_t u = 0;
    for (size_t i = 0; i < 4; ++i)
        u |= uint32_t(b[at + i]) << (8 * i);
    return int32_t(u);
}

void PutF32(std::span<uint8_t> b, size_t at, float v)
{
    uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    PutI32(b, at, int32_t(u));
}

float GetF32(std::span<const uint8_t> b, size_t at)
{
    const auto u = uint32_t(GetI32(b, at));
    float v = 0;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

void PutText(std::span<uint8_t> b, size_t at, const char (&text)[kTagSize])
{
    const size_t n = strnlen(text, kTagSize - 1);
    for (size_t i = 0; i < kTagSize; ++i)
        b[at + i] = i < n ? uint8_t(text[i]) : 0;
}

void GetText(std::span<const uint8_t> b, size_t at, char (&text)[kTagSize])
{
    for (size_t i = 0; i < kTagSize; ++i)
        text[i] = char(b[at + i]);
    text[kTagSize - 1] = 0;
}

// The offsets of the block.
enum : size_t {
    kOffsetx = 0,
    kOffsety = 4,
    kWaeFromAbn = 8,
    kWaeFromMeter = 12,
    kWaeFromHau = 16,
    kSupplyMarked = 20,
    kHetExCreateMode = 24,
    kAutoSetLayer = 28,
    kMakeMessPnts = 32,
    kCreatePipes = 36,
    kSupplyTag = 40,
    kReturnTag = 72,
    kSupplyLayer = 104,
    kReturnLayer = 136,
};

} // namespace

int ConRuOptionsToBlock(const ConRuOptions& opt, std::span<uint8_t> block)
{
    if (block.size() != kConRuBlockSize)
        return -1;
    PutF32(block, kOffsetx, opt.Offsetx);
    PutF32(block, kOffsety, opt.Offsety);
    PutI32(block, kWaeFromAbn, opt.WaeFromAbn);
    PutI32(block, kWaeFromMeter, opt.WaeFromMeter);
    PutI32(block, kWaeFromHau, opt.WaeFromHau);
    PutI32(block, kSupplyMarked, opt.SupplyMarked);
    PutI32(block, kHetExCreateMode, opt.HetExCreateMode);
    PutI32(block, kAutoSetLayer, opt.AutoSetLayer);
    PutI32(block, kMakeMessPnts, opt.MakeMessPnts);
    PutI32(block, kCreatePipes, opt.CreatePipes);
    PutText(block, kSupplyTag, opt.SupplyTag);
    PutText(block, kReturnTag, opt.ReturnTag);
    PutText(block, kSupplyLayer, opt.SupplyLayer);
    PutText(block, kReturnLayer, opt.ReturnLayer);
    return 0;
}

int ConRuOptionsFromBlock(std::span<const uint8_t> block, ConRuOptions& opt)
{
    if (block.size() != kConRuBlockSize)
        return -1;
    opt.Offsetx = GetF32(block, kOffsetx);
    opt.Offsety = GetF32(block, kOffsety);
    opt.WaeFromAbn = GetI32(block, kWaeFromAbn);
    opt.WaeFromMeter = GetI32(block, kWaeFromMeter);
    opt.WaeFromHau = GetI32(block, kWaeFromHau);
    opt.SupplyMarked = GetI32(block, kSupplyMarked);
    opt.HetExCreateMode = GetI32(block, kHetExCreateMode);
    opt.AutoSetLayer = GetI32(block, kAutoSetLayer);
    opt.MakeMessPnts = GetI32(block, kMakeMessPnts);
    opt.CreatePipes = GetI32(block, kCreatePipes);
    GetText(block, kSupplyTag, opt.SupplyTag);
    GetText(block, kReturnTag, opt.ReturnTag);
    GetText(block, kSupplyLayer, opt.SupplyLayer);
    GetText(block, kReturnLayer, opt.ReturnLayer);
    return 0;
}

int RunConRuFromBlock(std::span<const uint8_t> block)
{
    if (ConRuOptionsFromBlock(block, gConRuOptions) != 0)
        return -1;
    BuildReturnNetwork();
    return 0;
}

int EditConRuBlock(std::span<uint8_t> block)
{
    const ConRuOptions saved = gConRuOptions;
    if (ConRuOptionsFromBlock(block, gConRuOptions) != 0)
        return -1;
    const int result = RunConruDlog(kSettingsOnlyMode);
    int stored = 0;
    if (result == 1)
        stored = ConRuOptionsToBlock(gConRuOptions, block);
    gConRuOptions = saved;
    return stored != 0 ? -1 : result;
}
