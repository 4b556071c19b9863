// Element type descriptors: the two constructors (types with objects and
// table-only types), the file descriptor, the class-code families, the
// names, the parent types and the members the table storage reads and
// fills (static field descriptions, default field definitions, field map,
// field-list group names).
#include "SOURCE/objects/ElementDesc.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/SymbolBitmap.h"
#include "SOURCE/objects/TemplateTable.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/BmpPicture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr const char* kSrc = "KYXEMNGR";

void CopyText(char* dst, size_t size, const char* src)
{
    std::snprintf(dst, size, "%s", src ? src : "");
}

bool CodeIn(uint16_t code, std::initializer_list<uint16_t> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Field-map kind of the flags: 1 node-dependent, 2 link, 3 in-line; the
// later test wins.
int FldMapKind(uint32_t Flags)
{
    int kind = 0;
    if (Flags & 0x1000)
        kind = 1;
    if (Flags & 0x2000)
        kind = 2;
    if (Flags & 0x4000)
        kind = 3;
    return kind;
}

} // namespace

CFileDesc::CFileDesc(char Letter, const char* Ext, const char* Master, uint32_t Flags)
    : mLetter(Letter), mFlags(Flags)
{
    CopyText(mExt, sizeof mExt, Ext);
    CopyText(mMaster, sizeof mMaster, Master);
}

void CFileDesc::SetArchiveCode(const char* Code)
{
    CopyText(mArchiveCode, sizeof mArchiveCode, Code);
}

CElementDesc::CElementDesc() = default;

CElementDesc::CElementDesc(const char* IDTag, uint32_t Flags, uint16_t TypeCode,
                           const ::StaticFldDesc* StaticFldDescs)
    : mTypeCode(TypeCode), mHasObjects(TypeCode ? 1 : 0), mFlags(Flags),
      mFldMap(std::make_unique<CFldMap>(FldMapKind(Flags))), mStaticFldDescs(CopyStaticFldDescs(StaticFldDescs))
{
    SetIDTag(IDTag);
}

CElementDesc::CElementDesc(ElementDescArgs Args)
{
    LoadDefNames(Args.CaptionText, Args.NameText, Args.StemText);
    SetIDTag(Args.IDTag);
    mTypeCode = Args.TypeCode;
    if (mTypeCode) {
        mObjSize = ElementObjSize(mTypeCode);
        mHasObjects = 1;
    }
    mFileDesc = std::move(Args.FileDesc);
    mFldMap = std::move(Args.FldMap);
    mSearchLevel = Args.SearchLevel;
    mOpMode = std::move(Args.OpMode);
    mLayerCount = Args.LayerCount;
    mDB = std::move(Args.DB);
    mPublicMngr = Args.PublicMngr;
    mFlags = Args.Flags;
    mMngrNo = Args.MngrNo;
    mViewFlags = 0xFFFF;
    mStaticFldDescs = CopyStaticFldDescs(Args.StaticFldDescs);
    mLinkRules = std::move(Args.LinkRules);
    if (mFlags & 0x10000) {
        if (!Args.MngrIndex) {
            AssertFailed("MngrIndex", kSrc, __LINE__);
            return;
        }
        int kind = FldMapKind(mFlags);
        if (IsPointClient())
            kind = 4;
        BuildTableSetup(Args, kind);
    }
    if (mFlags & 0x20000) {
        if (!Args.MngrIndex) {
            AssertFailed("MngrIndex", kSrc, __LINE__);
            return;
        }
        CreateInputMode(Args.MngrIndex, Args.ModeNo);
    }
    if (mDB && mTypeCode)
        SetTemplateObjMode(*mDB);
    if (Args.LoadBitmap)
        LoadSymbolBitmap();
}

CElementDesc::CElementDesc(const char* IDTag, int32_t MngrNo, char Letter, const char* Ext, const char* Master,
                           std::unique_ptr<CKyxDbObj> DB, const ::StaticFldDesc* StaticFldDescs, int CaptionText,
                           uint32_t Flags)
    : mMngrNo(MngrNo), mViewFlags(1), mLayerCount(1), mFlags(Flags),
      mFileDesc(std::make_unique<CFileDesc>(Letter, Ext, Master, Flags)), mDB(std::move(DB))
{
    if (CaptionText) {
        LoadResString(CaptionText, mDefCaption, sizeof mDefCaption);
    } else {
        char caption[64];
        std::snprintf(caption, sizeof caption, "%c<Net>.%s", Letter, Ext ? Ext : "");
        if (std::strlen(caption) >= sizeof mDefCaption)
            ReportInternalError("String too long", CaptionText, caption, kSrc, __LINE__);
        CopyText(mDefCaption, sizeof mDefCaption, caption);
    }
    CopyText(mDefNameStem, sizeof mDefNameStem, mDefCaption);
    CopyText(mDefName, sizeof mDefName, mDefCaption);
    SetIDTag(IDTag);
    mStaticFldDescs = CopyStaticFldDescs(StaticFldDescs);
    if (mFlags & 0x10000) {
        if (!mFldMap)
            mFldMap = std::make_unique<CFldMap>(FldMapKind(mFlags));
        if (!mDB)
            mDB = MakeTemplateTable(nullptr, nullptr);
    }
}

