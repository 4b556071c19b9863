// Undoing and redoing one step: the old or new record images go back into
// their tables, appended records are removed or appended again, and the
// graphic objects of the records follow.
#include "SOURCE/edit/Undo.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr int kTxtUndoProgress = 3365;
constexpr int kTxtRedoProgress = 3366;
constexpr int kTxtUndoRefused = 3401;
// Steps of more events than this show their progress.
constexpr size_t kProgressFrom = 50;

// The object of a record when the type's objects are in memory.
CGraficObjwDB* ObjOfRecord(CKyxObjArr* arr, int mngr, int32_t recNo)
{
    if (!arr->DataInMem() || recNo < 0 || recNo >= arr->Count())
        return nullptr;
    return dynamic_cast<CGraficObjwDB*>(gNetzMngr->ObjAt(uint16_t(mngr), recNo));
}

// Puts the identifiers of a re-read object back into the indexes.
void RegisterObjIDs(CGraficObjwDB* obj)
{
    (void)AddObjZOLVEXID(obj);
    CKyxObjArr* arr = obj->Manager();
    const CElementDesc* desc = arr ? arr->Desc() : nullptr;
    if (desc && desc->LocalIDFld() && arr->LocalIDIndex())
        arr->AddObjLocalID(obj);
}

const char* KindText(int kind)
{
    return kind == DBF_EVENT_APPEND ? "DBF_EVENT_APPEND" : "DBF_EVENT_WRITE ";
}

// Makes the image the current record's content. Putting the image's own
// deletion mark marks the record changed, so that the next flush writes it.
int PutImage(CDbObj* db, const char* image, int size)
{
    if (db->SetRecBuf(image, size) != 0)
        return -1;
    db->PutText(0, image[0] == '*' ? "*" : " ");
    return 0;
}

// Shows where the table editor would show the changed field: its window
// of the type, else one opened at the record.
void ShowEditedField(int mngr, int32_t recNo)
{
    if (FindEdiObjWin(mngr) == nullptr)
        (void)OpenEdiWin(mngr, recNo, 0);
}

int ApplyWrite(const CDBEvent& e, int cmd, int mngr, CKyxObjArr* arr, uint16_t fldNo, int update)
{
    CGraficObjwDB* obj = ObjOfRecord(arr, mngr, e.mRecNo);
    if (obj)
        UnregisterObjIDs(obj);
    const char* image = cmd == REDO_CMD ? e.NewData() : e.OldData();
    CDbObj* db = e.mDB;
    (void)db->ReadRec(e.mRecNo);
    if (image && PutImage(db, image, e.mSize) != 0)
        return -1;
    if (db->Flush() < 0) {
        TraceMsg(0, "*** %s: record %d of %s could not be written\n", cmd == REDO_CMD ? "Redo" : "Undo",
                 int(e.mRecNo), db->Path());
        return -1;
    }
    if (obj && update) {
        obj->RecordChanged(2);
        RegisterObjIDs(obj);
    }
    if (fldNo)
        ShowEditedField(mngr, e.mRecNo);
    return 0;
}

// Appends the record again. It gets at once the image it had at the end of
// the step (image), so that its object reads the record as it was, not a
// blank one, and the header's record count reaches the file before the
// step's later writes go into the record.
int RedoAppend(const CDBEvent& e, CKyxObjArr* arr, const char* image)
{
    CDbObj* db = e.mDB;
    const bool objects = arr->DataInMem() != 0;
    const CElementDesc* desc = arr->Desc();
    if (!objects || !desc || !desc->IsPointClient()) {
        if (db->Append(0, 0) != 0)
            return -1;
        if (image && PutImage(db, image, e.mSize) != 0)
            return -1;
    }
    if (db->CheckOutOfDate() != 0) {
        TraceMsg(0, "*** Redo: the record count of %s could not be written\n", db->Path());
        return -1;
    }
    if (!objects)
        return 0;
    auto* obj = dynamic_cast<CGraficObjwDB*>(arr->AddObjects(1));
    if (!obj)
        return -1;
    obj->Activate();
    (void)obj->ReadOwnRec();
    RegisterObjIDs(obj);
    return 0;
}

int UndoAppend(const CDBEvent& e, int mngr, CKyxObjArr* arr)
{
    CDbObj* db = e.mDB;
    CGraficObjwDB* obj = ObjOfRecord(arr, mngr, e.mRecNo);
    // Only the record and object that the step appended may go: anything
    // appended since (under an undo lock) would be removed in their place.
    if (e.mRecNo != db->RecCount() - 1 || (obj && obj != arr->LastObj())) {
        MessageDlog(GetStr1(kTxtUndoRefused), arr->Name());
        return -1;
    }
    if (obj) {
        gNetzMngr->SelectAll(1, 0, 1, 0);
        if (auto* draw = dynamic_cast<CKyxDrawObj*>(obj))
            (void)draw->Delete();
        UnregisterObjIDs(obj);
        obj->CleanUpDependents();
        arr->RemoveLast();
    }
    return db->DropLastRec();
}

