// Archive rows of the dynamic simulation's exchange: step tables from the
// objects, received rows into the objects and the result tables, and the
// column check of an archive master.
#include "SOURCE/imex/ArchiveStepRows.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CVirtualDb.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kGenParams = 12;
constexpr int kTxtMissingArchiveFld = 3316;
constexpr int kTxtWriteBack = 2164;

using MatchList = std::vector<FldMatch>;

// The columns of an archive row that name the row's object. In an owner's
// record columns of these names refer to something else (a measuring
// point's CLIENTID is the object it measures), so a row copied into its
// owner's record leaves them alone.
constexpr const char* kRowRefFlds[] = {"CLIENTID", "CLIENTTYP", "CLIENTNO", nullptr};

// Target's columns matched by name against source's, except those named
// in skip (null-terminated, or null): one entry per column of target.
MatchList Match(CDbObj* target, CDbObj* source, const char* const* skip = nullptr)
{
    if (!target->Dbf() || !source->Dbf())
        return {};
    MatchList list(size_t(target->Dbf()->num_flds) + 1);
    if (target->MatchFlds(source, list.data(), skip, nullptr) != 0)
        list.clear();
    return list;
}

// The cached form of a table whose values live in its field caches, or
// null.
CVirtualDb* CachedTable(CDbObj* db)
{
    auto* cached = dynamic_cast<CVirtualDb*>(db);
    return cached && cached->GetCachingMode() != CACHE_NONE && cached->ArrRecCount() > 0 ? cached : nullptr;
}

// The record buffer of source's current record brought up to date from
// its caches, so that a copy by names takes the values the program holds.
// The source is only read: its file is not written.
void CachesToBuffer(CDbObj* source, int32_t recNo)
{
    if (CVirtualDb* cached = CachedTable(source))
        cached->CacheToRecForRead(recNo);
}

