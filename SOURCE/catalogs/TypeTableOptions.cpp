// The saved options of the catalogue tables in the configuration files:
// per table its ID tag, the current value, the mode of each dependent
// field by the field's name, and two list options; the block of all
// nineteen tables between two check records.
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/catalogs/TypeTableDefsFile.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/tables/CFldMap.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kTagWidth = 32;
constexpr int32_t kValueWidth = 128;
// "Invalid record in %s: the file is damaged."
constexpr int kTxtDamagedRecord = 2626;

// A count out of its range: read from a file it is damage of that file,
// written it is a fault of the program. -1 either way.
int BadCount(int Write, const char* assertion, const char* context)
{
    if (Write)
        AssertFailed(assertion, __FILE__, __LINE__);
    else
        BaseMessage(GetStr1(kTxtDamagedRecord), context);
    return -1;
}

// A string field as stored: '+', an int32 length and that many bytes. A
// length beyond the field's width is refused, so nothing longer than the
// field ever lands in it.
int ReadStrField(CBinFile& file, const char* context, char* buf, int32_t width)
{
    std::memset(buf, 0, size_t(width));
    char marker = 0;
    int32_t length = 0;
    if (ReadWriteData(0, &marker, 1, 1, file, context) != 1 || ReadWriteNum(0, length, file, context) != 0)
        return -1;
    if (marker != '+' || length < 0 || length > width) {
        TraceMsg(0, "%s: stored string of length %d does not fit %d bytes\n", context, int(length), int(width));
        file.Fail();
        return -1;
    }
    if (length > 0 && ReadWriteData(0, buf, 1, size_t(length), file, context) != size_t(length))
        return -1;
    buf[width - 1] = '\0';
    return 0;
}

int WriteStrField(CBinFile& file, const char* context, const char* text, int32_t width)
{
    char buf[kValueWidth] = {};
    std::memcpy(buf, text, std::min(std::strlen(text), size_t(width) - 1));
    return ReadWriteStr(1, file, context, buf, width, 0, 0, 0);
}

int ReadWriteOptionByte(int write, CBinFile& file, const char* context, uint32_t& attribs, uint32_t bit,
                        int apply)
{
    uint8_t on = (attribs & bit) ? 1 : 0;
    if (ReadWriteData(write, &on, 1, 1, file, context) != 1)
        return -1;
    if (!write && apply)
        attribs = on ? (attribs | bit) : (attribs & ~bit);
    return 0;
}

} // namespace

CFldRef CTypeTableDef::DepFldName(int i)
{
    if (CFldRef* ref = GetDepFldRef(0, int16_t(i), nullptr, 1))
        return *ref;
    // Without a network manager a field-map field has its default name.
    const TypeTableDepFld& d = mDepFlds[size_t(i)];
    if (d.mRef)
        return *d.mRef;
    CFldMap defaults(0);
    return defaults[d.mFldMapIdx];
}

int CTypeTableDef::ReadWrite(int Write, CBinFile& File, int32_t Version, int Mode)
{
    char tag[kTagWidth] = {};
    if (Write)
        std::memcpy(tag, mIDTag, sizeof mIDTag);
    if (Write ? WriteStrField(File, "TypeTableDefName 0", tag, kTagWidth) != 0
              : ReadStrField(File, "TypeTableDefName 0", tag, kTagWidth) != 0)
        return -1;
    // The record of another table is read, never applied.
    if (!Write && std::strcmp(tag, mIDTag) != 0) {
        AssertFailed("! strcmp(IDTag, mIDTag)", __FILE__, __LINE__);
        Mode = 1;
    }
    int16_t fldCount = int16_t(mDepFldCount);
    if (ReadWriteNum(Write, fldCount, File, "TypeTableDefs 1") != 0)
        return -1;
    if (fldCount < 0 || fldCount >= MAXDEPFIELDS)
        return BadCount(Write, "FldCount < MAXDEPFIELDS", "TypeTableDefs 1");
    if (VersionAtLeast(Version, "6.0")) {
        char value[kValueWidth] = {};
        if (Write ? WriteStrField(File, "TypeTableDefs 2", mCurValue, kValueWidth) != 0
                  : ReadStrField(File, "TypeTableDefs 2", value, kValueWidth) != 0)
            return -1;
        if (!Write && Mode != 1)
            std::memcpy(mCurValue, value, sizeof mCurValue);
    }
    const std::string versionText = VersionText(Version);
    for (int i = 0; i < fldCount; ++i) {
        CFldRef ref = i < mDepFldCount ? DepFldName(i) : CFldRef();
        int16_t mode = i < mDepFldCount ? int16_t(DepFld(i).mMode) : int16_t(0);
        const CFldRef registered = ref;
        if (ref.ReadWrite(Write, File, versionText.c_str()) != 0 ||
            ReadWriteNum(Write, mode, File, "TypeTableDefs 3") != 0)
            return -1;
        if (!Write && Mode != 1 && i < mDepFldCount && std::strcmp(ref.Name(), registered.Name()) == 0)
            DepFld(i).mMode = mode;
    }
    if (!VersionAtLeast(Version, "6.1"))
        return 0;
    const int apply = Mode != 1;
    if (ReadWriteOptionByte(Write, File, "TypeTableDefs 4", mAttribs, TT_SORTED, apply) != 0 ||
        ReadWriteOptionByte(Write, File, "TypeTableDefs 5", mAttribs, TT_NOSELLIST, apply) != 0)
        return -1;
    return 0;
}

int ReadWriteTypeTableList(int Write, CBinFile& File, int32_t Version, int Mode)
{
    if (!gTypeTableList[0])
        return ReadWriteTypeTableDefs(Write, File, Version, Mode);
    // A leading check record that does not match means this is not the
    // block: nothing is read into the tables.
    if (ReadWriteDdrTag(Write, File, "TypeTableDefs") != 0)
        return -1;
    int16_t count = TABLELISTCOUNT;
    if (ReadWriteNum(Write, count, File, "TypeTableDefs") != 0)
        return -1;
    if (count > TABLELISTCOUNT || count < 0)
        return BadCount(Write, "TableCount <= TABLELISTCOUNT", "TypeTableDefs");
    for (int i = 0; i < count; ++i) {
        CTypeTableDef* def = gTypeTableList[size_t(i)];
        const int mode = Write || IsTypeTableListed(i) ? Mode : 1;
        // A record that fails leaves the block: reading on would take the
        // following bytes at a wrong offset. The records before stay.
        if (!def || def->ReadWrite(Write, File, Version, mode) != 0)
            return -1;
    }
    return ReadWriteDdrTag(Write, File, "TypeTableDefsEnd");
}
