// Projects the program makes and merges on its own: the default project of
// an element type, projects for the layer references of imported elements,
// imported and pasted project records, and the stored records of the
// marked projects for the clipboard.
#include "SOURCE/netfiles/ProjectMap.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/OldLayers.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kSrc = "ZevPrImp";
// The district-heating pseudo-types: supply and return.
constexpr int kTypeDhSupply = 10000;
constexpr int kTypeDhReturn = 10001;
constexpr int kTxtDhSupply = 3648;
constexpr int kTxtDhReturn = 3649;
// The largest ID a layer reference may name; 65535 counts as invalid.
constexpr long long kMaxRefID = 65534;
constexpr uint16_t kImportError = 0xFFFF;

template <size_t N> void SetText(char (&dst)[N], const char* text)
{
    std::snprintf(dst, N, "%s", text ? text : "");
}

// The key of the default project of type Typ with sub-number 0.
void AutoKey(int Typ, char (&key)[255])
{
    if (Typ == kTypeDhSupply) {
        SetText(key, "$DH_SUPPLY");
    } else if (Typ == kTypeDhReturn) {
        SetText(key, "$DH_RETURN");
    } else {
        char buf[kOldLayerNameSize];
        SetText(key, OldLayerProjName(int16_t(Typ), 0, buf));
    }
}

const char* TypeDisplayName(int Typ)
{
    const CElementDesc* desc = GetElementDesc(Typ);
    return desc ? desc->Caption() : "";
}

// The number a layer reference text stands for, or 0 when it is none.
long long RefNumber(const char* text)
{
    return IsNumeric(text) ? std::strtoll(text, nullptr, 10) : 0;
}

// The last record of the table read alone into a one-record map; the
// assertion "tempProMap.size()" and false when none can be read.
bool ReadLastRec(CDbObj* db, CProjectRec& out)
{
    CProjectMap tempProMap;
    if (db && db->RecCount() > 0)
        (void)tempProMap.ReadWriteRecs(0, db, 1, db->RecCount() - 1);
    if (tempProMap.Empty()) {
        AssertFailed("tempProMap.size()", kSrc, __LINE__);
        return false;
    }
    out = tempProMap.Projects().begin()->second;
    return true;
}

} // namespace

int CProjectMap::GetTypeProject(int Typ, uint16_t* ID, const char* Prefix)
{
    char key[255];
    AutoKey(Typ, key);
    if (Prefix)
        std::snprintf(key, sizeof key, "%s-%s", Prefix, TypeDisplayName(Typ));
    if (ID && *ID != 0)
        if (const CProjectRec* cur = FindID(*ID); cur && std::strcmp(cur->mKey, key) == 0)
            return *ID;
    if (const CProjectRec* found = FindKeyRec(key)) {
        if (ID)
            *ID = found->mID;
        return found->mID;
    }
    CProjectRec rec;
    SetText(rec.mKey, key);
    if (Prefix) {
        SetText(rec.mTitle, key);
    } else if (Typ == kTypeDhSupply || Typ == kTypeDhReturn) {
        SetText(rec.mTitle, GetStr1(Typ == kTypeDhSupply ? kTxtDhSupply : kTxtDhReturn));
    } else {
        SetText(rec.mTitle, TypeDisplayName(Typ));
        rec.mDefaultMngr = uint16_t(Typ);
    }
    // Counting starts behind the number of projects, not at NextFreeID.
    int32_t newID = Count() + 1;
    while (newID <= PRJ_MAXID && FindID(uint16_t(newID)))
        ++newID;
    if (newID > PRJ_MAXID)
        newID = NextFreeID();
    if (newID == 0) {
        TraceMsg(0, "CProjectMap::GetTypeProject: no free ID for the project \"%s\"\n", key);
        return -1;
    }
    rec.mID = uint16_t(newID);
    Insert(rec);
    if (ID)
        *ID = rec.mID;
    return rec.mID;
}

int CProjectMap::ImportLayerRef(int Typ, const char* Text, uint16_t* ID)
{
    if (!Text || IsBlankStr(Text))
        return GetTypeProject(Typ, ID, nullptr);
    if (const CProjectRec* found = FindKeyRec(Text))
        return found->mID;
    const long long number = RefNumber(Text);
    if (number > 0)
        if (const CProjectRec* byID = FindID(uint16_t(number & 0xFFFF)))
            return byID->mID;
    CProjectRec newProj;
    newProj.mFlags |= PRJ_MARKED;
    long long newID = number > 0 ? number : 0;
    if (newID < 1 || newID > kMaxRefID) {
        TraceMsg(0, "Invalid Layer ID %d replaced on Import\n", int(newID));
        newID = NextFreeID();
        if (newID == 0)
            return kImportError;
    } else if (FindID(uint16_t(newID))) {
        AssertFailed("mProjMap.find(newProj.ID) == mProjMap.end()", kSrc, __LINE__);
        return kImportError;
    }
    newProj.mID = uint16_t(newID);
    SetText(newProj.mKey, Text);
    SetText(newProj.mTitle, Text);
    Insert(newProj);
    return newProj.mID;
}

