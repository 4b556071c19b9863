// Setting the network to a time of day from the balancing and the loaded
// measurement data.
#include "SOURCE/calcctl/MessDataTime.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/AbverMess.h"
#include "SOURCE/calcctl/AbverRun.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <map>
#include <vector>

namespace {

int sMessDataMode = MESSMODE_BALANCING;

CKyxObjArr* MessTimeArr(uint16_t Mngr)
{
    if (!gNetzMngr || Mngr < 1 || Mngr > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->mObjects[Mngr];
}

// The time of day of a time point (a date-time counts in local time).
CTTime MessTimeOfDay(const CTTime& Time)
{
    CTTime local = Time;
    if (local.IsAbsolute())
        local.UtcToLocal();
    CTTime day;
    day.SetRel(0, local.mHour, local.mMinute, 0);
    return day;
}

// Per measuring point the record of its value at Time in the store.
std::map<int, int> MessRecordsAt(const MessResultSet& Store, const CTTime& Time)
{
    std::map<int, int> records;
    for (const MessItem& item : Store) {
        // The store is ordered by time within each point: the first entry
        // stands until a later one is not after Time.
        const auto [it, first] = records.emplace(item.ObjNo, item.RecNo);
        if (!first && CTTimeLessEq(item.Time, Time))
            it->second = item.RecNo;
    }
    return records;
}

// The shared columns of each point's record at Time are copied into the
// point.
int ApplyMessValuesAt(const CTTime& Time)
{
    CKyxObjArr* points = MessTimeArr(MEASUREPOINTSMNGR);
    CKyxObjArr* data = MessTimeArr(MEASUREDATAMNGR);
    if (!points || !data || !points->DataInMem() || !data->DB() || !data->DB()->HasFile())
        return 0;
    CKyxDbObj* pointDb = points->DB();
    CKyxDbObj* dataDb = data->DB();
    std::vector<FldMatch> match(size_t(pointDb->FldCount()) + 1);
    (void)pointDb->MatchFlds(dataDb, match.data(), nullptr, nullptr);
    for (const auto& [objNo, recNo] : MessRecordsAt(GetMessDataList(), Time)) {
        auto* point = objNo >= 1 && objNo <= points->Count() ? dynamic_cast<CGraficObjwDB*>(points->GetObj(objNo))
                                                             : nullptr;
        if (!point)
            continue;
        if (dataDb->ReadRec(recNo) < 0 || point->GoToRec() != 0 ||
            pointDb->CopyRecByNames(dataDb, match.data(), 0, 0) < 0 || point->FlushRec() != 0) {
            TraceMsg(0, "SetMessDataTime: measuring point %d not set from record %d\n", objNo, recNo);
            return -1;
        }
    }
    return 0;
}

} // namespace

int MessDataMode()
{
    return sMessDataMode;
}

int SetMessDataMode(int Mode)
{
    const int previous = sMessDataMode;
    sMessDataMode = Mode;
    return previous;
}

int SetMessDataTime(const CTTime& Time)
{
    if (sMessDataMode != MESSMODE_TIMETABLE)
        return AbverPreRun(MessTimeOfDay(Time)) != 0 ? -1 : 0;
    // The balancing lets go of the data it applies; the writer stepping
    // through the times still needs them.
    const MessResultSet kept = GetMessDataList();
    const int balanced = AbverPreRun(MessTimeOfDay(Time));
    GetMessDataList() = kept;
    if (balanced != 0)
        return -1;
    return ApplyMessValuesAt(Time);
}