CKyxObjArr* OwnerMngr(uint16_t ownerType)
{
    if (!gNetzMngr || ownerType < 1 || ownerType > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(ownerType);
}

void PutRef(CDbObj* db, const char* idName, uint16_t typ, int32_t objNo)
{
    if (const int16_t f = db->FldNo("CLIENTID"))
        db->PutText(f, idName);
    if (const int16_t f = db->FldNo("CLIENTTYP"))
        db->PutDouble(f, typ);
    if (const int16_t f = db->FldNo("CLIENTNO"))
        db->PutDouble(f, objNo);
}

// Appends one row to archive holding the current record of source. A
// detached archive keeps the row in its caches only: the copied columns
// go there from the record buffer.
int AppendCopy(CDbObj* archive, CDbObj* source, const MatchList& list)
{
    if (archive->Append(0, 1) != 0) {
        AssertFailed("! arcDB->Append(0, 1)", __FILE__, __LINE__);
        return -5;
    }
    if (list.empty())
        return 0;
    if (archive->CopyRecByNames(source, const_cast<FldMatch*>(list.data()), 1, 0) != 0) {
        AssertFailed("! arcDB->CopyRecByNames()", __FILE__, __LINE__);
        return -6;
    }
    auto* cached = dynamic_cast<CVirtualDb*>(archive);
    if (cached && cached->IsUnLinked())
        cached->RecToCaches(list.data());
    return 0;
}

void PutLabel(CDbObj* archive, const char* timeLabel)
{
    if (!timeLabel)
        return;
    if (const int16_t f = archive->FldNo("TIME"))
        archive->PutText(f, timeLabel);
}

// Room in a detached archive's caches for `more` further rows: 0, or -1.
int GrowArchive(CDbObj* archive, int32_t more)
{
    auto* cached = dynamic_cast<CVirtualDb*>(archive);
    if (!cached || !cached->IsUnLinked())
        return 0;
    const int64_t want = int64_t(cached->RecCount()) + more;
    if (want <= cached->ArrRecCount())
        return 0;
    if (want > INT32_MAX || cached->GrowCaches(int32_t(want)) != 0) {
        AssertFailed("GrowCaches(RecCount() + records)", __FILE__, __LINE__);
        return -1;
    }
    return 0;
}

int WriteNew(CDbObj* archive)
{
    if (archive->WriteNewRec() != 0) {
        AssertFailed("! arcDB->WriteNewRec()", __FILE__, __LINE__);
        return -6;
    }
    return 0;
}

int FillGenRow(CDbObj* owner, CDbObj* archive, const MatchList& list, const char* timeLabel)
{
    if (owner->ReadRec(0) < 0)
        return -1;
    CachesToBuffer(owner, 0);
    if (const int r = AppendCopy(archive, owner, list); r != 0)
        return r;
    PutLabel(archive, timeLabel);
    return WriteNew(archive);
}

int FillObjectRow(CDbObj* owner, CDbObj* archive, const MatchList& list, CGraficObjwDB* obj, uint16_t ownerType,
                  const char* timeLabel)
{
    if (owner->ReadRec(obj->RecNo()) < 0)
        return -1;
    CachesToBuffer(owner, obj->RecNo());
    char name[256] = {};
    if (!GetObjIDNameEx(obj, name, sizeof name, 1))
        name[0] = 0;
    if (const int r = AppendCopy(archive, owner, list); r != 0)
        return r;
    PutRef(archive, name, ownerType, obj->ArrNo());
    PutLabel(archive, timeLabel);
    return WriteNew(archive);
}

bool TimeMatches(CDbObj* received, const char* timeFilter)
{
    if (!timeFilter)
        return true;
    char text[256] = {};
    if (const int16_t f = received->FldNo("TIME"))
        received->GetText(f, text);
    return std::strcmp(text, timeFilter) == 0;
}

int CopyIntoOwner(CDbObj* owner, CDbObj* received, MatchList& list, int32_t recNo)
{
    if (owner->ReadRec(recNo) < 0 || list.empty())
        return -7;
    // A table whose values live in its field caches takes the copy there:
    // the record is filled from the caches first, and the copied columns
    // go back into them, so that the write-back keeps them.
    auto* cached = dynamic_cast<CVirtualDb*>(owner);
    const bool caches = cached && cached->GetCachingMode() != CACHE_NONE && cached->HasCachedFlds();
    if (caches)
        cached->CacheToRec(recNo, 0);
    if (owner->CopyRecByNames(received, list.data(), 0, 0) != 0)
        return -7;
    if (caches)
        cached->RecToCaches(list.data());
    return owner->Flush() < 0 ? -7 : 0;
}

int AppendResultRow(CDbObj* resultTable, CDbObj* received, MatchList& list)
{
    if (const int r = AppendCopy(resultTable, received, list); r != 0)
        return r;
    return WriteNew(resultTable);
}

} // namespace

CGraficObjwDB* ArchiveRowObject(CDbObj* received, uint16_t ownerType)
{
    char id[256] = {};
    if (const int16_t f = received->FldNo("CLIENTID"))
        received->GetText(f, id);
    CKyxObjArr* mngr = OwnerMngr(ownerType);
    if (id[0] != 0) {
        CGraficObjwDB* obj = FindObjByZOLVEXID(id);
        if (obj && obj->MngrIndex() == ownerType)
            return obj;
        return mngr ? mngr->FindByIDName(id) : nullptr;
    }
    const int16_t noFld = received->FldNo("CLIENTNO");
    if (!noFld || !mngr)
        return nullptr;
    const int32_t no = received->GetLong(noFld);
    if (no < 1 || no > mngr->Count())
        return nullptr;
    return dynamic_cast<CGraficObjwDB*>(mngr->GetObj(no));
}

void RereadOwnerObjects(uint16_t ownerType)
{
    if (ownerType == kGenParams) {
        if (gNetzMngr && gNetzMngr->ReadGenData() != 0)
            TraceMsg(0, "RereadOwnerObjects: the general parameters could not be read again\n");
        return;
    }
    CKyxObjArr* mngr = OwnerMngr(ownerType);
    if (!mngr || !mngr->HasOwnTableFile())
        return;
    for (int32_t i = 1; i <= mngr->Count(); ++i)
        if (auto* obj = dynamic_cast<CGraficObjwDB*>(mngr->GetObj(i)))
            (void)obj->ReadOwnRec(); // a record that does not read keeps the object's values
}

