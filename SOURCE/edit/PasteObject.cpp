// Pasting one object of a clipboard block: the matching of the block's
// table structure against the receiving table, the conversion of a record
// between the two, the project records of manager 13, and the insertion
// of a new object that reads its data image (point clients with their
// points), follows its pasted project and is logged.
#include "SOURCE/edit/ClipPaste.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/PasteReplace.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/edit/PasteSteps.h"
#include "SOURCE/netfiles/DbfRebuild.h"
#include "SOURCE/netfiles/DbfStructCompare.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kSrc = "KYXPASTE";
constexpr int kTextLogReadFailed = 3748;
constexpr int kTextLogIDConflict = 3201;
constexpr int kTextLogInserted = 3171;

// Position n of the projects: merged into the project list, whose old and
// new numbers go to position n - 1 of manager 13's paste map.
int PasteProject(const char* data, int32_t size, int32_t n, PasteTypeData& work)
{
    CKyxObjArr* projects = PasteMngr(PROJECTMNGR);
    CDbObj* db = projects ? projects->mDB : nullptr;
    if (!db || !db->HasFile()) {
        TraceMsg(0, "Paste: the network has no project table, project %ld left out\n", long(n));
        return 0;
    }
    int32_t recSize = size;
    if (ConvertPasteRecord(data, &recSize, PROJECTMNGR, work) != 0)
        return -1;
    CProjectIdMap ids;
    CProjectMap& map = gNetzMngr->Data()->ProjectMap();
    if (map.PasteRec(work.RecvStruct->record.data(), recSize, ids, db, 0) != 0)
        return -1;
    return SetPasteArrNo(PROJECTMNGR, n - 1, ids.OldIDs[0], ids.NewIDs[0]);
}

// The new project number of a pasted object's LAYER value, looked up
// among the old numbers of the pasted projects (up to the first 0).
void FollowPastedProject(CGraficObjwDB* obj)
{
    if (CurPasteRecNoMap.size() <= PROJECTMNGR || !obj->HasDB())
        return;
    const PasteRecNoMap& projects = CurPasteRecNoMap[PROJECTMNGR];
    if (projects.OldArrNo.empty() || projects.OldArrNo[0] == 0)
        return;
    CFldRef layer("LAYER");
    if (obj->DB()->CheckFldRef(layer) <= 0)
        return;
    char text[64] = {};
    obj->GetStr(layer, text);
    const long old = std::strtol(text, nullptr, 10);
    for (size_t i = 0; i < projects.OldArrNo.size() && projects.OldArrNo[i] != 0; ++i) {
        if (long(projects.OldArrNo[i]) != old)
            continue;
        std::snprintf(text, sizeof text, "%ld", long(projects.NewArrNo[i]));
        obj->SetStr(layer, text);
        obj->ReadLayer();
        return;
    }
}

// Lets a new point client read its image a second time once its points
// exist; the identifier conflicts of that reading are not counted again.
int ReadPointClientAgain(CPointClientObj* client, const char* data, int32_t size)
{
    CKyxObjArr* points = client->Manager() ? client->Manager()->mSrvrArr : nullptr;
    const int32_t count = client->Count();
    if (!points || count <= 0)
        return 0;
    if (!points->AddObjects(count))
        return -1;
    const int conflicts = gPasteRenamedIDs;
    const int r = client->LoadFromBuffer(data, unsigned(size));
    gPasteRenamedIDs = conflicts;
    return r;
}

void LogPastedObj(CLogFile* log, CCoreGraficObj* obj, int readResult, int conflictsBefore)
{
    if (readResult != 0)
        PasteLogObj(log, kPasteLogError, kTextLogReadFailed, obj);
    else if (gPasteRenamedIDs > conflictsBefore)
        PasteLogObj(log, kPasteLogError, kTextLogIDConflict, obj);
    else
        PasteLogObj(log, kPasteLogInfo, kTextLogInserted, obj);
}

} // namespace

