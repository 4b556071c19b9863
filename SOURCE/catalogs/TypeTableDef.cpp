// One catalogue table definition: its registration of match rules and
// dependent fields, the resolution of their element fields, the tag-field
// lookups, its built-in entries and its dialog and caches.
#include "SOURCE/catalogs/TypeTableList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/DbfDlog.h"
#include "SOURCE/editor/CatalogueRec.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <cstring>
#include <strings.h>

CTypeTableDef::CTypeTableDef(const char* IDTag, int32_t TitleTextNo, int16_t MngrIndex, const char* FileName,
                             char TypeLetter, const char* FileExt, int16_t IDFld, int16_t NameFld,
                             int32_t EditDlgResID, uint32_t Attribs, int32_t SelectDlgResID)
    : mTitleTextNo(TitleTextNo), mMngrIndex(MngrIndex), mTypeLetter(TypeLetter), mAttribs(Attribs), mIDFld(IDFld),
      mNameFld(NameFld), mEditDlgResID(EditDlgResID),
      mSelectDlgResID(SelectDlgResID != 0 ? SelectDlgResID : EditDlgResID)
{
    // A cut tag would name another table's stored record: refuse it.
    if (!IDTag || std::strlen(IDTag) >= sizeof mIDTag)
        AssertFailed("strlen(IDTag) < sizeof(mIDTag)", __FILE__, __LINE__);
    else
        std::snprintf(mIDTag, sizeof mIDTag, "%s", IDTag);
    if (FileName)
        std::snprintf(mFileName, sizeof mFileName, "%s", FileName);
    std::snprintf(mFileExt, sizeof mFileExt, "%s", FileExt ? FileExt : "");
}

CTypeTableDef::~CTypeTableDef() = default;

void CTypeTableDef::AddMatch(int16_t Typ, int32_t FldMapIdx)
{
    if (mMatchCount > MAXMATCHES - 2) {
        AssertFailed("mMatchCount < MAXMATCHES -1", __FILE__, __LINE__);
        return;
    }
    mMatches[size_t(mMatchCount++)] = TypeTableMatchRule{Typ, nullptr, FldMapIdx};
}

void CTypeTableDef::AddMatch(int16_t Typ, CFldRef* Ref)
{
    if (mMatchCount > MAXMATCHES - 2) {
        AssertFailed("mMatchCount < MAXMATCHES -1", __FILE__, __LINE__);
        return;
    }
    mMatches[size_t(mMatchCount++)] = TypeTableMatchRule{Typ, Ref, -1};
}

void CTypeTableDef::AddDepFld(int16_t ListFldNo, int16_t Typ, int32_t FldMapIdx, int32_t Mode)
{
    if (mDepFldCount > MAXDEPFIELDS - 2) {
        AssertFailed("mDepFldCount < MAXDEPFIELDS -1", __FILE__, __LINE__);
        return;
    }
    mDepFlds[size_t(mDepFldCount++)] = TypeTableDepFld{Typ, ListFldNo, nullptr, FldMapIdx, Mode};
}

void CTypeTableDef::AddDepFld(int16_t ListFldNo, int16_t Typ, CFldRef* Ref, int32_t Mode)
{
    if (mDepFldCount > MAXDEPFIELDS - 2) {
        AssertFailed("mDepFldCount < MAXDEPFIELDS -1", __FILE__, __LINE__);
        return;
    }
    mDepFlds[size_t(mDepFldCount++)] = TypeTableDepFld{Typ, ListFldNo, Ref, -1, Mode};
}

TypeTableDepFld& CTypeTableDef::DepFld(int FldNo)
{
    if (FldNo < 0) {
        AssertFailed("fldNo >= 0", __FILE__, __LINE__);
        return mDepFlds[0];
    }
    if (FldNo >= mDepFldCount) {
        AssertFailed("fldNo < mDepFldCount", __FILE__, __LINE__);
        return mDepFlds[0];
    }
    return mDepFlds[size_t(FldNo)];
}

CFldRef* CTypeTableDef::OwnRef(const char* Name, int16_t DefaultNo)
{
    return &mOwnRefs.emplace_back(Name, int(DefaultNo));
}

