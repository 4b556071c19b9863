// The stored style list: the record size (int16, 1624 when written), the
// check record and the count, then per style its type code (int16) and the
// style: the field-bound item before it, the style's own items by file
// version, then the field reference and the filter of the field binding.
#include "SOURCE/styles/StyleMngrFile.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CFldRef.h"

#include <string>

namespace {

constexpr const char* kCtx = "CStyleMngr";
constexpr int16_t kRecSize = 1624;
constexpr int kLabelBytes = 9 * 32;
constexpr int kStepAttribs = 8;
constexpr int kFilterConds = 3;
constexpr int16_t kOldCondSize = 88;

int SkipInt16s(CBinFile& file, int n)
{
    return SkipBytes(file, int64_t(2) * n, kCtx);
}

int SkipFldRef(CBinFile& file, const std::string& version)
{
    CFldRef ref;
    return ref.ReadWrite(0, file, version.c_str()) == 0 ? 0 : -1;
}

// The style's own items.
int SkipStyleCore(CBinFile& file, int32_t v)
{
    if (SkipStrRecord(file, kCtx) != 0 || SkipInt16s(file, 1) != 0)
        return -1;
    if (VersionAtLeast(v, "5.0") && SkipBytes(file, 16, kCtx) != 0)
        return -1;
    if (VersionAtLeast(v, "4.3") && SkipInt16s(file, 1) != 0)
        return -1;
    // Step count, flag bit 0, in legend, on, flag bit 1.
    if (SkipInt16s(file, 5) != 0)
        return -1;
    if (VersionAtLeast(v, "9.0") && SkipInt16s(file, 6) != 0)
        return -1;
    if (VersionAtLeast(v, "9.7") && SkipStrRecord(file, kCtx) != 0)
        return -1;
    return SkipInt16s(file, kStepAttribs) == 0 && SkipBytes(file, kLabelBytes, kCtx) == 0 ? 0 : -1;
}

// One field-bound style after its type code.
int SkipStyle(CBinFile& file, int32_t v)
{
    const std::string text = VersionText(v);
    if (SkipInt16s(file, 1) != 0 || SkipStyleCore(file, v) != 0)
        return -1;
    if (VersionAtLeast(v, "5.0") && SkipFldRef(file, text) != 0)
        return -1;
    if (!VersionAtLeast(v, "8.7"))
        return 0;
    if (SkipInt16s(file, 1) != 0)
        return -1;
    for (int k = 0; k < kFilterConds; ++k)
        if (SkipFldRef(file, text) != 0)
            return -1;
    int16_t condSize = kOldCondSize;
    if (VersionAtLeast(v, "A.0") && ReadCount16(file, "CDbFldStyle 2", condSize) != 0)
        return -1;
    return condSize >= 0 ? SkipBytes(file, int64_t(kFilterConds) * condSize, "CDbFldStyle::mFilter") : -1;
}

int WalkStyles(CBinFile& file, int32_t v)
{
    int16_t recSize = 0;
    int16_t count = 0;
    if (ReadCount16(file, kCtx, recSize) != 0 || SkipDdrTag(file, kCtx) != 0 || ReadCount16(file, kCtx, count) != 0)
        return -1;
    if (count < 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        int16_t typ = 0;
        if (ReadCount16(file, kCtx, typ) != 0 || SkipStyle(file, v) != 0)
            return -1;
    }
    return 0;
}

int WriteEmptyStyles(CBinFile& file, int32_t)
{
    int16_t recSize = kRecSize;
    int16_t count = 0;
    return ReadWriteNum(1, recSize, file, kCtx) == 0 && ReadWriteDdrTag(1, file, kCtx) == 0 &&
                   ReadWriteNum(1, count, file, kCtx) == 0
               ? 0
               : -1;
}

} // namespace

KeptBlock& KeptStyleList()
{
    static KeptBlock kept;
    return kept;
}

int StyleCount()
{
    // Record size, check record, count.
    constexpr size_t kCountAt = 2 + 9;
    const std::string& bytes = KeptStyleList().Bytes;
    int kept = 0;
    if (bytes.size() >= kCountAt + 2)
        kept = int16_t(uint16_t(uint8_t(bytes[kCountAt]) | (uint8_t(bytes[kCountAt + 1]) << 8)));
    return gStyleMngr.Count() + kept;
}

int ReadWriteStyleList(int Write, CBinFile& File, int32_t Version, int Mode)
{
    // A style list of another version goes over only when it is empty: the
    // styles of older versions need the conversions of the style objects.
    const auto convert = [](CBinFile& from, int32_t, CBinFile& to, int32_t toVersion) {
        int16_t recSize = 0;
        int16_t count = 0;
        if (ReadCount16(from, kCtx, recSize) != 0 || SkipDdrTag(from, kCtx) != 0 || ReadCount16(from, kCtx, count) != 0 ||
            count != 0)
            return -1;
        return WriteEmptyStyles(to, toVersion);
    };
    return ReadWriteKeptBlock(Write, File, Version, Mode, KeptStyleList(), "gStyleMngr", WalkStyles,
                              WriteEmptyStyles, convert);
}
