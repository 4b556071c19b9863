// The field-bound style: where a style's values come from (one field of
// its manager's table), the record filter and the items it adds to the
// persisted forms.
#include "SOURCE/styles/DbFldStyle.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kContext = "CDbFldStyle::mFilter";

// The version text "d.d" of a compared version number.
void FileVersionText(int32_t version, char* buf)
{
    buf[0] = char('0' + version / 100);
    buf[1] = '.';
    buf[2] = char('0' + version % 100);
    buf[3] = 0;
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
    CDbObj* db = Table();
    if (!db) {
        if (!quiet)
            MessageDlog("%s", GetStr1(1530));
        return 0;
    }
    if (mValueFld.GetFldNoInDB(db) <= 0)
        return 0;
    if (mFilter) {
        for (CFldRef& ref : mFilterFlds) {
            if (ref.Name()[0] && ref.GetFldNoInDB(db) <= 0)
                return 0;
        }
    }
    return 1;
}

int CDbFldStyle::Activate()
{
    CDbObj* db = Table();
    if (!db || FldNo() <= 0)
        return 1;
    OneObjFld desc;
    if (db->FillFldDesc(FldNo(), &desc) == 0) {
        if (desc.Len > 0)
            std::snprintf(mNumFormat, sizeof mNumFormat, "%%%d.%dlf", int(desc.Len), int(desc.Dec));
        mTextValues = desc.DbTyp == 'C' || desc.DbTyp == 'M' || desc.DbTyp == 'L' ? 1 : 0;
        mDateValues = desc.DbTyp == 'D' ? 1 : 0;
    }
    mAutoSteps = (mFlags & STYLE_AUTOSTEPS) && !mTextValues ? 1 : 0;
    mTextLabels = mTextValues ? 1 : 0;
    for (const auto& label : mLabels) {
        if (std::memchr(label.data(), ',', label.size()) || std::memchr(label.data(), ':', label.size()))
            mTextLabels = 1;
    }
    if (mAutoSteps)
        mTextLabels = 0;
    mAbsValues = (mFlags & STYLE_ABSVALUES) ? 1 : 0;
    return CStyle::Activate();
}

int CDbFldStyle::IsExcluded(int32_t arrNo)
{
    if (!mFilter)
        return 0;
    CDbObj* db = Table();
    if (!db || db->ReadRec(arrNo - 1) != 0)
        return 1;
    return db->GetDel() ? 1 : 0;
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
    char versionText[4];
    FileVersionText(version, versionText);
    if (mValueFld.ReadWrite(write, file, versionText))
        return -1;
    if (CStyle::ReadWrite(write, file, version))
        return -1;
    if (ReadWriteNum(write, mFilter, file, kContext))
        return -1;
    const size_t size = version >= STYLE_VERSION_A_0 ? STYLE_FILTER_SIZE : STYLE_FILTER_SIZE_OLD;
    for (int i = 0; i < STYLE_FILTER_COUNT; ++i) {
        if (ReadWriteData(write, mFilterConds[size_t(i)].data(), 1, size, file, kContext) != size)
            return -1;
        if (mFilterFlds[size_t(i)].ReadWrite(write, file, versionText))
            return -1;
    }
    if (!write && !(OptionMask() & STYLE_OPT_FILTER))
        mFilter = 0;
    return 0;
}

void CDbFldStyle::CopyFrom(const CDbFldStyle& other)
{
    ZLX_ASSERT(!HasValArr());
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

void CDbFldStyle::SetObjFromRecord(CCoreGraficObj* obj, int32_t arrNo, CDbObj* table)
{
    if (mTextValues) {
        char buf[256];
        ApplyText(obj, table->GetText(FldNo(), buf));
        return;
    }
    (void)arrNo;
    SetObjValue(obj, float(table->GetDouble(FldNo())));
}

int CDbFldStyle::ReadAllValues(int redraw)
{
    CDbObj* db = Table();
    if (!db || FldNo() <= 0)
        return -1;
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(mMngrIndex));
    const int32_t count = mngr->Count();
    if (!mTextValues && (!HasValArr() || count >= AlloCount()) && AllocValArr())
        return -1;
    for (int32_t arrNo = 1; arrNo <= count; ++arrNo) {
        if (db->ReadRec(arrNo - 1) != 0)
            continue;
        if (mTextValues) {
            char buf[256];
            ApplyText(mngr->GetObj(arrNo), db->GetText(FldNo(), buf));
        } else {
            SetVal(arrNo, float(db->GetDouble(FldNo())));
        }
    }
    if (!mTextValues)
        SetAllAttribs();
    if (redraw)
        Redraw();
    return 0;
}

void CDbFldStyle::UpdateObj(CCoreGraficObj* obj)
{
    CDbObj* db = Table();
    if (!obj || !db || FldNo() <= 0 || db->ReadRec(obj->ArrNo() - 1) != 0)
        return;
    if (mTextValues) {
        SetObjFromRecord(obj, obj->ArrNo(), db);
        return;
    }
    if (SetObjValue(obj, float(db->GetDouble(FldNo())))) {
        SetAllAttribs();
        Redraw();
    }
}