int CProjectMap::ImportRec(CDbObj* db)
{
    CProjectRec rec;
    if (!ReadLastRec(db, rec))
        return -1;
    if (rec.mID == 0 || FindID(rec.mID))
        rec.mID = NextFreeID();
    if (rec.mID == 0)
        return -1;
    if (IsBlankStr(rec.mKey))
        rec.MakeKey();
    CProjectRec* existing = FindKeyRec(rec.mKey);
    if (existing && !(existing->mFlags & PRJ_MARKED))
        return 0;
    // The exchange texts name a record's layer by its title, so the
    // placeholder of such a reference, made before the layer's own record
    // came, holds the title as its key.
    if (!existing && !IsBlankStr(rec.mTitle))
        if (CProjectRec* named = FindKeyRec(rec.mTitle); named && (named->mFlags & PRJ_MARKED))
            existing = named;
    if (existing) {
        // The placeholder of the import's layer references gives way to
        // the real project, which takes its ID and so its elements.
        rec.mID = existing->mID;
        Erase(existing->mID);
    }
    if (IsBlankStr(rec.mTitle))
        SetText(rec.mTitle, rec.mKey);
    Insert(rec);
    return 1;
}

int CProjectMap::MergeRec(CDbObj* db, uint16_t* OldID, uint16_t* NewID)
{
    CProjectRec rec;
    if (!ReadLastRec(db, rec))
        return -1;
    *OldID = rec.mID;
    if (auto found = FindTitle(rec.mTitle); found != mProjMap.end()) {
        *NewID = found->second.mID;
        return 0;
    }
    if (rec.mID == 0 || FindID(rec.mID)) {
        // The record's own key is tried first; every further ID brings its
        // own key. Once round all IDs is the most there is to try.
        int32_t candidate = NextFreeID();
        int32_t tries = 0;
        while (candidate == 0 || FindID(uint16_t(candidate)) || FindKey(rec.mKey) != mProjMap.end()) {
            if (++tries > PRJ_MAXID) {
                TraceMsg(0, "CProjectMap::MergeRec: no free ID and key for project \"%s\"\n", rec.mTitle);
                return -1;
            }
            candidate = candidate >= PRJ_MAXID ? 1 : candidate + 1;
            rec.mID = uint16_t(candidate);
            rec.MakeKey();
        }
        rec.mID = uint16_t(candidate);
    }
    *NewID = rec.mID;
    Insert(rec);
    return 1;
}

int CProjectMap::PasteRec(const char* Bytes, int Length, CProjectIdMap& IdMap, CDbObj* db, int Index)
{
    if (!db || Index < 0)
        return -1;
    if (Length != int(db->RecSize())) {
        TraceMsg(0, "CProjectMap::PasteRec: a record of %d bytes does not fit \"%s\" (%u bytes)\n", Length,
                 db->Path(), unsigned(db->RecSize()));
        return -1;
    }
    if (db->Append(0, 1) != 0 || db->SetRecBuf(Bytes, Length) != 0 || db->WriteNewRec() != 0)
        return -1;
    uint16_t oldID = 0;
    uint16_t newID = 0;
    const int merged = MergeRec(db, &oldID, &newID);
    if (merged < 0)
        return -1;
    // A project that matched an existing one leaves no record behind.
    if (merged == 0 && db->DropLastRec() != 0)
        return -1;
    if (IdMap.OldIDs.size() <= size_t(Index)) {
        IdMap.OldIDs.resize(size_t(Index) + 1);
        IdMap.NewIDs.resize(size_t(Index) + 1);
    }
    IdMap.OldIDs[size_t(Index)] = oldID;
    IdMap.NewIDs[size_t(Index)] = newID;
    return 0;
}

int CProjectMap::CopyMarkedRecs(char* Buffer, int MaxSize)
{
    std::unique_ptr<CDbObj> db(OpenDb(0, nullptr));
    if (!db)
        return -1;
    const int recSize = int(db->RecSize());
    int result = 0;
    for (int32_t i = 0; i < db->RecCount() && result == 0; ++i) {
        CProjectMap tempProMap;
        (void)tempProMap.ReadWriteRecs(0, db.get(), 1, i);
        if (tempProMap.Empty()) {
            AssertFailed("tempProMap.size()", kSrc, __LINE__);
            result = -1;
            break;
        }
        const CProjectRec* rec = FindID(tempProMap.Projects().begin()->second.mID);
        if (!rec || !(rec->mFlags & PRJ_MARKED))
            continue;
        if (MaxSize < recSize) {
            InternalError("MaxSize >= db->RecSize()", MaxSize, kSrc, __LINE__);
            result = -1;
            break;
        }
        // The record as stored, not the project as held in memory.
        if (db->GetRecBuf(Buffer, recSize) != 0) {
            result = -1;
            break;
        }
        Buffer += recSize;
        MaxSize -= recSize;
    }
    db->Close();
    return result;
}