int32_t SumArchiveOwnerRecords()
{
    int32_t sum = 0;
    if (!gElementMngr || !gNetzMngr)
        return 0;
    for (int t = 1; t <= gElementMngr->Count() && t <= gNetzMngr->mMaxObj; ++t) {
        if (!gElementMngr->HasDesc(t))
            continue;
        const uint16_t owner = uint16_t(gElementMngr->Get(t)->mResultMngr);
        CKyxObjArr* mngr = owner ? OwnerMngr(owner) : nullptr;
        if (mngr && mngr->HasOwnTableFile())
            sum += mngr->RecCount();
    }
    return sum;
}

int32_t CountArchiveRecords()
{
    int32_t sum = 0;
    if (!gElementMngr || !gNetzMngr)
        return 0;
    for (int t = 1; t <= gElementMngr->Count() && t <= gNetzMngr->mMaxObj; ++t) {
        if (!gElementMngr->HasDesc(t) || gElementMngr->Get(t)->mResultMngr == 0)
            continue;
        CKyxObjArr* mngr = OwnerMngr(uint16_t(t));
        if (mngr && mngr->HasOwnTableFile())
            sum += mngr->DB()->RecCount();
    }
    return sum;
}

std::vector<FldMatch> MatchArchiveFlds(CDbObj* target, CDbObj* source)
{
    return target && source ? Match(target, source) : MatchList{};
}

int WriteObjectsToArchive(CDbObj* owner, CDbObj* archive, CFldMap*, uint16_t ownerType, int,
                          const ArchiveAppendExtras& extras)
{
    if (!owner || !archive || !owner->HasFile() || !archive->HasFile()) {
        AssertFailed("owner && archive", __FILE__, __LINE__);
        return -1;
    }
    MatchList own;
    if (!extras.match)
        own = Match(archive, owner);
    const MatchList& list = extras.match ? *extras.match : own;
    if (ownerType == kGenParams)
        return GrowArchive(archive, 1) != 0 ? -1 : FillGenRow(owner, archive, list, extras.timeLabel);
    CKyxObjArr* mngr = OwnerMngr(ownerType);
    if (!mngr || GrowArchive(archive, mngr->Count()) != 0)
        return -1;
    for (int32_t i = 1; i <= mngr->Count(); ++i) {
        if (extras.every500 && i % kArchiveProgressStep == 0)
            extras.every500();
        auto* obj = dynamic_cast<CGraficObjwDB*>(mngr->GetObj(i));
        if (!obj)
            continue;
        if (const int r = FillObjectRow(owner, archive, list, obj, ownerType, extras.timeLabel); r != 0)
            return r;
    }
    return 0;
}

int WriteTableToArchive(CDbObj* table, CDbObj* archive, uint16_t type, CFldMap*, const char* timeLabel)
{
    if (!table || !archive || !table->HasFile() || !archive->HasFile()) {
        AssertFailed("table && archive", __FILE__, __LINE__);
        return -1;
    }
    const MatchList list = Match(archive, table);
    CKyxObjArr* mngr = type == kGenParams ? nullptr : OwnerMngr(type);
    const int32_t count = table->RecCount();
    if (GrowArchive(archive, count) != 0)
        return -1;
    for (int32_t r = 0; r < count; ++r) {
        if (IsApplThread())
            (void)StatusProgress(100, 1, r, count, GetStr1(kTxtWriteBack), table->FileName());
        CGraficObjwDB* obj = mngr ? dynamic_cast<CGraficObjwDB*>(mngr->GetObj(r + 1)) : nullptr;
        if (mngr && (!obj || obj->IsDeleted() || obj->IsInactive()))
            continue;
        if (table->ReadRec(r) < 0)
            return -1;
        CachesToBuffer(table, r);
        if (const int rc = AppendCopy(archive, table, list); rc != 0)
            return rc;
        if (obj) {
            // The name comes from the table given, positioned on the row:
            // the object's own table is shared with the other threads.
            char name[256] = {};
            if (!GetIDName(type, table, mngr->mFldMap.get(), name, sizeof name, 1))
                name[0] = 0;
            PutRef(archive, name, type, obj->ArrNo());
        }
        PutLabel(archive, timeLabel);
        if (const int rc = WriteNew(archive); rc != 0)
            return rc;
    }
    return 0;
}

