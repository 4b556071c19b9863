// The hourly flow block /QPR of the card file: the measured flows of the
// consumers with a flow measuring point, as 24 hourly values, from the
// measurement-data store of the measuring points.
#include "SOURCE/extcalc/MeroxaCardFile.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/AbverMess.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"

#include <cctype>
#include <cstdlib>

namespace {

int MrxFlowLines(std::FILE* F, int32_t Node, const std::vector<double>& Hours)
{
    int rc = std::fprintf(F, "%4X  0000", unsigned(Node)) < 0;
    for (size_t h = 0; h < Hours.size(); ++h) {
        if (h == 12)
            rc |= std::fprintf(F, "\n%4X  1200", unsigned(Node)) < 0;
        rc |= std::fprintf(F, " %7.3f", Hours[h] / 1000) < 0;
    }
    rc |= std::fputs("\n", F) < 0;
    return rc ? -1 : 0;
}

} // namespace

int MEROXAClockMinutes(const CTTime& T)
{
    CTTime local = T;
    if (local.IsAbsolute())
        local.UtcToLocal();
    return local.mHour * 60 + local.mMinute;
}

int MEROXALoadMeasures()
{
    if (MEROXAObjCount(MEASUREPOINTSMNGR) == 0)
        return 0;
    if (LoadMessData(0, 1) != 0)
        return -1;
    for (const MessItem& item : GetMessDataList())
        MEROXATimePoints().insert(item.Time);
    return 0;
}

void MEROXADropMeasures()
{
    if (!GetMessDataList().empty())
        DeleteMessData();
    MEROXATimePoints().clear();
}

std::vector<MEROXAMeasureValue> MEROXAPointValues(int32_t Point)
{
    std::vector<MEROXAMeasureValue> values;
    CKyxObjArr* archive =
        gNetzMngr && MEASUREDATAMNGR <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(MEASUREDATAMNGR) : nullptr;
    CKyxDbObj* db = archive ? archive->DB() : nullptr;
    const int16_t valueNo = db && db->HasFile() ? db->FldNo("VALUE") : int16_t(0);
    for (const MessItem& item : GetMessDataList()) {
        if (item.ObjNo != Point)
            continue;
        MEROXAMeasureValue v;
        v.Time = item.Time;
        if (valueNo > 0 && db->ReadRec(item.RecNo) >= 0)
            v.Value = db->GetDouble(valueNo);
        values.push_back(v);
    }
    return values;
}

std::vector<double> MEROXAHourlyValues(const std::vector<MEROXAMeasureValue>& Values, bool NextHourMode)
{
    std::vector<double> hours;
    if (Values.empty())
        return hours;
    double value = Values.front().Value;
    size_t next = 0;
    hours.push_back(value);
    for (int h = 1; h < 24; ++h) {
        const int limit = h * 60;
        while (next < Values.size() && (NextHourMode ? MEROXAClockMinutes(Values[next].Time) < limit
                                                     : MEROXAClockMinutes(Values[next].Time) <= limit))
            value = Values[next++].Value;
        hours.push_back(value);
    }
    return hours;
}

int WriteConsumerFlowBlock(std::FILE* F)
{
    bool header = false;
    int rc = 0;
    for (int32_t n = 1; n <= MEROXAObjCount(MEASUREPOINTSMNGR); ++n) {
        auto* point = dynamic_cast<CMessStellenObj*>(MEROXALiveObj(MEASUREPOINTSMNGR, n));
        if (!point || !RegEventIsFlowOnConsumer(point))
            continue;
        if (!header)
            rc |= std::fputs("/QPR\n", F) < 0 ? -1 : 0;
        header = true;
        const std::string future = MEROXAObjText(point, "ISFUTURE");
        const bool nextHour = !future.empty() && std::toupper(static_cast<unsigned char>(future[0])) == 'P';
        const int32_t node = std::atoi(MEROXAObjText(point->mClient.Obj(), "KNONUM").c_str());
        const std::vector<MEROXAMeasureValue> values = MEROXAPointValues(n);
        if (values.empty()) {
            TraceMsg(1, "WriteConsumerFlowBlock: no measured values of measuring point %d\n", int(n));
            continue;
        }
        rc |= MrxFlowLines(F, node, MEROXAHourlyValues(values, nextHour));
    }
    if (header)
        rc |= std::fputs("\n", F) < 0 ? -1 : 0;
    return rc ? -1 : 0;
}
