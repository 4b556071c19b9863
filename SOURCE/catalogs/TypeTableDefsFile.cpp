// The stored catalogue-table definitions: the check record, an int16 table
// count (below 20), per table its ID tag (string record of 32), the int16
// number of dependent fields (below 32), the current value (string record
// of 128, from 6.0), per dependent field its field reference and int16
// mode, the two option bytes (from 6.1); the check record. A block of an
// older version is written in the current form: an empty current value and
// option bytes 0 where the file had none.
#include "SOURCE/catalogs/TypeTableDefsFile.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"
#include "SOURCE/tables/CFldRef.h"

#include <string>

namespace {

constexpr int16_t kTableListCount = 19;
constexpr int16_t kMaxDepFields = 32;

int WalkTable(CBinFile& file, int32_t v, const std::string& text)
{
    int16_t fldCount = 0;
    if (SkipStrRecord(file, "TypeTableDefName 0") != 0 || ReadCount16(file, "TypeTableDefs 1", fldCount) != 0)
        return -1;
    if (fldCount < 0 || fldCount >= kMaxDepFields)
        return -1;
    if (VersionAtLeast(v, "6.0") && SkipStrRecord(file, "TypeTableDefs 2") != 0)
        return -1;
    for (int i = 0; i < fldCount; ++i) {
        CFldRef ref;
        int16_t mode = 0;
        if (ref.ReadWrite(0, file, text.c_str()) != 0 || ReadCount16(file, "TypeTableDefs 3", mode) != 0)
            return -1;
    }
    return VersionAtLeast(v, "6.1") ? SkipBytes(file, 2, "TypeTableDefs 4") : 0;
}

int WalkDefs(CBinFile& file, int32_t v)
{
    int16_t count = 0;
    if (SkipDdrTag(file, "TypeTableDefs") != 0 || ReadCount16(file, "TypeTableDefs", count) != 0)
        return -1;
    if (count < 0 || count > kTableListCount)
        return -1;
    const std::string text = VersionText(v);
    for (int i = 0; i < count; ++i)
        if (WalkTable(file, v, text) != 0)
            return -1;
    return SkipDdrTag(file, "TypeTableDefsEnd");
}

// One table's record from From (of FromVersion) to To (of ToVersion).
int ConvertTable(CBinFile& from, int32_t fv, CBinFile& to, int32_t tv)
{
    char tag[32] = {};
    char value[128] = {};
    int16_t fldCount = 0;
    if (ReadWriteStr(0, from, "TypeTableDefName 0", tag, sizeof tag, 1, 0, 0) != 0 ||
        ReadCount16(from, "TypeTableDefs 1", fldCount) != 0 || fldCount < 0 || fldCount >= kMaxDepFields)
        return -1;
    if (VersionAtLeast(fv, "6.0") && ReadWriteStr(0, from, "TypeTableDefs 2", value, sizeof value, 1, 0, 0) != 0)
        return -1;
    if (ReadWriteStr(1, to, "TypeTableDefName 0", tag, sizeof tag, 0, 0, 0) != 0 ||
        ReadWriteNum(1, fldCount, to, "TypeTableDefs 1") != 0 ||
        (VersionAtLeast(tv, "6.0") && ReadWriteStr(1, to, "TypeTableDefs 2", value, sizeof value, 0, 0, 0) != 0))
        return -1;
    const std::string fromText = VersionText(fv);
    const std::string toText = VersionText(tv);
    for (int i = 0; i < fldCount; ++i) {
        CFldRef ref;
        int16_t mode = 0;
        if (ref.ReadWrite(0, from, fromText.c_str()) != 0 || ReadCount16(from, "TypeTableDefs 3", mode) != 0 ||
            ref.ReadWrite(1, to, toText.c_str()) != 0 || ReadWriteNum(1, mode, to, "TypeTableDefs 3") != 0)
            return -1;
    }
    unsigned char options[2] = {};
    if (VersionAtLeast(fv, "6.1") && ReadWriteData(0, options, 1, 2, from, "TypeTableDefs 4") != 2)
        return -1;
    return !VersionAtLeast(tv, "6.1") || ReadWriteData(1, options, 1, 2, to, "TypeTableDefs 4") == 2 ? 0 : -1;
}

int ConvertDefs(CBinFile& from, int32_t fv, CBinFile& to, int32_t tv)
{
    int16_t count = 0;
    if (SkipDdrTag(from, "TypeTableDefs") != 0 || ReadCount16(from, "TypeTableDefs", count) != 0 || count < 0 ||
        count > kTableListCount)
        return -1;
    if (ReadWriteDdrTag(1, to, "TypeTableDefs") != 0 || ReadWriteNum(1, count, to, "TypeTableDefs") != 0)
        return -1;
    for (int i = 0; i < count; ++i)
        if (ConvertTable(from, fv, to, tv) != 0)
            return -1;
    return SkipDdrTag(from, "TypeTableDefsEnd") == 0 && ReadWriteDdrTag(1, to, "TypeTableDefsEnd") == 0 ? 0 : -1;
}

int WriteEmptyDefs(CBinFile& file, int32_t)
{
    int16_t count = 0;
    return ReadWriteDdrTag(1, file, "TypeTableDefs") == 0 && ReadWriteNum(1, count, file, "TypeTableDefs") == 0 &&
                   ReadWriteDdrTag(1, file, "TypeTableDefsEnd") == 0
               ? 0
               : -1;
}

} // namespace

KeptBlock& KeptTypeTableDefs()
{
    static KeptBlock kept;
    return kept;
}

int ReadWriteTypeTableDefs(int Write, CBinFile& File, int32_t Version, int PartValue)
{
    return ReadWriteKeptBlock(Write, File, Version, PartValue == 0 ? 0 : 1, KeptTypeTableDefs(), "TypeTableDefs",
                              WalkDefs, WriteEmptyDefs, ConvertDefs);
}
