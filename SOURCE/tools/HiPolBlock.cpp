// The 72-byte block of the height-interpolation options.
#include "SOURCE/tools/HiPolBlock.h"

#include "SOURCE/conflists/RecordFields.h"

namespace {

// Offsets of the fields in the block.
enum : size_t {
    kObsoletTol1 = 0,
    kTol2 = 4,
    kMaxDist = 8,
    kSuKno = 12,
    kDateiart = 16,
    kRechenart = 20,
    kDeltaxy = 24,
    kTargetTyp = 28,
    kSourceTyp = 32,
    kKeepExisting = 36,
    kMaxOutsideDist = 40,
    kDoInterpolate = 44,
    kDoNearest = 46,
};

} // namespace

int HiPolOptionsFromBlock(std::span<const uint8_t> block, HiPolOptions& o)
{
    if (block.size() != HIPOL_BLOCK_SIZE)
        return -1;
    const uint8_t* b = block.data();
    o.obsoletTol1 = recfld::Get<float>(b, kObsoletTol1);
    o.Tol2 = recfld::Get<float>(b, kTol2);
    o.MaxDist = recfld::Get<float>(b, kMaxDist);
    o.SuKno = recfld::Get<int32_t>(b, kSuKno);
    o.Dateiart = recfld::Get<int32_t>(b, kDateiart);
    o.Rechenart = recfld::Get<int32_t>(b, kRechenart);
    o.Deltaxy = recfld::Get<float>(b, kDeltaxy);
    o.TargetTyp = recfld::Get<int32_t>(b, kTargetTyp);
    o.SourceTyp = recfld::Get<int32_t>(b, kSourceTyp);
    o.KeepExisting = recfld::Get<int32_t>(b, kKeepExisting);
    o.maxOutsideDist = recfld::Get<float>(b, kMaxOutsideDist);
    o.DoInterpolate = recfld::Get<int16_t>(b, kDoInterpolate);
    o.DoNearest = recfld::Get<int16_t>(b, kDoNearest);
    return 0;
}

int HiPolOptionsToBlock(const HiPolOptions& o, std::span<uint8_t> block)
{
    if (block.size() != HIPOL_BLOCK_SIZE)
        return -1;
    uint8_t* b = block.data();
    recfld::Set(b, kObsoletTol1, o.obsoletTol1);
    recfld::Set(b, kTol2, o.Tol2);
    recfld::Set(b, kMaxDist, o.MaxDist);
    recfld::Set(b, kSuKno, o.SuKno);
    recfld::Set(b, kDateiart, o.Dateiart);
    recfld::Set(b, kRechenart, o.Rechenart);
    recfld::Set(b, kDeltaxy, o.Deltaxy);
    recfld::Set(b, kTargetTyp, o.TargetTyp);
    recfld::Set(b, kSourceTyp, o.SourceTyp);
    recfld::Set(b, kKeepExisting, o.KeepExisting);
    recfld::Set(b, kMaxOutsideDist, o.maxOutsideDist);
    recfld::Set(b, kDoInterpolate, o.DoInterpolate);
    recfld::Set(b, kDoNearest, o.DoNearest);
    return 0;
}