CElementDesc::~CElementDesc() = default;

void CElementDesc::SetIDTag(const char* IDTag)
{
    if (!IDTag)
        return;
    if (std::strlen(IDTag) >= sizeof mIDTag) {
        TraceMsg(0, "    Size = %d   IDTag = \"%s\"\n", int(sizeof mIDTag), IDTag);
        AssertFailed("strlen(IDTag) < sizeof(mIDTag)", kSrc, __LINE__);
    }
    CopyText(mIDTag, sizeof mIDTag, IDTag);
    TrimBlanks(mIDTag);
}

void CElementDesc::LoadDefNames(int CaptionText, int NameText, int StemText)
{
    if (CaptionText)
        LoadResString(CaptionText, mDefCaption, sizeof mDefCaption);
    if (NameText)
        LoadResString(NameText, mDefName, sizeof mDefName);
    else
        CopyText(mDefName, sizeof mDefName, mDefCaption);
    if (StemText)
        LoadResString(StemText, mDefNameStem, sizeof mDefNameStem);
    else
        CopyText(mDefNameStem, sizeof mDefNameStem, mDefCaption);
    // Texts of the German library may hold the OEM umlauts.
    OemUmlautsToAnsi(mDefCaption);
    OemUmlautsToAnsi(mDefName);
    OemUmlautsToAnsi(mDefNameStem);
}

void CElementDesc::BuildTableSetup(const ElementDescArgs& Args, int Kind)
{
    if (!mFldMap)
        mFldMap = std::make_unique<CFldMap>(Kind);
    std::unique_ptr<TemplateXRefs> xrefs = MakeTypeXRefs(*mFldMap, mFlags);
    if (!mDB)
        mDB = MakeTemplateTable(xrefs ? nullptr : Args.ExtraFldDescs, std::move(xrefs));
}

void CElementDesc::CreateInputMode(int MngrIndex, int ModeNo)
{
    std::unique_ptr<CInputMode> mode;
    if (mFlags & 0x1000)
        mode = std::make_unique<CKDepInputMode>(ModeNo, 0, 0, 0, 0, 0, 0, 0);
    else if (mFlags & 0x2000)
        mode = std::make_unique<CStrInputMode>(ModeNo, 0, 0, 0, 0, 0, 0, 0);
    else
        mode = std::make_unique<CInputMode>(ModeNo, 0, 0, 0, 0, 0, 0, 0);
    mode->SetMngr(MngrIndex);
    mOpMode = std::move(mode);
}

void CElementDesc::LoadSymbolBitmap()
{
    mBitmap = LoadTypeSymbol(mIDTag);
}

void CElementDesc::SetShortTag(const char* Tag)
{
    CopyText(mShortTag, sizeof mShortTag, Tag);
}

void CElementDesc::SetDefNames(const char* Caption, const char* Name, const char* Stem)
{
    CopyText(mDefCaption, sizeof mDefCaption, Caption);
    CopyText(mDefName, sizeof mDefName, Name ? Name : Caption);
    CopyText(mDefNameStem, sizeof mDefNameStem, Stem ? Stem : Caption);
}

void CElementDesc::UpdateObjSize()
{
    if (mTypeCode)
        mObjSize = ElementObjSize(mTypeCode);
}

int CElementDesc::IsGisObj() const { return mTypeCode == 1101; }
int CElementDesc::IsDrawingObj() const { return CodeIn(mTypeCode, {1018, 1020, 1024, 1026, 1028}); }
int CElementDesc::IsPointClient() const
{
    return CodeIn(mTypeCode, {1020, 1022, 1024, 1026, 1028, 1030, 1045, 1052, 1060, 1083, 1101});
}
int CElementDesc::IsPointSrvr() const { return CodeIn(mTypeCode, {1019, 1021, 1023, 1100}); }
int CElementDesc::IsInLineStrDep() const { return CodeIn(mTypeCode, {1011, 1032, 1035, 1041, 1065}); }
int CElementDesc::IsStrDep() const { return IsInLineStrDep() || mTypeCode == 1010; }
int CElementDesc::IsKnoDependent() const { return CodeIn(mTypeCode, {1005, 1006, 1043, 1046, 1053, 1058}); }
int CElementDesc::IsStrek() const
{
    return CodeIn(mTypeCode,
                  {1002, 1003, 1004, 1007, 1031, 1033, 1034, 1042, 1048, 1049, 1050, 1056, 1057, 1090, 1091});
}
int CElementDesc::IsMoveable() const { return !IsStrek() && !CodeIn(mTypeCode, {0, 1047, 1070, 1084}); }
int CElementDesc::IsIndependent() const { return !IsKnoDependent() && !IsInLineStrDep(); }
int CElementDesc::IsFreeMoveable() const { return IsIndependent() && IsMoveable(); }