char* CTypeTableDef::GetBuiltInName(int i, char* Buf) const
{
    if (!mBuiltInNames || i < 0)
        return nullptr;
    for (int n = 0; n <= i; ++n)
        if (!mBuiltInNames[n])
            return nullptr;
    std::snprintf(Buf, 256, "%s", mBuiltInNames[i]);
    return Buf;
}

namespace {

// The open table of element type Typ; null when the type has none.
CDbObj* TypTable(int16_t Typ)
{
    if (!gNetzMngr || Typ <= 0 || Typ == kAnyMatchTyp)
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(Typ));
    if (!mngr || !mngr->HasDB() || !mngr->HasOwnTableFile())
        return nullptr;
    return mngr->DB();
}

} // namespace

CFldRef* CTypeTableDef::ResolveFld(int16_t Typ, CFldRef* Ref, int32_t FldMapIdx)
{
    if (Ref) {
        if (CDbObj* db = TypTable(Typ))
            Ref->GetFldNoInDB(db);
        return Ref;
    }
    if (!gNetzMngr || Typ <= 0 || Typ == kAnyMatchTyp)
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(Typ));
    if (!mngr || !mngr->mFldMap)
        return nullptr;
    return &(*mngr->mFldMap)[FldMapIdx];
}

int CTypeTableDef::HasMatch(int16_t Typ, CFldRef& MyRef)
{
    if (!DefServesOpenNet(this))
        return 0;
    for (int i = 0; i < mMatchCount; ++i) {
        const TypeTableMatchRule& m = mMatches[size_t(i)];
        if (m.Typ != Typ)
            continue;
        CFldRef* ref = m.mRef ? ResolveFld(Typ, m.mRef, -1)
                              : (m.mFldMapIdx != 0 ? ResolveFld(Typ, nullptr, m.mFldMapIdx) : nullptr);
        if (ref)
            MyRef = *ref;
        else
            InternalError("HasMatch: tag field cannot be resolved", Typ, __FILE__, __LINE__);
        return 1;
    }
    return 0;
}

int CTypeTableDef::IsTagFld(int16_t Typ, int16_t FldNo)
{
    for (int i = 0; i < mMatchCount; ++i) {
        const TypeTableMatchRule& m = mMatches[size_t(i)];
        if (m.Typ != Typ && m.Typ != kAnyMatchTyp)
            continue;
        const CFldRef* ref = ResolveFld(Typ, m.mRef, m.mFldMapIdx);
        if (ref && ref->FldNo() > 0 && ref->FldNo() == FldNo)
            return 1;
    }
    return 0;
}

CFldRef* CTypeTableDef::GetDepFldRef(int16_t Typ, int i, int16_t* OutTyp, int Force)
{
    if (i < 0 || i >= mDepFldCount) {
        AssertFailed("Index >= 0 && Index < mDepFldCount", __FILE__, __LINE__);
        return nullptr;
    }
    const TypeTableDepFld& d = mDepFlds[size_t(i)];
    if (Typ != 0 && d.Typ != 0 && d.Typ != Typ)
        return nullptr;
    CFldRef* ref = nullptr;
    int16_t typ = 0;
    if (d.mRef) {
        typ = d.Typ != 0 ? d.Typ : Typ;
        ref = ResolveFld(typ, d.mRef, -1);
    } else if (Typ != 0 || Force) {
        typ = Typ != 0 ? Typ : int16_t(1);
        ref = ResolveFld(typ, nullptr, d.mFldMapIdx);
    } else {
        for (int16_t t = 1; gNetzMngr && t <= int16_t(gNetzMngr->mMaxObj) && !ref; ++t) {
            CFldRef* found = ResolveFld(t, nullptr, d.mFldMapIdx);
            if (found && found->FldNo() > 0) {
                ref = found;
                typ = t;
            }
        }
    }
    if (OutTyp)
        *OutTyp = typ;
    return ref && (Force || ref->FldNo() > 0) ? ref : nullptr;
}

