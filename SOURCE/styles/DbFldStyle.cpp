// The field-bound style: where a style's values come from (one field of
// its manager's table), the record filter and the items it adds to the
// persisted forms.
#include "SOURCE/styles/DbFldStyle.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "SOURCE/tables/SearchOperands.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kContext = "CDbFldStyle::mFilter";
constexpr const char* kFldContext = "CDbFldStyle";
constexpr const char* kFldContext2 = "CDbFldStyle 2";
// Files before B.1 kept the condition's text at an older place.
constexpr size_t kOldCondTextAt = 52;
constexpr size_t kCondTextAt = 273;
constexpr size_t kCondTextLen = 32;

// The largest stored condition size read: its first bytes are ours, the
// rest is passed over. A larger size is not a style of ours.
constexpr int16_t kMaxStoredCondSize = 4096;

void SetCondFldNo(std::array<char, STYLE_FILTER_SIZE>& cond, int16_t no)
{
    cond[0] = char(uint16_t(no) & 0xFF);
    cond[1] = char(uint16_t(no) >> 8);
}

// A field that the table computes instead of storing it.
bool IsComputedFld(CDbObj* db, int16_t no)
{
    OneObjFld desc;
    return db->FillFldDesc(no, &desc) == 0 && (desc.Origin & (FLDORIGIN_CALC | FLDORIGIN_CALCXREF));
}

void MoveCondText(std::array<char, STYLE_FILTER_SIZE>& cond, size_t from, size_t to)
{
    std::memmove(cond.data() + to, cond.data() + from, kCondTextLen);
    std::memset(cond.data() + from, 0, kCondTextLen);
}

} // namespace

CDbObj* CDbFldStyle::Table() const
{
    if (!gNetzMngr || mMngrIndex < 1 || mMngrIndex > gNetzMngr->mMaxObj)
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(mMngrIndex));
    return mngr ? mngr->DB() : nullptr;
}

int16_t CDbFldStyle::FldNo()
{
    if (!mValueFld.FldFound()) {
        if (CDbObj* db = Table())
            mValueFld.GetFldNoInDB(db);
    }
    return mValueFld.FldNo();
}

void CDbFldStyle::SetMngrFld(int16_t mngrIndex, int16_t fldNo)
{
    mMngrIndex = mngrIndex;
    if (const char* idTag = MngrIDTag(mngrIndex); idTag && *idTag)
        std::snprintf(mMngrTag, sizeof mMngrTag, "%s", idTag);
    mValueFld.SetByNo(uint16_t(mngrIndex), fldNo);
}

int CDbFldStyle::IsUsable(int quiet)
{
    if (!mUsable)
        return 0;
    ZLX_ASSERT(mMngrIndex >= 1 && gNetzMngr && mMngrIndex <= gNetzMngr->mMaxObj);
    if (mMngrIndex < 1 || !gNetzMngr || mMngrIndex > gNetzMngr->mMaxObj)
        return 0;
    // A stored element-type tag must still name a type of this program.
    if (mMngrTag[0] && !GetMngrIndex(mMngrTag, quiet ? 0 : 1))
        return 0;
    CDbObj* db = Table();
    if (!db) {
        if (!quiet)
            MessageDlog("%s", GetStr1(1530));
        return 0;
    }
    if (mValueFld.GetFldNoInDB(db) <= 0)
        return 0;
    // A computed field has no values to read while the network is read.
    if (gApplState.ReadingNetz && IsComputedFld(db, mValueFld.FldNo()))
        return 0;
    if (!mFilter)
        return 1;
    // The conditions that are tested carry the numbers their fields have
    // in the table now open.
    for (size_t i = 1; i < mFilterFlds.size(); ++i) {
        CFldRef& ref = mFilterFlds[i];
        if (!ref.Name()[0])
            continue;
        const int16_t no = ref.GetFldNoInDB(db);
        if (no <= 0)
            return 0;
        SetCondFldNo(mFilterConds[i], no);
    }
    return 1;
}