// Applies one event of a step; a redone append takes redoImage as its
// record's content.
int ApplyUndoEvent(const CDBEvent& e, int cmd, uint16_t fldNo, int update, const char* redoImage = nullptr)
{
    const int mngr = ManagerIndexOfTable(e.mDB);
    if (!e.mDB) {
        AssertFailed("mDB", __FILE__, __LINE__);
        return -1;
    }
    if (!mngr) {
        AssertFailed("Typ", __FILE__, __LINE__);
        return -1;
    }
    if (!e.mDB->HasFile())
        return 0;
    TraceMsg(0, "   %s CDBEvent %s ID %3d Typ %2d, RecNo %4d [showEdi=%d; update=%d](Old: %c, New: %c)\n",
             cmd == REDO_CMD ? "Redo" : "Undo", KindText(e.mKind), e.mID, mngr, int(e.mRecNo), int(fldNo), update,
             e.OldFirst(), e.NewFirst());
    CKyxObjArr* arr = gNetzMngr->Obj(uint16_t(mngr));
    if (e.mKind == DBF_EVENT_WRITE)
        return ApplyWrite(e, cmd, mngr, arr, fldNo, update);
    const int r = cmd == REDO_CMD ? RedoAppend(e, arr, redoImage) : UndoAppend(e, mngr, arr);
    RefreshEdiWinsForType(mngr, 1);
    return r;
}

bool SameRecord(const CDBEvent& a, const CDBEvent& b)
{
    return a.mDB == b.mDB && a.mRecNo == b.mRecNo;
}

} // namespace

void UnregisterObjIDs(CGraficObjwDB* obj)
{
    (void)RemoveObjZOLVEXID(obj);
    CKyxObjArr* arr = obj->Manager();
    const CElementDesc* desc = arr ? arr->Desc() : nullptr;
    if (!desc || !desc->LocalIDFld() || !arr->LocalIDIndex())
        return;
    char id[256] = {};
    obj->GetStr(*desc->LocalIDFld(), id);
    arr->RemoveLocalID(id, obj->ArrNo());
}

int DbfEventList::RefusesRun(int cmd)
{
    // The appended record numbers of each table, in recording order.
    std::map<CDbObj*, std::vector<int32_t>> appends;
    for (const CDBEvent& e : mEvents)
        if (e.mKind == DBF_EVENT_APPEND && e.mDB && e.mDB->HasFile())
            appends[e.mDB].push_back(e.mRecNo);
    for (auto& [db, recs] : appends) {
        std::sort(recs.begin(), recs.end());
        // Undo removes the last records of the table, redo appends behind
        // them: either way they must be the records the step recorded.
        const int32_t first = cmd == REDO_CMD ? db->RecCount() : db->RecCount() - int32_t(recs.size());
        for (size_t i = 0; i < recs.size(); ++i) {
            if (recs[i] == first + int32_t(i))
                continue;
            const int mngr = ManagerIndexOfTable(db);
            TraceMsg(0, "*** %s of \"%s\" refused: record %d of %s is not where the step left it\n",
                     cmd == REDO_CMD ? "Redo" : "Undo", Title(), int(recs[i]), db->Path());
            MessageDlog(GetStr1(kTxtUndoRefused), mngr ? gNetzMngr->Obj(uint16_t(mngr))->Name() : db->FileName());
            return 1;
        }
    }
    return 0;
}

void DbfEventList::Run(int cmd)
{
    gUndoRedoActive = 1;
    const size_t n = mEvents.size();
    const bool progress = n > kProgressFrom;
    char text[UNDO_TITLE_SIZE + 64] = {};
    if (progress) {
        std::snprintf(text, sizeof text, GetStr1(cmd == REDO_CMD ? kTxtRedoProgress : kTxtUndoProgress), Title());
        StatusWinText(-1, int(n), "%s", text);
    }
    auto step = [&](size_t pos) {
        if (progress)
            (void)StatusProgress(0, 1, long(pos + 1), long(n), "%s", text);
    };
    if (cmd == REDO_CMD) {
        for (size_t i = 0; i < n; ++i) {
            step(i);
            // The last change of the record in this step holds its final
            // image.
            const auto later = std::find_if(mEvents.rbegin(), mEvents.rend() - long(i) - 1,
                                            [&](const CDBEvent& o) { return SameRecord(o, mEvents[i]); });
            const bool laterChange = later != mEvents.rend() - long(i) - 1;
            const char* image = laterChange ? later->NewData() : mEvents[i].NewData();
            (void)ApplyUndoEvent(mEvents[i], cmd, mFldNo, laterChange ? 0 : 1, image);
        }
    } else {
        for (size_t k = 0; k < n; ++k) {
            const size_t i = n - 1 - k;
            step(k);
            const auto earlier = mEvents.begin() + long(i);
            // Undoing an earlier append of the record removes it anyway.
            if (std::any_of(mEvents.begin(), earlier, [&](const CDBEvent& o) {
                    return o.mKind == DBF_EVENT_APPEND && SameRecord(o, mEvents[i]);
                }))
                continue;
            const bool earlierChange =
                std::any_of(mEvents.begin(), earlier, [&](const CDBEvent& o) { return SameRecord(o, mEvents[i]); });
            (void)ApplyUndoEvent(mEvents[i], cmd, mFldNo, earlierChange ? 0 : 1);
        }
    }
    // The record counts of the tables reach their file headers.
    gNetzMngr->CheckInAllTables();
    CloseStatusWinIfTemp();
    InvalidateGrafWin();
    gUndoRedoActive = 0;
}
