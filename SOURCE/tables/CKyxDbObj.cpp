// The element table's core: construction, opening and closing through the
// layers, the per-field description array and the name index, field
// questions, value access with the fast path for plain fields, and the
// change stamp written after every write of a date-stamped field.
#include "SOURCE/tables/CKyxDbObj.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/MemoryStatus.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/FldLimits.h"
#include "SOURCE/tools/OptStatus.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/StatusBar.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <new>
#include <strings.h>

namespace {

constexpr int kTextOpening = 209;
constexpr int kTextCannotOpen = 1341;
constexpr int kTextBadFldNo = 1564;
constexpr int kTextOpenFailedMemory = 2161;
constexpr int kTextOpened = 2166;
constexpr int kTextTooManyFlds = 2539;
constexpr int kTextCalcNamedLikeColumn = 1993;
constexpr int kTextOutOfLimits = 1404;

// Whether the file can be opened for reading (and writing).
bool FileAccessible(const char* Path, int ReadOnly)
{
    std::FILE* f = std::fopen(Path, ReadOnly ? "rb" : "r+b");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

// A numeric text that holds none of the digits 1 to 9.
bool OnlyZeros(const char* Text)
{
    return std::strpbrk(Text, "123456789") == nullptr;
}

} // namespace

CKyxDbObj::CKyxDbObj(CDefaultFldDef* Defs, const IndexDef* Indexes, const xRefDef* XRefs, const ExtractDef* Calcs,
                     const CFldRef* StampRef, const CFldRef* UserRef)
    : CDbCalc(Defs, Indexes, XRefs, Calcs)
{
    if (StampRef)
        mStampRef = *StampRef;
    if (UserRef)
        mUserRef = *UserRef;
    mImexRef.Set("IMEXSTATE", 0);
    mEdiFlds.SetParentDB(this);
    mGrafFlds.SetParentDB(this);
    mMarkedFlds.SetParentDB(this);
    ResetNameIndex();
    CKyxDbObj::BuildFldDescs();
    FillFldList(this, 0, &mGrafFlds, nullptr, 0);
    FillFldList(this, 1, &mEdiFlds, nullptr, 0);
}

CKyxDbObj::CKyxDbObj(CKyxDbObj& Other)
    : CDbCalc(Other), mEdiFlds(Other.mEdiFlds), mGrafFlds(Other.mGrafFlds), mStampRef(Other.mStampRef),
      mUserRef(Other.mUserRef), mImexRef(Other.mImexRef), mSearchFld(Other.mSearchFld),
      mReplaceFld(Other.mReplaceFld), mEdiFld(Other.mEdiFld), mEdiRec(Other.mEdiRec)
{
    mEdiFlds.SetParentDB(this);
    mGrafFlds.SetParentDB(this);
    mMarkedFlds.SetParentDB(this);
    ResetNameIndex();
    try {
        mFields = Other.mFields;
        mFldCount = Other.mFldCount;
    } catch (const std::bad_alloc&) {
        AssertFailed("mFields = new OneObjFld[mFldCount + 1]", __FILE__, __LINE__);
        mFields.clear();
        mFldCount = 0;
    }
}

CKyxDbObj::~CKyxDbObj()
{
    mClosingForGood = 1;
    // No editor window outlives the table it shows.
    CloseEdiWinsOnTable(this);
    if (HasFile())
        CKyxDbObj::Close();
    else if (mEdiView && !EdiWinShowsView(mEdiView))
        delete mEdiView;
}

void CKyxDbObj::ResetNameIndex()
{
    mNameIndex.clear();
    mNameIndex.rehash(8);
}

int CKyxDbObj::Open(const char* Path, int ReadOnly)
{
    StatusBarText(3, GetStr1(kTextOpening), Path);
    if (!FileAccessible(Path, ReadOnly))
        return -1;
    mFldCount = 0;
    ResetNameIndex();
    const int r = CDbCalc::Open(Path, ReadOnly);
    if (r != 0) {
        char Shown[512];
        std::snprintf(Shown, sizeof Shown, "%s", Path);
        ReportFileError(GetStr1(kTextCannotOpen), TrimBlanks(Shown));
        char Memory[512] = {};
        TraceMsg(0, GetStr2(kTextOpenFailedMemory), GetMemoryStatusStr(Memory));
        return r;
    }
    BuildFldDescs();
    ResolveLists();
    if (mEdiFlds.Count(0) == 0)
        mEdiFlds.FillFromDB(-1);
    mStampRef.GetFldNoInDB(this);
    mUserRef.GetFldNoInDB(this);
    mImexRef.GetFldNoInDB(this);
    if (mSearchFld < 1 || mSearchFld > mFldCount)
        mSearchFld = 1;
    if (mReplaceFld < 1 || mReplaceFld > mFldCount)
        mReplaceFld = 1;
    TraceMsg(1, GetStr1(kTextOpened), Path, long(RecCount()), FldCount());
    return 0;
}

void CKyxDbObj::Close()
{
    if (mEdiView && !EdiWinShowsView(mEdiView))
        delete mEdiView;
    mEdiView = nullptr;
    CDbCalc::Close();
    if (!mClosingForGood)
        BuildFldDescs();
}

void CKyxDbObj::ResolveLists()
{
    mEdiFlds.ResolveAll();
    mGrafFlds.ResolveAll();
}

int CKyxDbObj::CountForDescs()
{
    if (gApplState.InitFinished)
        return CDbCalc::FldCount();
    return mDbf ? int(mDbf->num_flds) : DescCount();
}

// The descriptions of all layers in field order; a calculated field named
// like a file column is reported and kept.
void CKyxDbObj::FillDescs()
{
    for (int16_t No = 1; No <= mFldCount; ++No) {
        OneObjFld& d = mFields[size_t(No)];
        if (!gApplState.InitFinished) {
            CDbwStaticFlds::FillFldDesc(No, &d);
            continue;
        }
        FillFldDesc(No, &d);
        if (d.Ref.FldNo() != No)
            d.Ref.Set(d.Ref.Name(), No);
        if ((d.Origin & FLDORIGIN_CALC) && mDbf)
            for (int c = 1; c <= int(mDbf->num_flds); ++c)
                if (strcasecmp(d.Ref.Name(), CDbObj::FldName(int16_t(c))) == 0) {
                    MessageDlog(GetStr1(kTextCalcNamedLikeColumn), d.Ref.Name(), d.Text, mPath);
                    break;
                }
    }
    if (!gApplState.InitFinished)
        return;
    for (OneObjFld& d : mFields) {
        ReplaceUnitPlaceholder(d.Unit, sizeof d.Unit);
        ReplaceUnitPlaceholder(d.Text, sizeof d.Text);
        ReplaceUnitPlaceholder(d.PlotText, sizeof d.PlotText);
    }
}

void CKyxDbObj::BuildFldDescs()
{
    mFldCount = 0;
    mFields.clear();
    ResetNameIndex();
    int Count = CountForDescs();
    if (Count >= d_MaxdBFlds) {
        MessageDlog(GetStr1(kTextTooManyFlds), mPath, Count, d_MaxdBFlds);
        Count = d_MaxdBFlds - 1;
    }
    try {
        mFields.assign(size_t(Count) + 1, OneObjFld());
    } catch (const std::bad_alloc&) {
        AssertFailed("mFields = new OneObjFld[FldCount() + 1]", __FILE__, __LINE__);
        return;
    }
    mFldCount = int16_t(Count);
    std::snprintf(mFields[0].Text, sizeof mFields[0].Text, "Deleted?");
    mFields[0].Ref.Set("*", 0);
    FillDescs();
    for (int16_t No = 1; No <= mFldCount; ++No)
        mNameIndex.try_emplace(mFields[size_t(No)].Ref.Name(), No);
}

OneObjFld* CKyxDbObj::FldDesc(int16_t No)
{
    if (No < 0) {
        InternalError("No >= 0", No, __FILE__, __LINE__);
        return nullptr;
    }
    if (No > mFldCount || size_t(No) >= mFields.size()) {
        InternalError("No <= mFldCount", No, __FILE__, __LINE__);
        return nullptr;
    }
    return &mFields[size_t(No)];
}

bool CKyxDbObj::InRange(int16_t No)
{
    if (No < 0) {
        AssertFailed("No >= 0", __FILE__, __LINE__);
        return false;
    }
    if (No > mFldCount || size_t(No) >= mFields.size()) {
        AssertFailed("No <= mFldCount", __FILE__, __LINE__);
        return false;
    }
    return true;
}

int16_t CKyxDbObj::FldNo(const char* Name)
{
    if (!Name)
        return 0;
    if (!mNameIndex.empty()) {
        const auto it = mNameIndex.find(Name);
        return it == mNameIndex.end() ? 0 : it->second;
    }
    if (mDbf) {
        const int16_t No = CDbObj::FldNo(Name);
        if (No != 0)
            return No;
    }
    CFldRef Stored;
    Stored.Set(Name, 0);
    for (int16_t No = 1; No <= mFldCount && size_t(No) < mFields.size(); ++No)
        if (std::memcmp(mFields[size_t(No)].Ref.Name(), Stored.Name(), 32) == 0)
            return No;
    return 0;
}

int CKyxDbObj::FldNoValid(int16_t No, int Quiet)
{
    if (No >= 0 && No <= mFldCount && size_t(No) < mFields.size())
        return 1;
    char Msg[512];
    std::snprintf(Msg, sizeof Msg, GetStr1(kTextBadFldNo), int(No), mPath, int(mFldCount));
    if (!Quiet)
        MessageDlog("%s", Msg);
    TraceMsg(0, "CKyxDbObj::FldNoValid:%s\n", Msg);
    return 0;
}

int CKyxDbObj::FldIsNum(int16_t No, int DateCounts)
{
    if (!InRange(No))
        return 0;
    const char t = mFields[size_t(No)].DbTyp;
    return t == 'N' || (t == 'D' && DateCounts) ? 1 : 0;
}

int CKyxDbObj::FldIsDate(int16_t No)
{
    return InRange(No) && mFields[size_t(No)].DbTyp == 'D' ? 1 : 0;
}

char CKyxDbObj::FldTyp(int16_t No)
{
    if (!InRange(No))
        return ' ';
    if (FldIsNum(No, 0))
        return 'N';
    return FldIsDate(No) ? 'D' : mFields[size_t(No)].DbTyp;
}

int CKyxDbObj::FldLen(int16_t No, int DateAsText)
{
    if (!InRange(No))
        return 0;
    const int Len = CDbCalc::FldLen(No, DateAsText);
    return Len > 5 && (mFields[size_t(No)].Flags & FLDDATETIMEFMT) ? 19 : Len;
}

const char* CKyxDbObj::FldName(int16_t No)
{
    return InRange(No) ? mFields[size_t(No)].Ref.Name() : nullptr;
}

int CKyxDbObj::FldCount()
{
    return mFldCount;
}

const char* CKyxDbObj::FldLabel(int16_t No)
{
    if (No >= 0 && No <= mFldCount && size_t(No) < mFields.size() && mFields[size_t(No)].Text[0])
        return mFields[size_t(No)].Text;
    return CDbObj::FldLabel(No);
}

int CKyxDbObj::CheckFldValue(int16_t No, char* Text, int Quiet, char* Msg)
{
    if (!InRange(No) || !Text)
        return 0;
    const OneObjFld& d = mFields[size_t(No)];
    if ((d.Flags & FLDDATETIMEFMT) && std::strpbrk(Text, ",.-/ :")) {
        std::tm tm{};
        return ParseTimeText(Text, &tm, 0, Quiet, Msg) != 0 ? 1 : 0;
    }
    if (CDbCalc::CheckFldValue(No, Text, Quiet, Msg) == 0)
        return 0;
    if (FldIsDate(No))
        return IsValidDateText(Text, Quiet, Msg);
    float Min = 0.0f;
    float Max = 0.0f;
    if (GetMinMax(d, &Min, &Max)) {
        const double v = std::atof(Text);
        if (v < Min || v > Max) {
            // Only a numeric field's value format can take the limits.
            const std::string ValFmt = FldIsNum(No, 0) ? FldFormat(No, 0) : "%g";
            char Format[256];
            std::snprintf(Format, sizeof Format, GetStr1(kTextOutOfLimits), ValFmt.c_str(), ValFmt.c_str());
            char Message[512];
            std::snprintf(Message, sizeof Message, Format, double(Min), double(Max));
            if (!Quiet)
                MessageDlog("%s", Message);
            if (Msg) {
                std::memcpy(Msg, Message, 255);
                Msg[255] = 0;
            }
            return 0;
        }
    }
    return 1;
}

int CKyxDbObj::SetRecBuf(const char* Buffer, int Size)
{
    return CVirtualDb::SetRecBuf(Buffer, Size) != 0 ? -1 : 0;
}

int CKyxDbObj::GetInt(int16_t No)
{
    if (!FldNoValid(No, 0))
        return 0;
    return IsRedirected(No) ? CDbCalc::GetInt(No) : CDbScenario::GetInt(No);
}

int32_t CKyxDbObj::GetLong(int16_t No)
{
    if (!FldNoValid(No, 0))
        return 0;
    return IsRedirected(No) ? CDbCalc::GetLong(No) : CDbScenario::GetLong(No);
}

double CKyxDbObj::GetDouble(int16_t No)
{
    if (!FldNoValid(No, 0))
        return 0.0;
    return IsRedirected(No) ? CDbCalc::GetDouble(No) : CDbScenario::GetDouble(No);
}

double CKyxDbObj::GetExactDouble(int16_t No)
{
    if (FldNoValid(No, 0) && !IsRedirected(No) && StoredValueIsCurrent(No))
        return CDbObj::GetDouble(No);
    return GetDouble(No);
}

char* CKyxDbObj::GetExactText(int16_t No, char* Buffer)
{
    if (!FldNoValid(No, 0) || IsRedirected(No) || !StoredValueIsCurrent(No))
        return GetText(No, Buffer);
    CDbObj::GetText(No, Buffer);
    if (gOptnEdi.Conv0ToSpace && OnlyZeros(Buffer))
        Buffer[0] = 0;
    return Buffer;
}

char* CKyxDbObj::GetText(int16_t No, char* Buffer)
{
    Buffer[0] = 0;
    if (!FldNoValid(No, 0))
        return Buffer;
    if (IsRedirected(No))
        CDbCalc::GetText(No, Buffer);
    else
        CDbScenario::GetText(No, Buffer);
    if (gOptnEdi.Conv0ToSpace && FldIsNum(No, 1) && OnlyZeros(Buffer))
        Buffer[0] = 0;
    return Buffer;
}

void CKyxDbObj::PutText(int16_t No, const char* Text)
{
    if (!FldNoValid(No, 0))
        return;
    if (IsRedirected(No))
        CDbCalc::PutText(No, Text);
    else
        CVirtualDb::PutText(No, Text);
    AfterWrite(No);
}

void CKyxDbObj::PutDouble(int16_t No, double Value)
{
    if (!FldNoValid(No, 0))
        return;
    if (IsRedirected(No))
        CDbCalc::PutDouble(No, Value);
    else
        CVirtualDb::PutDouble(No, Value);
    AfterWrite(No);
}

// Stamps the record when a date-stamped field was written, marks the
// network changed for input fields and the record for the optimiser. The
// writes of the stamp itself do not stamp again.
void CKyxDbObj::AfterWrite(int16_t No)
{
    if (mInAfterWrite || !FldNoValid(No, 1) || IsUnLinked())
        return;
    ++mInAfterWrite;
    const OneObjFld& d = mFields[size_t(No)];
    const int CalcMode = d.CalcMode;
    if (d.DateStamp && No != mStampRef.FldNo() && No != mUserRef.FldNo()) {
        SetOptStatus(this, "A", 1);
        StampRecord();
    }
    if ((CalcMode & 1) || No == 0)
        SetNetChangedState(1);
    if (CalcMode >= 2)
        SetOptStatus(this, "B", 1);
    --mInAfterWrite;
}

void CKyxDbObj::StampRecord()
{
    if (mStampRef.FldNo() > 0 && CheckFldRef(mStampRef) > 0) {
        const int16_t No = mStampRef.FldNo();
        if (FldLen(No, 0) >= 14) {
            char Stamp[32] = {};
            PutText(No, GetNowTimeStamp(Stamp, 0, 0));
        } else {
            PutDouble(No, dbftoday());
        }
    }
    if (mUserRef.FldNo() > 0 && CheckFldRef(mUserRef) > 0)
        PutText(mUserRef.FldNo(), gApplSetup.CurrentUserName);
    if (mImexRef.FldNo() > 0 && CheckFldRef(mImexRef) > 0) {
        char State[256] = {};
        GetText(mImexRef.FldNo(), State);
        const char c = State[0];
        if (c == 'I' || c == 'i' || c == 'U' || c == 'u')
            PutText(mImexRef.FldNo(), "M");
    }
}

int32_t CKyxDbObj::GetLastModi()
{
    if (mStampRef.FldNo() == 0)
        return 0;
    return CheckFldRef(mStampRef) > 0 ? GetLong(mStampRef.FldNo()) : 0;
}

int CKyxDbObj::Append(int CopyLast, int NoWrite)
{
    const int r = CVirtualDb::Append(CopyLast, NoWrite);
    if (r != 0)
        return r;
    if (CopyLast) {
        const int Files = mDbf ? int(mDbf->num_flds) : DescCount();
        for (int16_t No = 1; No <= Files && No <= mFldCount; ++No)
            if (mFields[size_t(No)].Flags & FLDNOCARRYON)
                PutText(No, "");
    }
    StampRecord();
    return 0;
}

void CKyxDbObj::ApplyMarks()
{
    const bool HasMarks = mMarkedFlds.Count(0) > 0;
    for (int16_t No = 1; No <= mFldCount; ++No) {
        uint32_t& Flags = mFields[size_t(No)].Flags;
        if (HasMarks && mMarkedFlds.Find(No))
            Flags |= FLDMARKED;
        else
            Flags &= ~FLDMARKED;
    }
}

int CKyxDbObj::ReSetup(const OneObjFld* List, int a, int b, const ExtractDef* Calcs, int NoCache)
{
    const int r = CDbCalc::ReSetup(List, a, b, Calcs);
    if (HasFile() && !NoCache) {
        SetupCaches();
        AllocCaches(1, RecCount());
    }
    BuildFldDescs();
    if (HasFile())
        ResolveLists();
    ApplyMarks();
    return r;
}

int CKyxDbObj::ReSetup(int NoCache)
{
    return ReSetup(nullptr, 0, 0, nullptr, NoCache);
}

uint32_t CKyxDbObj::FldOptions(int16_t No)
{
    if (No >= 0 && No <= mFldCount && size_t(No) < mFields.size())
        return mFields[size_t(No)].Flags;
    return CDbCalc::FldOptions(No);
}

void CKyxDbObj::ClearFldMark(int16_t No)
{
    if (No >= 0 && No <= mFldCount && size_t(No) < mFields.size())
        mFields[size_t(No)].Flags &= ~FLDMARKED;
}
