// Measurement data are read on worker threads and copied into the
// measuring points.
#include "SOURCE/calcctl/AbverMess.h"

#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/extcalc/MessPointMarks.h"
#include "SOURCE/loadprof/LoadProfileEval.h"
#include "SOURCE/loadprof/LoadProfileServices.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <cstring>
#include <vector>

namespace {

constexpr int kTxtNoData = 2780;
constexpr int kTxtNoPoints = 3443;
constexpr int kTxtWaitRead = 3453;
constexpr int kTxtReadErrors = 3572;
constexpr int kTxtWaitCollect = 3634;
constexpr int kTxtPointsNotUpdated = 3873;
constexpr int kTxtValuesReceived = 5019;
constexpr int kTxtNoValue = 8018;
constexpr int kTxtNotReceived = 8019;
constexpr int kLevel = 3;

MessNameMap& PointList()
{
    static MessNameMap list;
    return list;
}

MessResultSet& ReceivedList()
{
    static MessResultSet received;
    return received;
}

CKyxObjArr* Arr(uint16_t mngr)
{
    if (!gNetzMngr || mngr < 1 || mngr > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->mObjects[mngr];
}

bool QelaRuns()
{
    const GenFileParams* gen = NetGenData();
    return gen && gen->QelaRunning;
}

CGraficObjwDB* PointObj(int32_t n)
{
    CKyxObjArr* arr = Arr(MEASUREPOINTSMNGR);
    return arr && arr->DataInMem() && n >= 1 && n <= arr->Count() ? dynamic_cast<CGraficObjwDB*>(arr->GetObj(n))
                                                                    : nullptr;
}

// Text copy of column from into column to of the current record; a missing
// column is skipped.
void CopyText(CDbObj* db, const char* from, const char* to)
{
    const int16_t src = db->FldNo(from);
    const int16_t dst = db->FldNo(to);
    if (src <= 0 || dst <= 0)
        return;
    char text[256] = {};
    db->GetText(src, text);
    db->PutText(dst, text);
}

// Every point is logged with text (warning) and collected under 3873.
void ListPoints(int text, bool onlyNotUpdated)
{
    CMsgCollector collector(kTxtPointsNotUpdated, STATUS_WARNING, kLevel, MEASUREPOINTSMNGR);
    CKyxObjArr* arr = Arr(MEASUREPOINTSMNGR);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
        auto* point = PointObj(n);
        if (!point)
            continue;
        if (onlyNotUpdated && (!IsMessPointActive(point) || (AbverObjFlags(point) & ABFLAG_FROMDATA)))
            continue;
        const int t = onlyNotUpdated && !(AbverObjFlags(point) & ABFLAG_RECEIVED) ? kTxtNotReceived : text;
        char name[256] = {};
        point->GetName(name);
        CurLogPrintf(LOG_BOTH, GetStr1(t), name);
        collector.Add(point->TypeName(), point->ArrNo());
    }
}

// The received values of each point in three slots (-1: empty). Outside a
// time-dependent run slot 0 holds the latest value. During one (Stepped),
// slot 0 holds the latest value not after the evaluation time, slot 1 the
// first value after it (a forecast for the step) and slot 2 the latest
// value of all.
std::map<int, CMessRecTimes> BuildResultMap(const MessResultSet& received, const MessNameMap& points,
                                            const CTTime* Stepped, bool& bad)
{
    std::map<int, CMessRecTimes> result;
    for (const auto& [name, item] : points)
        result.emplace(item.ObjNo, CMessRecTimes(item.ObjNo));
    for (const MessItem& item : received) {
        const auto it = result.find(item.ObjNo);
        if (it == result.end()) {
            InternalError("it != resultMap.end()", item.ObjNo, "Kyxabmes", 413);
            bad = true;
            return result;
        }
        // The set is ordered by time within each point.
        CMessRecTimes& e = it->second;
        auto put = [&](int slot) {
            e.mTime[slot] = item.Time;
            e.mIndex[slot] = item.RecNo;
        };
        if (!Stepped) {
            put(0);
            continue;
        }
        put(2);
        if (CTTimeLessEq(item.Time, *Stepped))
            put(0);
        else if (e.mIndex[1] < 0)
            put(1);
    }
    return result;
}

// The slot whose value a point takes during a time-dependent run: a flow
// point that is no forecast takes the latest value outside gas networks; a
// forecast in a gas network takes the value after the evaluation time.
int ChosenSlot(CGraficObjwDB* point, const CMessRecTimes& e, bool stepped)
{
    if (!stepped)
        return 0;
    char type[256] = {};
    char future[256] = {};
    CFldRef typeRef("VALUETYP", point->DB());
    CFldRef futureRef("ISFUTURE", point->DB());
    point->GetStr(typeRef, type);
    point->GetStr(futureRef, future);
    if (std::toupper(static_cast<unsigned char>(type[0])) != 'F')
        return 0;
    const bool forecast = future[0] == 'P';
    const bool gas = IsGasMedium(NetMedium()) != 0;
    if (!forecast && !gas && e.mIndex[2] >= 0)
        return 2;
    if (forecast && gas && e.mIndex[1] >= 0)
        return 1;
    return 0;
}

// The age of a value in the unit the parameter is given in: the age in
// seconds as minutes plus seconds / 100 (so 90 s read as 1.30). Kept as
// the parameter has always been compared; it is not a plain number of
// minutes.
double AgeForLimit(const CTTime& time, const CTTime& now)
{
    const int64_t seconds = now.Seconds(0) - time.Seconds(0);
    return double(seconds / 60) + double(seconds % 60) / 100.0;
}

CTTime NowLocal()
{
    CTTime now;
    if (const std::tm* tm = LocalTime64Ex(int64_t(std::time(nullptr)), 1, 1))
        now.FromTm(*tm);
    return now;
}

} // namespace

