// The list of object definitions: the stored record, the list's entries
// and flags, and the list format in the definitions file.
#include "SOURCE/netmodel/ObjectDefs.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <strings.h>

CObjectDefList gObjectDefList;

namespace {

constexpr const char* kSrc = "KYXOBDEF";

// Definitions of types the program no longer has; dropped when read.
constexpr std::array kRetiredTags = {"ABNLAYER",    "ABNLAYERPNT", "NODEMEASURES",
                                     "MEASURELIST", "DRUMAXCALIB", "CONSUMERDATA"};

void PutText(std::span<uint8_t, kObjectDefSize> b, size_t At, const char* s, size_t Size)
{
    std::memset(&b[At], 0, Size);
    std::memcpy(&b[At], s, strnlen(s, Size - 1));
}

void PutI16(std::span<uint8_t, kObjectDefSize> b, size_t At, int16_t v)
{
    b[At] = uint8_t(uint16_t(v));
    b[At + 1] = uint8_t(uint16_t(v) >> 8);
}

void GetText(std::span<const uint8_t, kObjectDefSize> b, size_t At, char* s, size_t Size)
{
    std::memcpy(s, &b[At], Size);
    s[Size - 1] = 0;
}

int16_t GetI16(std::span<const uint8_t, kObjectDefSize> b, size_t At)
{
    return int16_t(uint16_t(b[At] | (b[At + 1] << 8)));
}

} // namespace

void StoreObjectDef(const CObjectDef& Def, std::span<uint8_t, kObjectDefSize> Bytes)
{
    std::fill(Bytes.begin(), Bytes.end(), uint8_t(0));
    PutText(Bytes, 0, Def.mName, sizeof Def.mName);
    Bytes[36] = uint8_t(Def.mLetter);
    PutText(Bytes, 37, Def.mExt, sizeof Def.mExt);
    PutText(Bytes, 69, Def.mMaster, sizeof Def.mMaster);
    PutText(Bytes, 101, Def.mIDTag, sizeof Def.mIDTag);
    PutI16(Bytes, 134, Def.mPointType);
    PutI16(Bytes, 136, Def.mChanged);
    PutI16(Bytes, 138, Def.mTyp);
    PutI16(Bytes, 144, Def.mCoordinates);
}

void LoadObjectDef(std::span<const uint8_t, kObjectDefSize> Bytes, CObjectDef& Def)
{
    GetText(Bytes, 0, Def.mName, sizeof Def.mName);
    Def.mLetter = char(Bytes[36]);
    GetText(Bytes, 37, Def.mExt, sizeof Def.mExt);
    GetText(Bytes, 69, Def.mMaster, sizeof Def.mMaster);
    GetText(Bytes, 101, Def.mIDTag, sizeof Def.mIDTag);
    Def.mPointType = GetI16(Bytes, 134);
    Def.mChanged = GetI16(Bytes, 136);
    Def.mTyp = GetI16(Bytes, 138);
    Def.mCoordinates = GetI16(Bytes, 144);
}

// The list is made before the texts are loaded; it takes its name (text
// 2826) when its dialog opens. Nested lists (each definition's field list,
// edited by its Edit button), sorted, unique names, an editor.
CObjectDefList::CObjectDefList() : CStructArrDlg("", 32, kObjectDefSize, 1, OBJDEF_EDIT_DLG_RES, 1, 1, 1, 0) {}

CObjectDefList& CObjectDefList::operator=(std::initializer_list<CObjectDef> Defs)
{
    ResetAndClear();
    mDefs.assign(Defs.begin(), Defs.end());
    SyncCount();
    return *this;
}

const char* CObjectDefList::Name(int No)
{
    const CObjectDef* d = Def(No);
    return d ? d->mName : "";
}

CObjectDef* CObjectDefList::Def(int No)
{
    if (No < 0 || No >= Count()) {
        InternalError("i >= 0 && i < mCount", No, kSrc, __LINE__);
        return nullptr;
    }
    return &mDefs[size_t(No)];
}

void CObjectDefList::DeleteAll()
{
    mDefs.clear();
    CStructArrDlg::DeleteAll();
}

int CObjectDefList::InitEntry(const char* Name)
{
    if (AppendData(nullptr, 0) != 0)
        return -1;
    const int No = Count() - 1;
    if (InitEntry(No, Name) != 0) {
        DeleteEntry(No);
        return -1;
    }
    return No;
}

int CObjectDefList::InitEntry(int No, const char* NewName)
{
    CObjectDef* d = Def(No);
    if (!d)
        return -1;
    std::snprintf(d->mName, sizeof d->mName, "%s", NewName ? NewName : "");
    d->mFlds = CObjectFldListDef(d->mName);
    if (mWin == NULL_WIN)
        return 0;
    if (d->mFlds.AddFld("Zolvex ID", "ZOLVEXID", 'C', 24, 0) < 0)
        return -1;
    d->mFlds.SetMedia("*");
    return 0;
}

int CObjectDefList::AppendData(const void* Rec, int)
{
    if (Count() >= INT16_MAX)
        return -1;
    // Copied first: Rec may be a definition of this list.
    CObjectDef Copy = Rec ? *static_cast<const CObjectDef*>(Rec) : CObjectDef{};
    mDefs.push_back(std::move(Copy));
    SyncCount();
    return 0;
}

