// The hourly flow block /QPR of the card file: the measured flows of the
// consumers with a flow measuring point, as 24 hourly values.
#include "SOURCE/extcalc/MeroxaCardFile.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"

#include <cctype>
#include <cstdlib>

namespace {

std::string MrxFlowText(CGraficObjwDB* Obj, const char* Field)
{
    char text[256] = {};
    CFldRef ref(Field);
    std::string s = Obj ? Obj->GetStr(ref, text) : "";
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

int MrxMinuteOfDay(const CTTime& T)
{
    return T.mHour * 60 + T.mMinute;
}

std::vector<MEROXAMeasureValue> MrxPointValues(int32_t Point)
{
    std::vector<MEROXAMeasureValue> values;
    for (const MEROXAMeasureValue& v : MEROXAMeasureStore())
        if (v.Point == Point)
            values.push_back(v);
    return values;
}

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

std::vector<MEROXAMeasureValue>& MEROXAMeasureStore()
{
    static std::vector<MEROXAMeasureValue> store;
    return store;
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
        while (next < Values.size() &&
               (NextHourMode ? MrxMinuteOfDay(Values[next].Time) < limit : MrxMinuteOfDay(Values[next].Time) <= limit))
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
        const std::string future = MrxFlowText(point, "ISFUTURE");
        const bool nextHour = !future.empty() && std::toupper(static_cast<unsigned char>(future[0])) == 'P';
        const int32_t node = std::atoi(MrxFlowText(point->mClient.Obj(), "KNONUM").c_str());
        const std::vector<MEROXAMeasureValue> values = MrxPointValues(n);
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
