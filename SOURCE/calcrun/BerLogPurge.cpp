// The housekeeping of the calculation log and the other time-stamped
// tables: the clearing of the log at the start of a run, and the deletion
// of records older than a configured age, which always keeps the last
// record so that a table never goes empty by age alone.
#include "SOURCE/calcrun/BerLog.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int kTxtDeletingOld = 3260;
constexpr int kProgressEvery = 50;
constexpr int64_t kOneDay = 86400;
constexpr int64_t kOneWeek = 7 * kOneDay;

// The records deleted by one pass: their count and the first and last
// record numbers counted from 1.
struct DeletedRange {
    long count = 0;
    long first = 0;
    long last = 0;
};

// The record's time stamp in seconds; -1 when it holds none.
int64_t RecordTime(CKyxDbObj& db, int16_t fld)
{
    char text[256] = {};
    db.GetText(fld, text);
    std::tm tm{};
    if (!ParseTimeStampRaw(text, &tm))
        return -1;
    return MakeTime64(&tm);
}

int DeleteRecord(CKyxDbObj& db, int32_t i)
{
    if (db.ReadRec(i) < 0)
        return -1;
    db.SetDel();
    return db.WriteRec(i);
}

DeletedRange DeleteAged(CKyxObjArr& mngr, CKyxDbObj& db, int16_t fld, int64_t now, int64_t maxAge,
                        CStatusWindow& win, const char* title)
{
    DeletedRange range;
    const int32_t count = db.RecCount();
    for (int32_t i = 0; i + 1 < count; ++i) {
        if (i % kProgressEvery == 0)
            win.ShowProgress(0, 1, i, count, title);
        if (db.ReadRec(i) < 0)
            continue;
        const int64_t stamp = RecordTime(db, fld);
        if (stamp < 0 || now - stamp <= maxAge)
            continue;
        if (mngr.DataInMem())
            if (auto* obj = dynamic_cast<CGraficObjwDB*>(mngr.GetObj(i + 1)))
                (void)RemoveObjZOLVEXID(obj);
        if (DeleteRecord(db, i) != 0) {
            TraceMsg(0, "DeleteOldRecords: record %ld of \"%s\" could not be marked deleted\n", long(i + 1),
                     db.Path());
            continue;
        }
        if (range.count++ == 0)
            range.first = i + 1;
        range.last = i + 1;
    }
    return range;
}

} // namespace

int64_t BerLogNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void ClearBerLogForRun()
{
    ResetBerLogDropTrace();
    const int mode = gOptn.DelBerLogDbf;
    if (((mode == 1 || mode == 5) && !BerLogSpareOnce) || (mode == 2 && !BerLogClearedOnce)) {
        if (gNetzMngr && gNetzMngr->mIsOpen && DeleteMngrFiles(BERLOGMNGR) == 0)
            BerLogClearedOnce = 1;
    }
    BerLogSpareOnce = 0;
}

void DeleteOldRecords(uint16_t typ, CFldRef& timeFld, int64_t maxAge)
{
    if (!gNetzMngr || typ < 1 || typ > gNetzMngr->mMaxObj || PrepareMngr(typ, 1, 0, 0, nullptr) != 0)
        return;
    CKyxObjArr* mngr = gNetzMngr->Obj(typ);
    CKyxDbObj* db = mngr && mngr->HasDB() ? mngr->DB() : nullptr;
    const int16_t fld = db && db->HasFile() ? db->FldNo(timeFld.Name()) : 0;
    if (fld <= 0)
        return;
    const int64_t now = BerLogNow();
    char title[512];
    std::snprintf(title, sizeof title, GetStr1(kTxtDeletingOld), mngr->Name(), long(db->RecCount()));
    CStatusWindow win;
    win.ShowProgress(0, 0, 0, db->RecCount(), title);
    if (gTraceLevel == 0)
        TraceMsg(0, "%s\n", title);
    const DeletedRange range = DeleteAged(*mngr, *db, fld, now, maxAge, win, title);
    TraceMsg(0, "Deleted %ld Records (No %ld to %ld)\n", range.count, range.first, range.last);
    if (db->Pack() != 0)
        TraceMsg(0, "DeleteOldRecords: \"%s\" could not be packed\n", db->Path());
    ReapplyEdiFilters(typ);
    RefreshEdiWinsForType(typ, 0);
    if (mngr->DataInMem())
        (void)mngr->ReadAllFromDB();
    win.Close();
}

int DeleteOldEventRecords()
{
    if (gOptn.DelEventsAfterDays == 0 || !gNetzMngr)
        return 0;
    CFldRef time("TIME");
    DeleteOldRecords(EVENTMNGR, time, int64_t(gOptn.DelEventsAfterDays) * kOneDay);
    return gNetzMngr->mMaxObj;
}

void DeleteOldBerLogRecords()
{
    CFldRef time("TIMEUTC");
    if (gOptn.DelBerLogDbf == 4)
        DeleteOldRecords(BERLOGMNGR, time, kOneDay);
    else if (gOptn.DelBerLogDbf == 3)
        DeleteOldRecords(BERLOGMNGR, time, kOneWeek);
}

int PurgeOldEvents()
{
    (void)DeleteOldEventRecords();
    DeleteOldBerLogRecords();
    return 0;
}