int CDbFldStyle::Activate()
{
    // A style not bound to an element type of the loaded network (a new
    // one, or no network open) has no values to show.
    if (mMngrIndex < 1 || !gNetzMngr || mMngrIndex > gNetzMngr->mMaxObj)
        return -1;
    if (!IsUsable(0))
        return -1;
    if (const uint16_t index = GetMngrIndex(mMngrTag, 0))
        mMngrIndex = int16_t(index);
    CDbObj* db = Table();
    if (!db || FldNo() <= 0)
        return -1;
    OneObjFld desc;
    if (db->FillFldDesc(FldNo(), &desc) == 0) {
        // The field's own decimals, where it has them, win over the
        // table's (-1 counts as none).
        const int decimals = desc.DispDec ? std::max(0, int(desc.DispDec)) : int(desc.Dec);
        if (desc.Len > 0)
            std::snprintf(mNumFormat, sizeof mNumFormat, "%%%d.%dlf", int(desc.Len), decimals);
        mTextValues = desc.DbTyp == 'C' || desc.DbTyp == 'M' || desc.DbTyp == 'L' ? 1 : 0;
        mDateValues = desc.DbTyp == 'D' ? 1 : 0;
        // A field with a default value text stores it in place of 0.
        mZeroDefaultSet = desc.ZeroText && *desc.ZeroText ? 1 : 0;
        mZeroDefault = mZeroDefaultSet ? float(std::atof(desc.ZeroText)) : 0.0f;
    }
    mAbsValues = (mFlags & STYLE_ABSVALUES) ? 1 : 0;
    // A numeric field whose bounds are written with separators is matched
    // against them as text, unless the bounds are automatic.
    mTextLabels = mTextValues ? 1 : 0;
    for (const auto& label : mLabels) {
        if (std::memchr(label.data(), ',', label.size()) || std::memchr(label.data(), ':', label.size()))
            mTextLabels = 1;
    }
    mAutoSteps = (mFlags & STYLE_AUTOSTEPS) && !mTextValues ? 1 : 0;
    if (mAutoSteps)
        mTextLabels = 0;
    return CStyle::Activate() ? 1 : 0;
}

int CDbFldStyle::IsExcluded(int32_t arrNo)
{
    if (!mFilter)
        return 0;
    CDbObj* db = Table();
    if (!db || db->ReadRec(arrNo - 1) != 0 || db->GetDel())
        return 1;
    std::array<SearchFld, STYLE_FILTER_COUNT> conds;
    for (size_t i = 0; i < conds.size(); ++i) {
        ReadSearchFld(reinterpret_cast<const unsigned char*>(mFilterConds[i].data()), conds[i]);
        // The conditions name their fields; the numbers are those of the
        // table now open.
        if (mFilterFlds[i].Name()[0])
            conds[i].FldNo = mFilterFlds[i].GetFldNoInDB(db);
    }
    return FailsSearchFlds(db, conds.data(), STYLE_FILTER_COUNT);
}

const char* CDbFldStyle::GetTitle(char* buf, size_t size) const
{
    std::snprintf(buf, size, "%s", mName[0] ? mName : mValueFld.Name());
    return buf;
}

const char* CDbFldStyle::GetFieldText(char* buf, size_t size) const
{
    std::snprintf(buf, size, "%s", mValueFld.Name());
    return buf;
}

int CDbFldStyle::ReadRecord(CDbObj* table)
{
    if (CStyle::ReadRecord(table))
        return -1;
    char buf[256];
    mValueFld = CFldRef(table->GetText(3, buf));
    // A blank or unknown logical keeps the usable flag.
    table->GetText(6, buf);
    if (buf[0] && std::strchr("TtYyJj", buf[0]))
        mUsable = 1;
    else if (buf[0] && std::strchr("FfNn", buf[0]))
        mUsable = 0;
    return 0;
}

int CDbFldStyle::ReadWrite(int write, CBinFile& file, int32_t version)
{
    const std::string versionText = VersionText(version);
    // The field number of files before 5.0; written as 0.
    int16_t oldFldNo = 0;
    if (ReadWriteNum(write, oldFldNo, file, kFldContext))
        return -1;
    if (CStyle::ReadWrite(write, file, version))
        return -1;
    if (version < STYLE_VERSION_5_0) {
        if (!write && mMngrIndex > 0)
            (void)mValueFld.SetByNo(uint16_t(mMngrIndex), int16_t(oldFldNo & 0xFF));
    } else if (mValueFld.ReadWrite(write, file, versionText.c_str())) {
        return -1;
    }
    if (version >= STYLE_VERSION_8_7 && ReadWriteFilter(write, file, version))
        return -1;
    if (!write && version < STYLE_VERSION_9_0 && FieldHasAbsValues())
        mFlags |= STYLE_ABSVALUES;
    return 0;
}

