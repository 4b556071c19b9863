// The stored style list: the record size (int16, 1624 when written), the
// check record and the count, then per style its type code (int16) and the
// style: the field-bound item before it, the style's own items by file
// version, then the field reference and the filter of the field binding.
#include "SOURCE/styles/StyleMngrFile.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CFldRef.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kCtx = "CStyleMngr";
constexpr int16_t kRecSize = 1624;
constexpr int kLabelBytes = 9 * 32;
constexpr int kStepAttribs = 8;
constexpr int kFilterConds = 3;
constexpr int16_t kOldCondSize = 88;
// The style list's name for the user.
constexpr int kListNameText = 2183;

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

// One stored style: its name and its bytes from the type code on.
struct StoredStyle {
    std::string Name;
    std::string Bytes;
};

// The styles of a block; Styles null only walks. 0 or -1.
int ReadStyles(CBinFile& file, int32_t v, std::vector<StoredStyle>* styles)
{
    int16_t recSize = 0;
    int16_t count = 0;
    if (ReadCount16(file, kCtx, recSize) != 0 || SkipDdrTag(file, kCtx) != 0 || ReadCount16(file, kCtx, count) != 0)
        return -1;
    if (count < 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        const int64_t start = file.Tell();
        int16_t typ = 0;
        if (ReadCount16(file, kCtx, typ) != 0 || SkipStyle(file, v) != 0)
            return -1;
        if (styles == nullptr)
            continue;
        StoredStyle style;
        if (CaptureBlock(file, start, style.Bytes, kCtx) != 0)
            return -1;
        // The name: the string record behind the type code and the item of
        // the field binding.
        constexpr size_t kNameAt = 2 + 2 + 1 + 4;
        if (style.Bytes.size() > kNameAt) {
            const char* name = style.Bytes.c_str() + kNameAt;
            style.Name.assign(name, strnlen(name, std::min<size_t>(32, style.Bytes.size() - kNameAt)));
        }
        styles->push_back(std::move(style));
    }
    return 0;
}

int WalkStyles(CBinFile& file, int32_t v)
{
    return ReadStyles(file, v, nullptr);
}

// Adding (part value 2): the file's styles whose names the kept list
// lacks are appended; text 2799 tells that some names existed. A kept list
// of another version stays as it is.
int AddStyles(CBinFile& file, int32_t v, KeptBlock& kept)
{
    std::vector<StoredStyle> read;
    if (ReadStyles(file, v, &read) != 0)
        return -1;
    std::vector<StoredStyle> held;
    if (!kept.Empty()) {
        std::string copy = kept.Bytes;
        CBinFile from(fmemopen(copy.data(), copy.size(), "rb"));
        if (kept.Version != v || !from.IsOpen() || ReadStyles(from, v, &held) != 0) {
            TraceMsg(0, "gStyleMngr: the styles cannot be added to a list of another form; the current one stays\n");
            return 0;
        }
    }
    bool existed = false;
    for (StoredStyle& style : read) {
        const bool found =
            std::any_of(held.begin(), held.end(), [&](const StoredStyle& h) { return h.Name == style.Name; });
        existed = existed || found;
        if (!found)
            held.push_back(std::move(style));
    }
    CBinFile out(std::tmpfile());
    int16_t recSize = kRecSize;
    int16_t count = int16_t(held.size());
    if (!out.IsOpen() || ReadWriteNum(1, recSize, out, kCtx) != 0 || ReadWriteDdrTag(1, out, kCtx) != 0 ||
        ReadWriteNum(1, count, out, kCtx) != 0)
        return -1;
    for (const StoredStyle& style : held)
        if (WriteBlockBytes(out, style.Bytes, kCtx) != 0)
            return -1;
    KeptBlock merged{v, {}};
    if (CaptureBlock(out, 0, merged.Bytes, kCtx) != 0)
        return -1;
    kept = std::move(merged);
    if (existed) {
        char format[512];
        LoadResString(2799, format, sizeof format);
        char text[800];
        std::snprintf(text, sizeof text, format, GetStr1(kListNameText));
        BaseMessage("%s", text);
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
    if (!Write && Mode == 2)
        return AddStyles(File, Version, KeptStyleList());
    // A style list of another version goes over only when it is empty: the
    // styles of older versions need the conversions of the style objects.
    const auto convert = [](CBinFile& from, int32_t, CBinFile& to, int32_t toVersion) {
        int16_t recSize = 0;
        int16_t count = 0;
        if (ReadCount16(from, kCtx, recSize) != 0 || SkipDdrTag(from, kCtx) != 0 ||
            ReadCount16(from, kCtx, count) != 0 || count != 0)
            return -1;
        return WriteEmptyStyles(to, toVersion);
    };
    const int result = ReadWriteKeptBlock(Write, File, Version, Mode, KeptStyleList(), "gStyleMngr", WalkStyles,
                                          WriteEmptyStyles, convert);
    // From now on the list is the configuration's: the on states are not
    // written back to the colour-state table.
    if (!Write && Mode == 0 && result == 0)
        gStyleMngr.mStatesFromFile = 1;
    return result;
}