int PreparePasteStruct(uint16_t x, dfile* blockStruct, PasteTypeData& work)
{
    CKyxObjArr* m = PasteMngr(x);
    CDbObj* theDB = m ? m->mDB : nullptr;
    work.BlockStruct = blockStruct;
    work.RecvStruct = std::make_unique<dfile>();
    if (!blockStruct || GetDbfStruct(theDB, work.RecvStruct.get()) != 0) {
        AssertFailed("! GetDbfStruct(theDB, dbfbuff)", kSrc, __LINE__);
        return -1;
    }
    dfile* recv = work.RecvStruct.get();
    work.Match.assign(size_t(recv->num_flds) + 1, FldMatch{});
    MatchDbfFields(recv, blockStruct, work.Match.data(), nullptr, nullptr);
    for (uint32_t no = 1; no <= recv->num_flds; ++no) {
        if (std::strcmp(recv->fields[no].name, theDB->Dbf()->fields[no].name) != 0) {
            AssertFailed("! strcmp((*dbfbuff->fields)[No]->name, theDB->FldDesc(No)->Ref.Name())", kSrc, __LINE__);
            return -1;
        }
    }
    if (blockStruct->record.size() < size_t(blockStruct->rec_size) + 1)
        blockStruct->record.resize(size_t(blockStruct->rec_size) + 1, ' ');
    return 0;
}

int ConvertPasteRecord(const char* data, int32_t* size, uint16_t x, PasteTypeData& work)
{
    dfile* block = work.BlockStruct;
    dfile* recv = work.RecvStruct.get();
    if (!block || !recv || *size != int32_t(block->rec_size))
        return -1;
    std::memcpy(block->record.data(), data, size_t(*size));
    std::fill(recv->record.begin(), recv->record.end(), ' ');
    if (ConvertDbfRecord(recv, block, work.Match.data(), nullptr, x, PasteMngr(x) ? PasteMngr(x)->Count() : 0, 1, 0) != 0)
        return -1;
    *size = int32_t(recv->rec_size);
    return 0;
}

void PasteLogObj(CLogFile* log, int kind, int textNo, CCoreGraficObj* obj)
{
    if (!log || !obj)
        return;
    char name[256] = {};
    if (auto* rec = dynamic_cast<CGraficObjwDB*>(obj))
        rec->GetName(name);
    const CKyxObjArr* m = obj->Manager();
    const char* tag = m && m->Desc() ? m->Desc()->IDTag() : "";
    log->Printf(kind, GetStr1(textNo), tag, long(obj->ArrNo()), name);
    log->Printf(kind, "\n");
}

int PasteObject(const char* data, int32_t size, uint16_t x, int32_t n, PasteTypeData& work, int mode,
                CLogFile* log, CCoreGraficObj** out)
{
    *out = nullptr;
    CKyxObjArr* m = PasteMngr(x);
    const CElementDesc* desc = m ? m->Desc() : nullptr;
    if (x == PROJECTMNGR)
        return PasteProject(data, size, n, work) == 0 ? 0 : -1;
    if (!m || !desc || desc->IsPointSrvr())
        return 0;
    const char* image = data;
    if (work.BlockStruct) {
        if (ConvertPasteRecord(data, &size, x, work) != 0)
            return -1;
        image = work.RecvStruct->record.data();
        if (mode == 1 && IsPasteIdType(x)) {
            const int decision = DecidePasteReplace(x, work, log, out);
            if (decision != 2)
                return decision < 0 ? -1 : 0;
        }
    }
    CCoreGraficObj* obj = m->AddObjects(1);
    if (!obj)
        return -1;
    if (mode == 1)
        obj->mState |= PASTEMARK_TOUCHED;
    ++gPasteState.Inserted;
    const int conflicts = gPasteRenamedIDs;
    gPasteState.ReadingPasted = 1;
    int r = obj->LoadFromBuffer(image, unsigned(size));
    gPasteState.ReadingPasted = 0;
    if (r == 0)
        if (auto* client = dynamic_cast<CPointClientObj*>(obj))
            r = ReadPointClientAgain(client, image, size);
    if (auto* rec = dynamic_cast<CGraficObjwDB*>(obj); rec && r == 0 && work.BlockStruct)
        FollowPastedProject(rec);
    LogPastedObj(log, obj, r, conflicts);
    if (r == 0)
        SetPasteState(obj, "I");
    *out = obj;
    return r == -1 ? -1 : 1;
}
