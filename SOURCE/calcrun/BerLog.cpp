// The record writer of the calculation log table and its time texts. A
// record that cannot be written is dropped, as the outside systems that
// read the table expect; the first drop of a run is traced with its reason
// so that a missing table or a full one does not go unnoticed.
#include "SOURCE/calcrun/BerLog.h"

#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <array>
#include <cstdarg>
#include <cstdio>

int BerLogClearedOnce = 0;
int BerLogSpareOnce = 0;

namespace {

constexpr int kFullMode = 5;
constexpr int32_t kMaxRecsFullMode = 999;
// The messages one solver run may write without the table's caches growing.
constexpr int32_t kSolverMessageRoom = 1000;
constexpr int64_t kSizeLimit = 2147483647;
constexpr int64_t kSizeReserve = 10000;
constexpr int kQualBar = 9;

constexpr std::array<const char*, 11> kClassTexts = {"LIM", "SYS", "MES", "BAD", "STA", "PAR",
                                                     "PLA", "BIL", "ERR", "MSP", "LOG"};
constexpr std::array<const char*, 3> kModuleTexts = {"IM", "EX", "SE"};
constexpr std::array<const char*, 3> kTargetTexts = {"", "SR", "AR"};

// Set once a drop of the current run was traced; a new run clears it.
bool sDropTraced = false;
// Set when the table could not be opened in the current run: the later
// entries of the run are dropped without trying again, so that a network
// without the table's master shows its message once, not per entry.
bool sOpenFailed = false;

template <size_t N>
const char* TextOf(const std::array<const char*, N>& texts, int i)
{
    return i >= 0 && size_t(i) < N ? texts[size_t(i)] : "";
}

void Dropped(const char* reason, const char* text)
{
    if (sDropTraced)
        return;
    sDropTraced = true;
    TraceMsg(0, "AddBerLogRecord: the calculation log table %s; \"%s\" and the later entries of this run are not "
                "stored\n",
             reason, text);
}

CKyxObjArr* LogMngr()
{
    return gNetzMngr && BERLOGMNGR <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(BERLOGMNGR) : nullptr;
}

CKyxDbObj* OpenLogTable(const char* text)
{
    CKyxObjArr* mngr = LogMngr();
    if (!mngr) {
        Dropped("does not exist without an open network", text);
        return nullptr;
    }
    CKyxDbObj* db = mngr->HasDB() ? mngr->DB() : nullptr;
    if (gOptn.DelBerLogDbf == kFullMode && db && db->HasFile() && db->RecCount() > kMaxRecsFullMode) {
        Dropped("holds more than 999 records", text);
        return nullptr;
    }
    if (!sOpenFailed && (!db || !db->HasFile()))
        (void)MakeBerLogTableIfMissing();
    if (sOpenFailed || PrepareMngr(BERLOGMNGR, 1, 0, 0, nullptr) != 0 || !mngr->HasDB() ||
        !mngr->DB()->HasFile()) {
        sOpenFailed = true;
        Dropped("cannot be opened", text);
        return nullptr;
    }
    db = mngr->DB();
    if (int64_t(db->RecSize()) * (int64_t(db->RecCount()) + 1) + kSizeReserve >= kSizeLimit) {
        Dropped("is near its size limit of 2 GB", text);
        return nullptr;
    }
    return db;
}

void PutText(CKyxDbObj& db, const char* name, const char* text)
{
    if (const int16_t no = db.FldNo(name); no > 0)
        db.PutText(no, text);
}

void PutNumber(CKyxDbObj& db, const char* name, double value)
{
    if (const int16_t no = db.FldNo(name); no > 0)
        db.PutDouble(no, value);
}

// The object's identity in the client fields, for an object that exists.
void PutObject(CKyxDbObj& db, int16_t type, int32_t objNo)
{
    if (type < 1 || type > gNetzMngr->mMaxObj)
        return;
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(type));
    CKyxObjArr* log = LogMngr();
    if (!mngr || objNo < 1 || objNo > mngr->Count() || !log->FldMap())
        return;
    CClientID id;
    id.Set(uint16_t(type), objNo, nullptr);
    (void)id.ReadWriteRec(&db, log->FldMap(), 1, 0);
}

void PutTimes(CKyxDbObj& db)
{
    char text[32];
    PutText(db, "TIMEUTC", FormatBerLogTime(text, 0, 0));
    PutText(db, "TIMEMEZ", FormatBerLogTime(text, 1, 0));
    PutText(db, "TIMEMESZ", FormatBerLogTime(text, 1, 1));
}