char CElementDesc::FileLetter() const
{
    if (!mFileDesc) {
        AssertFailed("mFileDesc", kSrc, __LINE__);
        return 0;
    }
    return mFileDesc->mLetter;
}

const char* CElementDesc::FileName() const
{
    if (!mFileDesc) {
        AssertFailed("mFileDesc", kSrc, __LINE__);
        return "";
    }
    return mFileDesc->mExt;
}

const char* CElementDesc::Master() const
{
    if (!mFileDesc) {
        AssertFailed("mFileDesc", kSrc, __LINE__);
        return "";
    }
    return mFileDesc->mMaster;
}

std::string CElementDesc::TableFileName(const char* NetName) const
{
    if (!mFileDesc)
        return {};
    const char letter[2] = {mFileDesc->mLetter, 0};
    char name[256];
    std::snprintf(name, sizeof name, "%s%s.%s", letter, NetName ? NetName : "", mFileDesc->mExt);
    return name;
}

std::string CElementDesc::IndexFileName(const char* NetName) const
{
    if (!mFileDesc)
        return {};
    char name[256];
    std::snprintf(name, sizeof name, "%c%s.NDX", mFileDesc->mLetter, NetName ? NetName : "");
    return name;
}

CKyxDbObj* CElementDesc::DB() const
{
    if (!mDB)
        AssertFailed("mDB", kSrc, __LINE__);
    return mDB.get();
}

CInputMode* CElementDesc::OpMode() const
{
    if (!mOpMode)
        AssertFailed("mOpMode", kSrc, __LINE__);
    return mOpMode.get();
}

CKyxObjArr** CElementDesc::PublicMngr() const
{
    if (!mPublicMngr)
        AssertFailed("mPublicMngr", kSrc, __LINE__);
    return mPublicMngr;
}

std::unique_ptr<CFldMap> CElementDesc::CopyFldMap() const
{
    if (!mFldMap)
        return nullptr;
    return std::make_unique<CFldMap>(*mFldMap);
}

const ::StaticFldDesc* CElementDesc::StaticFldDescs() const
{
    return mStaticFldDescs.empty() ? nullptr : mStaticFldDescs.data();
}

const ::StaticFldDesc* CElementDesc::StaticFldDesc(int i) const
{
    if (i < 0 || size_t(i) >= mStaticFldDescs.size())
        return nullptr;
    return &mStaticFldDescs[size_t(i)];
}

void CElementDesc::AddStaticFldDescs(const ::StaticFldDesc* StaticFldDescs2)
{
    if (mStaticFldDescs.empty() || !StaticFldDescs2) {
        AssertFailed("mStaticFldDescs && StaticFldDescs2", kSrc, __LINE__);
        return;
    }
    mStaticFldDescs = MergeStaticFldDescs(mStaticFldDescs.data(), StaticFldDescs2);
}

CDefaultFldDef* CElementDesc::DefaultFldDefs()
{
    return mDefaultFldDefs.empty() ? nullptr : mDefaultFldDefs.data();
}

CDefaultFldDef* CElementDesc::DefaultFldDef(int i)
{
    if (i < 0 || size_t(i) >= mDefaultFldDefs.size())
        return nullptr;
    return &mDefaultFldDefs[size_t(i)];
}

void CElementDesc::SetDefaultFldDefs(CDefaultFldDefList List)
{
    if (!List.empty() && List.back().Ref.Name()[0])
        List.push_back(CDefaultFldDef{});
    mDefaultFldDefs = std::move(List);
}

void CElementDesc::SetLocalIDFld(CFldRef* Fld, char* Buf)
{
    mLocalIDFld = Fld;
    mLocalIDBuf = Buf;
}

void CElementDesc::SetGroupName(int Index, const char* Name)
{
    if (Index < 0 || Index >= MAXFLDLISTGROUPCOUNT) {
        AssertFailed("Index < MAXFLDLISTGROUPCOUNT", kSrc, __LINE__);
        return;
    }
    if (!mGroupNames)
        mGroupNames = std::make_unique<std::array<std::string, MAXFLDLISTGROUPCOUNT>>();
    (*mGroupNames)[size_t(Index)] = std::string(" [ ") + (Name ? Name : "") + " ]";
}

const char* CElementDesc::GroupName(int Index) const
{
    if (!mGroupNames || Index < 0 || Index >= MAXFLDLISTGROUPCOUNT)
        return "";
    return (*mGroupNames)[size_t(Index)].c_str();
}

int IsHausMngr(int Typ)
{
    return Typ == HAUMNGR || (Typ >= PIPECONMNGR && Typ <= HPIPEVALVEMNGR) ? 1 : 0;
}