MessResultSet& GetMessDataList()
{
    return ReceivedList();
}

void DeleteMessData()
{
    AbverStatusText("Deleting measure point data");
    PointList().clear();
    ReceivedList().clear();
    AbverStatusText("Delete finished");
}

void CopyMessRecordFields(CDbObj* PointTable)
{
    CopyText(PointTable, "VALUE", "OLDVALUE");
    CopyText(PointTable, "ZLXSTATUS", "OLDZLXSTAT");
    CopyText(PointTable, "TIME", "OLDTIME");
    CopyText(PointTable, "REMOTESTAT", "OLDREMSTAT");
    const int16_t remote = PointTable->FldNo("REMOTESTAT");
    if (remote > 0 && PointTable->GetDouble(remote) != 0)
        return;
    CopyText(PointTable, "VALUE", "GODVALUE");
    CopyText(PointTable, "TIME", "GODTIME");
    CopyText(PointTable, "REMOTESTAT", "GODREMSTAT");
}

int CollectMessPoints(MessNameMap& List, int ClearFlags, int MarkTargets)
{
    List.clear();
    if (MngrRecords(MEASUREDATAMNGR) == 0)
        return 0;
    CKyxObjArr* arr = Arr(MEASUREPOINTSMNGR);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
        auto* point = PointObj(n);
        if (!point)
            continue;
        char name[256] = {};
        CFldRef nameRef("MESSPUNKT", point->DB());
        point->GetStr(nameRef, name);
        OemUmlautsToAnsi(name);
        std::string key(name);
        key.erase(key.find_last_not_of(' ') + 1);
        if (!key.empty() && key.find_first_not_of(' ') != std::string::npos) {
            MessItem item;
            item.ObjNo = n;
            item.RecNo = -1;
            List.emplace(key, item);
        }
        if (ClearFlags) {
            SetAbverObjFlags(point, 0, ABFLAG_FROMDATA | ABFLAG_RECEIVED);
            CFldRef fromData("FROMDATA", point->DB());
            (void)point->SetStr(fromData, "");
        }
        if (MarkTargets) {
            const uint32_t marks = ((MessPointMarkA(point) & 1) ? ABFLAG_MARKA : 0) |
                                   ((MessPointMarkB(point) & 1) ? ABFLAG_MARKB : 0);
            SetAbverObjFlags(point, marks, ABFLAG_MARKA | ABFLAG_MARKB);
        }
        if ((ClearFlags) && point->FlushRec() != 0)
            return -1;
    }
    return 0;
}