int CDbFldStyle::ReadWriteFilter(int write, CBinFile& file, int32_t version)
{
    const std::string versionText = VersionText(version);
    if (ReadWriteNum(write, mFilter, file, kFldContext))
        return -1;
    if (!write && !(OptionMask() & STYLE_OPT_FILTER))
        mFilter = 0;
    for (CFldRef& ref : mFilterFlds) {
        if (ref.ReadWrite(write, file, versionText.c_str()))
            return -1;
    }
    int16_t size = version >= STYLE_VERSION_A_0 && write ? STYLE_FILTER_SIZE : STYLE_FILTER_SIZE_OLD;
    if (version >= STYLE_VERSION_A_0 && ReadWriteNum(write, size, file, kFldContext2))
        return -1;
    if (size < 0 || size > kMaxStoredCondSize)
        return -1;
    for (auto& cond : mFilterConds) {
        if (write && version < STYLE_VERSION_B_1) {
            // The older form keeps the text at its older place.
            std::array<char, STYLE_FILTER_SIZE> old = cond;
            MoveCondText(old, kCondTextAt, kOldCondTextAt);
            if (ReadWriteCond(1, file, old, size))
                return -1;
            continue;
        }
        if (ReadWriteCond(write, file, cond, size))
            return -1;
        if (!write && version < STYLE_VERSION_B_1)
            MoveCondText(cond, kOldCondTextAt, kCondTextAt);
    }
    return 0;
}

int CDbFldStyle::ReadWriteCond(int write, CBinFile& file, std::array<char, STYLE_FILTER_SIZE>& cond, int16_t size)
{
    if (write)
        return ReadWriteData(1, cond.data(), 1, size_t(size), file, kContext) == size_t(size) ? 0 : -1;
    cond.fill(0);
    // A stored record longer than ours gives its first bytes; the rest is
    // passed over.
    const size_t held = std::min<size_t>(size_t(size), cond.size());
    if (ReadWriteData(0, cond.data(), 1, held, file, kContext) != held)
        return -1;
    return size_t(size) > held ? SkipBytes(file, int64_t(size) - int64_t(held), kContext) : 0;
}

bool CDbFldStyle::FieldHasAbsValues()
{
    CDbObj* db = Table();
    OneObjFld desc;
    return db && FldNo() > 0 && db->FillFldDesc(FldNo(), &desc) == 0 && desc.AbsVal;
}

void CDbFldStyle::CopyFrom(const CDbFldStyle& other)
{
    ZLX_ASSERT(!HasValArr());
    if (HasValArr())
        return;
    mMaximum = other.mMaximum;
    mMinimum = other.mMinimum;
    mStepAttribs = other.mStepAttribs;
    mStepBounds = other.mStepBounds;
    mLabels = other.mLabels;
    mStepCount = other.mStepCount;
    mFlags = other.mFlags;
    mAbsValues = other.mAbsValues;
    mAutoSteps = other.mAutoSteps;
    mTextValues = other.mTextValues;
    mTextLabels = other.mTextLabels;
    mDateValues = other.mDateValues;
    mZeroClass = other.mZeroClass;
    std::memcpy(mNumFormat, other.mNumFormat, sizeof mNumFormat);
    std::memcpy(mName, other.mName, sizeof mName);
    std::memcpy(mLayerFilter, other.mLayerFilter, sizeof mLayerFilter);
    mZeroDefault = other.mZeroDefault;
    mZeroDefaultSet = other.mZeroDefaultSet;
    mMngrIndex = other.mMngrIndex;
    std::memcpy(mMngrTag, other.mMngrTag, sizeof mMngrTag);
    mUsable = other.mUsable;
    mOn = other.mOn;
    mStyleNo = other.mStyleNo;
    mInLegend = other.mInLegend;
    mValueFld = other.mValueFld;
    mFilter = other.mFilter;
    mFilterConds = other.mFilterConds;
    mFilterFlds = other.mFilterFlds;
}
