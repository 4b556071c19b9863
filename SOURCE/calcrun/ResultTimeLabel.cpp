// Time labels of the result archive and the stored form of a time.
#include "SOURCE/calcrun/ResultTimeLabel.h"

#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <chrono>
#include <cstdio>

namespace {

// The year the relative times of storm-water runs are dated to.
constexpr int kStormWaterYear = 2004;

int32_t DayNumber(const CTTime& t)
{
    using namespace std::chrono;
    const year_month_day ymd{year(t.mYear + 1900), month(unsigned(t.mMonth + 1)), day(unsigned(t.mDay))};
    return int32_t(sys_days(ymd).time_since_epoch().count());
}

std::string DatedLabel(const CTTime& t)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", int(t.mYear + 1900), int(t.mMonth + 1), int(t.mDay),
                  int(t.mHour), int(t.mMinute));
    return text;
}

} // namespace

std::string FormatResultTimeLabel(const CTTime& time, bool stormWater)
{
    if (time.IsAbsolute())
        return DatedLabel(time);
    if (stormWater) {
        CTTime dated;
        dated.SetDate(kStormWaterYear, 0, 1);
        dated.Add(time.mDay, time.mHour, time.mMinute, 1);
        return DatedLabel(dated);
    }
    const double hours = double(time.mDay) * 24 + time.mHour + time.mMinute / 100.0;
    char text[64];
    std::snprintf(text, sizeof text, "%05.02f", hours);
    return text;
}

std::string ResultTimeLabel(const CTTime& time)
{
    const bool storm = gNetzMngr && IsSWMMMedium(gNetzMngr->Medium());
    return FormatResultTimeLabel(time, storm);
}

CTTime ToSceneTime(const CTTime& time, int force, const CTTime& calcDate)
{
    if (!time.IsAbsolute() || force == 0)
        return time;
    CTTime rel;
    const int32_t days = calcDate.IsAbsolute() ? DayNumber(time) - DayNumber(calcDate) : 0;
    rel.SetRel(days, time.mHour, time.mMinute, 0);
    return rel;
}

CTTime ToSceneTime(const CTTime& time, int force)
{
    CTTime none;
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    return ToSceneTime(time, force, gen ? gen->CalcTime : none);
}
