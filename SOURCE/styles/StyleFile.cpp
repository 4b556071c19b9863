// The persisted forms of a style: its block in the style manager's list
// (by file version) and its record of the colour-state table.
#include "SOURCE/styles/Style.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/tables/CDbObj.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kContext = "CStyle";

int MngrCountOfNet()
{
    return gNetzMngr ? gNetzMngr->mMaxObj : 0;
}

// The element types are known once the program made them; a list read
// before (a tool reading a configuration alone) keeps its stored managers.
bool TypesKnown()
{
    return gElementMngr && gElementMngr->Count() > 0 && MngrCountOfNet() > 0;
}

// An index below 1, or above the number of element managers once that is
// known, names no manager.
bool IsBadMngrIndex(int index)
{
    return index < 1 || (TypesKnown() && index > MngrCountOfNet());
}

// The ID tag of manager `index` into tag; unchanged without one.
void FillMngrTag(int16_t index, char* tag, size_t size)
{
    if (index < 1 || index > MngrCountOfNet())
        return;
    if (const char* idTag = MngrIDTag(index); idTag && *idTag)
        std::snprintf(tag, size, "%s", idTag);
}

int RwInt16(int write, int16_t& value, CBinFile& file)
{
    return ReadWriteNum(write, value, file, kContext);
}

// A flag word bit as one int16 0/1 item.
int RwFlag(int write, int& flags, int bit, CBinFile& file)
{
    int16_t v = (flags & bit) ? 1 : 0;
    if (RwInt16(write, v, file))
        return -1;
    if (!write && v)
        flags |= bit;
    return 0;
}

int RwIntAs16(int write, int& value, CBinFile& file)
{
    int16_t v = int16_t(value);
    if (RwInt16(write, v, file))
        return -1;
    value = v;
    return 0;
}

int RwBytes(int write, void* data, size_t size, CBinFile& file)
{
    return ReadWriteData(write, data, 1, size, file, kContext) == size ? 0 : -1;
}

int IsTrue(const char* text)
{
    return std::strchr("TtYyJj1", text[0]) && text[0] ? 1 : 0;
}

} // namespace

int CStyle::ReadWrite(int write, CBinFile& file, int32_t version)
{
    if (ReadWriteItems(write, file, version))
        return -1;
    if (write)
        return 0;
    if (version < STYLE_VERSION_9_0) {
        mInLegend = 1;
        if (IsKind(12))
            mFlags |= STYLE_FILLED;
    }
    if (version < STYLE_VERSION_9_7)
        std::memset(mLayerFilter, 0, sizeof mLayerFilter);
    AnsiUmlautsToOem(mName);
    ClampSteps();
    if (IsBadMngrIndex(mMngrIndex)) {
        MessageDlog("%s (%d, %d)", GetStr1(1529), mStyleNo, int(mMngrIndex));
        return -1;
    }
    return 0;
}

int CStyle::ReadWriteItems(int write, CBinFile& file, int32_t version)
{
    if (ReadWriteStr(write, file, kContext, mName, sizeof mName, 0, 0, 0))
        return -1;
    mName[sizeof mName - 1] = 0;
    if (RwInt16(write, mMngrIndex, file))
        return -1;
    if (version >= STYLE_VERSION_5_0) {
        if (write)
            FillMngrTag(mMngrIndex, mMngrTag, sizeof mMngrTag);
        if (RwBytes(write, mMngrTag, sizeof mMngrTag, file))
            return -1;
    }
    if (TypesKnown() || version < STYLE_VERSION_5_0) {
        uint16_t index = uint16_t(mMngrIndex);
        ResolveStoredMngrIndex(write, version, index, mMngrTag, sizeof mMngrTag);
        mMngrIndex = int16_t(index);
    }
    // Older files store only the index: the tag follows it.
    if (!write && version < STYLE_VERSION_5_0)
        FillMngrTag(mMngrIndex, mMngrTag, sizeof mMngrTag);
    if (version >= STYLE_VERSION_4_3 && RwIntAs16(write, mUsable, file))
        return -1;
    if (!write)
        mFlags = 0;
    int flags = write ? mFlags : 0;
    if (RwIntAs16(write, mStepCount, file) || RwFlag(write, flags, STYLE_AUTOSTEPS, file) ||
        RwIntAs16(write, mInLegend, file) || RwIntAs16(write, mOn, file) ||
        RwFlag(write, flags, STYLE_ASCENDING, file))
        return -1;
    if (version >= STYLE_VERSION_9_0) {
        for (int bit : {STYLE_ALARMSTATE2, STYLE_ZEROVALUES, STYLE_FILLED, STYLE_ABSVALUES, STYLE_QUADRATIC}) {
            if (RwFlag(write, flags, bit, file))
                return -1;
        }
        if (RwIntAs16(write, mInLegend, file))
            return -1;
    }
    if (version >= STYLE_VERSION_9_7 &&
        ReadWriteStr(write, file, kContext, mLayerFilter, sizeof mLayerFilter, 0, 0, 0))
        return -1;
    mFlags = flags;
    for (int16_t& v : mStepAttribs) {
        if (RwInt16(write, v, file))
            return -1;
    }
    // A label may fill all its bytes; it is kept as stored and read with
    // its length bound.
    for (auto& label : mLabels) {
        if (RwBytes(write, label.data(), label.size(), file))
            return -1;
    }
    return 0;
}

int CStyle::ReadRecord(CDbObj* table)
{
    char buf[256];
    std::snprintf(mName, sizeof mName, "%.31s", table->GetText(1, buf));
    AnsiUmlautsToOem(mName);
    mMngrIndex = int16_t(std::clamp(table->GetLong(2), -32768, 32767));
    if (IsBadMngrIndex(mMngrIndex)) {
        MessageDlog("%s (%d, %d)", GetStr1(1529), mStyleNo, int(mMngrIndex));
        return -1;
    }
    FillMngrTag(mMngrIndex, mMngrTag, sizeof mMngrTag);
    mStepCount = std::clamp(table->GetInt(4), 2, MAX_STYLE_STEPS);
    mInLegend = IsTrue(table->GetText(25, buf));
    mOn = IsTrue(table->GetText(26, buf));
    const int top = std::max(0, ValueCount() - 1);
    for (int i = 0; i < MAX_STYLE_STEPS; ++i)
        mStepAttribs[size_t(i)] = int16_t(std::clamp(table->GetInt(int16_t(16 + i)), 0, top));
    for (int i = 0; i <= MAX_STYLE_STEPS; ++i) {
        table->GetText(int16_t(7 + i), buf);
        std::snprintf(mLabels[size_t(i)].data(), STYLE_LABEL_LEN, "%.31s", buf);
    }
    return 0;
}
