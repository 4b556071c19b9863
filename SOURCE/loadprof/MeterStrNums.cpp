// The meter-to-pipe averaging cache and its reset.
#include "SOURCE/loadprof/MeterStrNums.h"

#include "SOURCE/base/Trace.h"

CMeterStrNums sgMeterStrNums;

void ResetMeterStrNums()
{
    sgMeterStrNums.mMeters.clear();
    // A fresh map: clear keeps the grown bucket array.
    std::unordered_map<int32_t, std::string>(kMeterStrNumsBuckets).swap(sgMeterStrNums.mMeters);
    sgMeterStrNums.mOrdered.clear();
}

int UseMeterStrNums(const std::function<int(CMeterStrNums&)>& Build)
{
    if (!sgMeterStrNums.mMeters.empty()) {
        TraceMsg(1, "VerBraToPipesAverage: Reusing sgMeterStrNums (%d elements)\n",
                 int(sgMeterStrNums.mMeters.size()));
        return 0;
    }
    if (const int r = Build(sgMeterStrNums); r != 0) {
        ResetMeterStrNums();
        return r;
    }
    TraceMsg(1, "VerBraToPipesAverage: Constructed new sgMeterStrNums (%d elements)\n",
             int(sgMeterStrNums.mMeters.size()));
    return 0;
}