// The editors of the table show the new last record.
void ShowNewRecord(int32_t recNo)
{
    RefreshEdiWinsForType(BERLOGMNGR, 0);
    ReapplyEdiFilters(BERLOGMNGR);
    if (FindEdiObjWin(BERLOGMNGR))
        EdiRecordChanged(BERLOGMNGR, recNo);
}

void FormatInto(char (&text)[1024], const char* format, va_list args) __attribute__((format(printf, 2, 0)));
void FormatInto(char (&text)[1024], const char* format, va_list args)
{
    if (!format) {
        text[0] = '\0';
        return;
    }
    std::vsnprintf(text, sizeof text, format, args);
}

} // namespace

void ResetBerLogDropTrace()
{
    sDropTraced = false;
    sOpenFailed = false;
}

void BerLogNetworkOpened()
{
    BerLogClearedOnce = 0;
    ResetBerLogDropTrace();
}

char* FormatBerLogTime(char* buffer, int useTimeZone, int useDaylightSaving)
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    const CTTime time = gCalcRunState.Qela || !gen ? gQelaTime : gen->CalcTime;
    if (!time.IsAbsolute()) {
        std::snprintf(buffer, 32, "%02d.%02d", int(time.mHour), int(time.mMinute));
        return buffer;
    }
    const std::tm* tm = LocalTime64Ex(time.Seconds(0), useTimeZone, useDaylightSaving);
    if (!tm) {
        buffer[0] = '\0';
        return buffer;
    }
    std::snprintf(buffer, 32, "%04d%02d%02d%02d%02d%02d", tm->tm_year + 1900, tm->tm_mon + 1, tm->tm_mday,
                  tm->tm_hour, tm->tm_min, tm->tm_sec);
    return buffer;
}

void AddBerLogRecord(int module, int cls, int netzNr, int16_t elementType, int32_t objNo, int target,
                     const char* source, int extCode, double numVal, const char* unit, int qualBar,
                     const char* text)
{
    CKyxDbObj* db = OpenLogTable(text ? text : "");
    if (!db)
        return;
    if (db->Append(0, 1) != 0) {
        Dropped("could not take a new record", text ? text : "");
        return;
    }
    PutTimes(*db);
    PutText(*db, "TEXT", text ? text : "");
    PutText(*db, "CLASS", TextOf(kClassTexts, cls));
    PutObject(*db, elementType, objNo);
    PutText(*db, "TARGET", TextOf(kTargetTexts, target));
    PutText(*db, "MODUL", TextOf(kModuleTexts, module));
    PutText(*db, "SOURCE", source ? source : "");
    PutNumber(*db, "NETZNR", netzNr);
    PutNumber(*db, "NUMVAL", numVal);
    if (unit)
        PutText(*db, "UNIT", unit);
    PutNumber(*db, "EXTCODE", extCode);
    PutNumber(*db, "QUALBAR", qualBar);
    if (db->WriteNewRec() != 0) {
        Dropped("could not be written", text ? text : "");
        return;
    }
    ShowNewRecord(db->RecCount() - 1);
}

void AddBerLogValue(int cls, double numVal, const char* unit, int qualBar, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    FormatInto(text, format, args);
    va_end(args);
    AddBerLogRecord(BLM_SE, cls, 0, 0, 0, BLT_NONE, "", 0, numVal, unit, qualBar, text);
}

int AddBerLogEntry(int module, int cls, int netzNr, int elementType, int32_t objNo, int target, const char* source,
                   int extCode, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    FormatInto(text, format, args);
    va_end(args);
    AddBerLogRecord(module, cls, netzNr, int16_t(elementType), objNo, target, source, extCode, 0, nullptr, kQualBar,
                    text);
    return 0;
}

int AddBerLogObjMsg(int cls, int objType, int32_t obj, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    FormatInto(text, format, args);
    va_end(args);
    return AddBerLogEntry(BLM_SE, cls, 0, objType, obj, BLT_NONE, "", 0, "%s", text);
}

int AddBerLogMsg(int cls, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    FormatInto(text, format, args);
    va_end(args);
    return AddBerLogEntry(BLM_SE, cls, 0, 0, 0, BLT_NONE, "", 0, "%s", text);
}

void PrepareBerLogForSolver()
{
    CKyxDbObj* db = OpenLogTable("");
    if (db && db->AllocCaches(1, db->RecCount() + kSolverMessageRoom) != 0)
        TraceMsg(0, "PrepareBerLogForSolver: the calculation log table has no room for a run's messages\n");
}

int BerLogToTable(int cls, int objType, int32_t obj, const char* text)
{
    return AddBerLogEntry(BLM_SE, cls, 0, objType, obj, BLT_NONE, "", 0, "%s", text ? text : "");
}