int CheckArchiveTableColumns(CDbObj* owner, CDbObj* master, CFldMap*, uint16_t)
{
    if (!master || !master->HasFile())
        return 0;
    int missing = 0;
    for (const char* name : kArchiveRefFlds) {
        if (master->FldNo(name) != 0)
            continue;
        MessageDlog(GetStr1(kTxtMissingArchiveFld), name, owner ? owner->FileName() : master->FileName());
        ++missing;
    }
    return missing;
}

int ApplyResultRows(uint16_t type, CDbObj* owner, CDbObj* received, const char* timeFilter,
                    const std::vector<char>* flagged, CDbObj* resultTable, int32_t* applied)
{
    if (applied)
        *applied = 0;
    if (!owner || !received || !owner->HasFile() || !received->HasFile() || !gElementMngr) {
        AssertFailed("owner && received", __FILE__, __LINE__);
        return -1;
    }
    const uint16_t ownerType = uint16_t(gElementMngr->Get(type)->mResultMngr);
    MatchList toOwner = Match(owner, received, kRowRefFlds);
    MatchList toResult = resultTable && resultTable->HasFile() ? Match(resultTable, received) : MatchList{};
    for (int32_t r = 0; r < received->RecCount(); ++r) {
        if (received->ReadRec(r) < 0 || !TimeMatches(received, timeFilter))
            continue;
        CachesToBuffer(received, r);
        int32_t objNo = 0;
        int32_t recNo = 0;
        if (ownerType != kGenParams) {
            CGraficObjwDB* obj = ArchiveRowObject(received, ownerType);
            if (!obj) {
                TraceMsg(1, "ApplyResultRows: row %d of \"%s\" names no object of type %d\n", int(r),
                         received->FileName(), int(ownerType));
                continue;
            }
            objNo = obj->ArrNo();
            recNo = obj->RecNo();
        }
        if (const int rc = CopyIntoOwner(owner, received, toOwner, recNo); rc != 0)
            return rc;
        if (applied)
            ++*applied;
        const bool wanted = !flagged || (objNo < int32_t(flagged->size()) && (*flagged)[size_t(objNo)]);
        if (!toResult.empty() && wanted)
            if (const int rc = AppendResultRow(resultTable, received, toResult); rc != 0)
                return rc;
    }
    return 0;
}

int LoadArchiveStepFile(uint16_t ownerType, const std::filesystem::path& path)
{
    CKyxObjArr* mngr = OwnerMngr(ownerType);
    if (!mngr || !mngr->HasOwnTableFile()) {
        TraceMsg(0, "LoadArchiveStepFile: the table of type %d is not open\n", int(ownerType));
        return -1;
    }
    CDbObj arc;
    if (arc.Open(path.c_str(), 1) != 0) {
        AssertFailed("! arcDB.Open(inDbName, 1)", __FILE__, __LINE__);
        return -4;
    }
    // The rows name their owner type; the archive type is the one whose
    // owner it is.
    uint16_t archiveType = 0;
    for (int t = 1; t <= gElementMngr->Count() && !archiveType; ++t)
        if (gElementMngr->HasDesc(t) && gElementMngr->Get(t)->mResultMngr == ownerType)
            archiveType = uint16_t(t);
    const int result = archiveType ? ApplyResultRows(archiveType, mngr->DB(), &arc, nullptr, nullptr, nullptr) : -1;
    arc.Close();
    if (result == 0)
        RereadOwnerObjects(ownerType);
    return result;
}
