// Occurrences of daily events on the local days of a dated simulation
// time, as instants in minutes since 1970.
#include "SOURCE/calcctl/EventClock.h"

#include "SOURCE/base/LocalTime.h"

#include <ctime>

namespace {

// Search limit of the days a step may span.
constexpr int kMaxStepDays = 3660;

// The local date of a dated time.
CTTime LocalDate(const CTTime& t)
{
    CTTime local = t;
    local.UtcToLocal();
    return local;
}

// The minute (since 1970) at which daily happens on local day `date`
// shifted by `days`; -1 outside the clock's range. Of two instants that
// show the same local time the earlier is taken (summer time); a local time
// that does not exist is read as standard time.
int64_t DailyMinute(const CTTime& date, const CTTime& daily, int days)
{
    std::tm wall{};
    wall.tm_year = date.mYear;
    wall.tm_mon = date.mMonth;
    wall.tm_mday = date.mDay + days;
    wall.tm_hour = daily.mHour;
    wall.tm_min = daily.mMinute;
    const int hour = wall.tm_hour;
    const int minute = wall.tm_min;
    const int64_t naive = MakeTime64(&wall); // the wall time read as universal time
    if (naive == -1)
        return -1;
    const std::tm* zoned = LocalTime64Ex(naive, 1, 0);
    if (!zoned)
        return -1;
    std::tm standard = *zoned;
    const int64_t zone = MakeTime64(&standard) - naive;
    const int64_t summer = naive - zone - 3600;
    if (const std::tm* shown = LocalTime64Ex(summer, 1, 1); shown && shown->tm_hour == hour && shown->tm_min == minute)
        return summer / 60;
    return (naive - zone) / 60;
}

} // namespace

int IsDailyTime(const CTTime& t)
{
    return t.mYear == 0 && t.mDay == 0 && t.mHour >= 0 && t.mHour <= 23 ? 1 : 0;
}

int64_t SecondsToDaily(const CTTime& now, const CTTime& daily)
{
    const CTTime date = LocalDate(now);
    const int64_t nowMinute = now.Minutes(0);
    for (int days = 0; days <= 2; ++days) {
        const int64_t at = DailyMinute(date, daily, days);
        if (at >= nowMinute)
            return (at - nowMinute) * 60;
    }
    return -1;
}

int DailyDue(const CTTime& now, const CTTime* prev, const CTTime& daily)
{
    const CTTime date = LocalDate(now);
    const int64_t nowMinute = now.Minutes(0);
    if (!prev)
        return DailyMinute(date, daily, 0) == nowMinute ? 1 : 0;
    const int64_t prevMinute = prev->Minutes(0);
    for (int days = 1; days >= -kMaxStepDays; --days) {
        const int64_t at = DailyMinute(date, daily, days);
        if (at < 0 || at <= prevMinute)
            return 0;
        if (at <= nowMinute)
            return 1;
    }
    return 0;
}