int ReadMessData(MessResultSet& Received, MessNameMap& Points)
{
    const auto start = std::chrono::steady_clock::now();
    // The collector waits for the readers on a pool thread of its own.
    StartGlobalThreaders();
    MessQueue queue{CRIT_SECT_MESSQUEUE};
    CMessAppDataCollectThread collector(&Received, &queue, nullptr);
    CMessDataReadThread reader(MEASUREDATAMNGR, &collector, &Points);
    gMeasureThreader.Execute(&collector, 0, nullptr);
    gMultiThreader.Execute(&reader, MT_DIVIDE | MT_SILENT, nullptr);
    const int readResult = gMultiThreader.WaitForAll(kTxtWaitRead, &reader, nullptr);
    const int collectResult = gMeasureThreader.WaitForAll(kTxtWaitCollect, &collector, nullptr);
    const int errors = reader.mErrorCount;
    const int skipped = collector.mErrorCount.load();
    if (errors != 0 || skipped != 0)
        StatusLog2Msg(STATUS_WARNING, kLevel, GetStr1(kTxtReadErrors), errors, skipped);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    TraceMsg(1, "ReadMessAppData: %lf Millisekunden;\n", ms);
    return readResult != 0 ? readResult : collectResult;
}

int LoadMessData(int ClearFlags, int MarkTargets)
{
    if (!QelaRuns())
        DeleteMessData();
    (void)CollectMessPoints(PointList(), ClearFlags, MarkTargets);
    if (!ReceivedList().empty())
        return 0;
    if (ReadMessData(ReceivedList(), PointList()) != 0) {
        DeleteMessData();
        return -1;
    }
    return 0;
}

int ApplyMessData(CLoadProfileEval& Ctx)
{
    CKyxObjArr* points = Arr(MEASUREPOINTSMNGR);
    if (MngrRecords(MEASUREPOINTSMNGR) == 0 || !points)
        return gCalcRunState.MessData ? AbverMessageRet(-1, "%s", GetStr1(kTxtNoPoints)) : 0;
    if (gCalcRunState.OnlineCycle)
        return 0;
    CKyxObjArr* data = Arr(MEASUREDATAMNGR);
    if (MngrRecords(MEASUREDATAMNGR) == 0) {
        StatusLog2Msg(STATUS_WARNING, kLevel, GetStr1(kTxtNoData), data ? data->Name() : "");
        CurLogPrintf(LOG_MAIN, "\n");
        ListPoints(kTxtNoValue, false);
        return 0;
    }
    const GenFileParams* gen = NetGenData();
    if ((!gen || !gen->USEMESSDAT) && !gCalcRunState.MessData)
        return 0;
    if (LoadMessData(1, 0) != 0)
        return -1;
    CKyxDbObj* pointDb = points->DB();
    CKyxDbObj* dataDb = data->DB();
    std::vector<FldMatch> match(size_t(pointDb->FldCount()) + 1);
    (void)pointDb->MatchFlds(dataDb, match.data(), nullptr, nullptr);
    bool bad = false;
    const bool stepped = QelaRuns() && Ctx.mTime.IsAbsolute();
    const auto result = BuildResultMap(ReceivedList(), PointList(), stepped ? &Ctx.mTime : nullptr, bad);
    if (bad) {
        DeleteMessData();
        return -1;
    }
    CTTime now = Ctx.mTime;
    if (!now.IsAbsolute())
        now = NowLocal();
    for (const auto& [objNo, entry] : result) {
        CGraficObjwDB* point = PointObj(objNo);
        if (!point || (entry.mIndex[0] < 0 && entry.mIndex[1] < 0 && entry.mIndex[2] < 0))
            continue;
        SetAbverObjFlags(point, ABFLAG_RECEIVED, 0);
        const int slot = ChosenSlot(point, entry, stepped);
        if (entry.mIndex[slot] < 0)
            continue;
        if (gen && gen->MAXMEASAGE != 0 && AgeForLimit(entry.mTime[slot], now) > gen->MAXMEASAGE)
            continue;
        if (dataDb->ReadRec(entry.mIndex[slot]) < 0 || point->GoToRec() != 0)
            continue;
        CopyMessRecordFields(pointDb);
        if (pointDb->CopyRecByNames(dataDb, match.data(), 0, 0) < 0)
            return -1;
        if (const int16_t fromData = pointDb->FldNo("FROMDATA"); fromData > 0)
            pointDb->SetBoolFld(fromData, 1);
        if (point->FlushRec() != 0)
            return -1;
        SetAbverObjFlags(point, ABFLAG_FROMDATA, 0);
    }
    StatusLog2Msg(STATUS_INFO, kLevel, GetStr1(kTxtValuesReceived), long(ReceivedList().size()));
    ListPoints(kTxtNoValue, true);
    StatusAddPos(dataDb->RecCount());
    if (!QelaRuns())
        DeleteMessData();
    return 0;
}