void CObjectDefList::StoreRec(int No, std::span<unsigned char> Bytes)
{
    if (const CObjectDef* d = Def(No); d && Bytes.size() >= size_t(kObjectDefSize))
        StoreObjectDef(*d, Bytes.first<kObjectDefSize>());
}

void CObjectDefList::LoadRec(int No, std::span<const unsigned char> Bytes)
{
    if (CObjectDef* d = Def(No); d && Bytes.size() >= size_t(kObjectDefSize))
        LoadObjectDef(Bytes.first<kObjectDefSize>(), *d);
}

int CObjectDefList::MakeSaveData()
{
    mSaveDefs = mDefs;
    return 0;
}

int CObjectDefList::RestoreData()
{
    if (!mSaveDefs)
        return -1;
    mDefs = *mSaveDefs;
    SyncCount();
    if (ListCtl() != NULL_WIN)
        FillList();
    return 0;
}

int CObjectDefList::InitCopy(int No, int Clear)
{
    return Clear ? ClearEntry(No) : 0;
}

int CObjectDefList::CopyElement(int No, int From)
{
    CObjectDef* d = Def(No);
    const CObjectDef* s = Def(From);
    if (!d || !s)
        return -1;
    if (d != s) {
        *d = *s;
        d->mFlds.SetParentDef(d);
    }
    return 0;
}

int CObjectDefList::ClearEntry(int No)
{
    CObjectDef* d = Def(No);
    if (!d)
        return -1;
    d->mLetter = 0;
    *d->mExt = *d->mMaster = *d->mIDTag = 0;
    d->mChanged = d->mTyp = 0;
    d->mSaveDB.reset();
    return 0;
}

int CObjectDefList::DeleteEntry(int No)
{
    if (!Def(No))
        return -1;
    mDefs.erase(mDefs.begin() + No);
    SyncCount();
    return 0;
}

int CObjectDefList::FindByTag(const char* Tag) const
{
    if (!Tag)
        return -1;
    for (size_t i = 0; i < mDefs.size(); ++i)
        if (strcasecmp(mDefs[i].mIDTag, Tag) == 0)
            return int(i);
    return -1;
}

void CObjectDefList::ResetFlags()
{
    for (CObjectDef& d : mDefs) {
        d.mChanged = d.mTyp = 0;
        d.mSaveDB.reset();
    }
}

void CObjectDefList::FreeSavedTables()
{
    for (CObjectDef& d : mDefs)
        d.mSaveDB.reset();
}

void CObjectDefList::ResetAndClear()
{
    FreeSavedTables();
    ResetFlags();
    DeleteAll();
}

void CObjectDefList::DropRetiredDefs()
{
    for (const char* tag : kRetiredTags)
        if (const int i = FindByTag(tag); i >= 0)
            DeleteEntry(i);
}

int CObjectDefList::ReadWrite(int Write, std::FILE* File, int32_t Version)
{
    if (Write)
        return WriteDefs(File);
    int16_t defSize = 0, fldSize = 0, count = 0;
    if (!ReadLE16(File, defSize) || !ReadLE16(File, fldSize) || !ReadLE16(File, count) || defSize <= 0 ||
        fldSize <= 0 || count < 0)
        return -1;
    DeleteAll();
    const int result = ReadDefs(File, defSize, count) == 0 ? 0 : -1;
    // The field lists are read in the same order; a list that fails to read
    // ends the reading with the definitions read so far.
    for (size_t i = 0; result == 0 && i < mDefs.size(); ++i) {
        if (mDefs[i].mFlds.ReadWrite(0, File, Version, fldSize) != 0) {
            mDefs.resize(i);
            SyncCount();
            return -1;
        }
    }
    if (result != 0)
        return -1;
    DropRetiredDefs();
    ResetFlags();
    if (gElementMngr)
        NameBuiltInDefs();
    return 0;
}

int CObjectDefList::ReadDefs(std::FILE* File, int DefSize, int Count)
{
    std::array<uint8_t, kObjectDefSize> bytes{};
    for (int i = 0; i < Count; ++i) {
        if (!ReadStoredRecord(File, bytes, size_t(DefSize)))
            return -1;
        CObjectDef& d = mDefs.emplace_back();
        LoadObjectDef(bytes, d);
        d.mFlds = CObjectFldListDef(d.mName);
        SyncCount();
    }
    return 0;
}

int CObjectDefList::WriteDefs(std::FILE* File)
{
    if (!WriteLE16(File, kObjectDefSize) || !WriteLE16(File, kObjFldDefSize) || !WriteLE16(File, int16_t(Count())))
        return -1;
    std::array<uint8_t, kObjectDefSize> bytes{};
    for (const CObjectDef& d : mDefs) {
        StoreObjectDef(d, bytes);
        if (std::fwrite(bytes.data(), 1, bytes.size(), File) != bytes.size())
            return -1;
    }
    for (CObjectDef& d : mDefs)
        if (d.mFlds.ReadWrite(1, File, kObjectDefsVersion, kObjFldDefSize) != 0)
            return -1;
    return 0;
}