int CTypeTableDef::FirstTagFld(int16_t* OutTyp, int16_t* OutFldNo)
{
    for (int i = 0; i < mMatchCount; ++i) {
        const TypeTableMatchRule& m = mMatches[size_t(i)];
        if (m.Typ == kAnyMatchTyp || !TypTable(m.Typ))
            continue;
        const CFldRef* ref = ResolveFld(m.Typ, m.mRef, m.mFldMapIdx);
        if (ref && ref->FldNo() > 0) {
            *OutTyp = m.Typ;
            *OutFldNo = ref->FldNo();
            return 1;
        }
    }
    return 0;
}

int CTypeTableDef::DepFldTagRef(int16_t Typ, const char* FldName, CFldRef* Out)
{
    for (int i = 0; i < mDepFldCount; ++i) {
        const TypeTableDepFld& d = mDepFlds[size_t(i)];
        if (d.Typ != Typ && d.Typ != 0)
            continue;
        const CFldRef* ref = ResolveFld(Typ, d.mRef, d.mFldMapIdx);
        if (!ref) {
            InternalError("DepFldTagRef: dependent field cannot be resolved", i, __FILE__, __LINE__);
            continue;
        }
        CFldRef tag;
        if (FldName && std::strcmp(ref->Name(), FldName) == 0 && HasMatch(Typ, tag)) {
            if (Out)
                *Out = tag;
            return 1;
        }
    }
    return 0;
}

void CTypeTableDef::CloseDlog()
{
    mDlogObj.reset();
    ClearKeyCache();
}

int CTypeTableDef::RunDlog()
{
    const int i = GetListIndex();
    if (i < 0) {
        AssertFailed("i >= 0", __FILE__, __LINE__);
        return -1;
    }
    if (i >= TABLELISTCOUNT) {
        AssertFailed("i < TABLELISTCOUNT", __FILE__, __LINE__);
        return -1;
    }
    int result = 0;
    if (mDlogObj) {
        result = mDlogObj->Run();
    } else {
        auto dlg = std::make_unique<CDbfDlog>(i, (mAttribs & ~ATTRMASK) | (HasEmptyLine() ? DBFDLG_EMPTYLINE : 0u));
        result = dlg->Run();
        if (mAttribs & DBFDLG_KEEPDB)
            mDlogObj = std::move(dlg);
    }
    ClearKeyCache();
    return result;
}

int CTypeTableDef::ChooseValue(int16_t Typ, int16_t FldNo, char* Value)
{
    if (!IsTagFld(Typ, FldNo)) {
        AssertFailed("IsTagFld(Typ, FldNo)", __FILE__, __LINE__);
        return -1;
    }
    char path[512];
    GetFileName(path);
    std::error_code ec;
    if (path[0] && std::filesystem::is_regular_file(path, ec) && mSelectDlgResID)
        (void)RunDlogOnBuffer(mSelectDlgResID, Value);
    return 0;
}

void CTypeTableDef::AddProposals(const char* Pattern, CEditListProposals& Proposals)
{
    std::unique_ptr<CDbfDlog> made;
    CDbfDlog* dlg = mDlogObj.get();
    if (!dlg) {
        // A table that cannot be opened leaves the view without entries.
        made = std::make_unique<CDbfDlog>(GetListIndex(), mAttribs & ~ATTRMASK);
        (void)made->OpenSorted();
        dlg = made.get();
    }
    if (!dlg || !dlg->GetSortDBF()) {
        AssertFailed("mDlogObj && mDlogObj->GetSortDBF()", __FILE__, __LINE__);
        return;
    }
    dlg->GetSortDBF()->AddProposals(Pattern, Proposals);
    if (made && (mAttribs & DBFDLG_KEEPDB))
        mDlogObj = std::move(made);
}

int CTypeTableDef::UsesMasterFile(const std::filesystem::path& Dir, const char* NetName, char* OutPath) const
{
    if (mMngrIndex != 0)
        return 1;
    char net[512];
    char master[512];
    GetNetFileName(net, Dir, NetName, 1);
    GetMasterFileName(master, 0);
    std::error_code ec;
    if (strcasecmp(net, master) == 0 || !std::filesystem::exists(net, ec))
        return 1;
    if (OutPath)
        std::snprintf(OutPath, 512, "%s", net);
    return 0;
}

int CTypeTableDef::UsesMasterFileNow() const
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen)
        return 1;
    return UsesMasterFile(gNetzMngr->NetDir(), gNetzMngr->NetName(), nullptr);
}
