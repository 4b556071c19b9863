// Local time with the European daylight-saving rule. The calendar
// arithmetic is our own (leap year = year divisible by 4, valid within
// 1901..2099); only the zone offset and the daylight-saving bias are read
// from the C library (tzset, timezone, daylight).
#include "SOURCE/base/LocalTime.h"

#include <array>

namespace {

// Day of the year (0-based) of the last day of the previous month, in a
// year without 29 February; entry 12 is the year's last day.
constexpr std::array<int, 13> kMonthEnd = {-1, 30, 58, 89, 119, 150, 180, 211, 242, 272, 303, 333, 364};

constexpr int64_t kSecsPerDay = 86400;
// Beyond these bounds the original zone arithmetic is done on the UTC
// breakdown (the first three days and the end of the 32-bit range).
constexpr int64_t kLowBound = 259201;
constexpr int64_t kHighBound = 2147224446;

bool IsLeap(int yearSince1900)
{
    return (yearSince1900 + 1900) % 4 == 0;
}

// The zone's offset in seconds west of UTC and the daylight-saving bias
// (negative: summer time is that many seconds ahead), read afresh so that a
// changed TZ takes effect.
struct ZoneSettings {
    int64_t offset;
    int64_t dstBias;
};

ZoneSettings ReadZone()
{
    tzset();
    return {static_cast<int64_t>(timezone), daylight ? -3600 : 0};
}

// Floor division for day counts before 1970.
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Breaks `t` down as UTC into `out` (daylight flag 0). Works for any value
// whose year fits the record.
void BreakDownUtc(int64_t t, std::tm& out)
{
    int64_t days = FloorDiv(t, kSecsPerDay);
    int64_t secs = t - days * kSecsPerDay;
    out.tm_hour = static_cast<int>(secs / 3600);
    out.tm_min = static_cast<int>(secs % 3600 / 60);
    out.tm_sec = static_cast<int>(secs % 60);
    // 1 January 1970 was a Thursday.
    out.tm_wday = static_cast<int>(((days + 4) % 7 + 7) % 7);
    // Four-year blocks of 1461 days starting with 1969-01-01 (the leap
    // year last) keep the divisible-by-four rule exact.
    int64_t rest = days + 365;
    int64_t blocks = FloorDiv(rest, 1461);
    int year = 69 + static_cast<int>(4 * blocks);
    rest -= blocks * 1461;
    for (;;) {
        int len = IsLeap(year) ? 366 : 365;
        if (rest < len)
            break;
        rest -= len;
        ++year;
    }
    out.tm_year = year;
    out.tm_yday = static_cast<int>(rest);
    int month = 0;
    int leapAdd = IsLeap(year) ? 1 : 0;
    while (month < 11 && out.tm_yday > kMonthEnd[month + 1] + (month + 1 >= 2 ? leapAdd : 0))
        ++month;
    out.tm_mon = month;
    out.tm_mday = out.tm_yday - (kMonthEnd[month] + (month >= 2 ? leapAdd : 0));
    out.tm_isdst = 0;
}

// Day of the year of the last Sunday of `month` (2 = March, 9 = October).
int LastSundayYday(int yearSince1900, int month)
{
    int lastDay = kMonthEnd[month + 1] + (IsLeap(yearSince1900) ? 1 : 0);
    int64_t y = yearSince1900;
    int64_t weekday = ((y - 70) * 365 + lastDay + (y - 69) / 4 + 4) % 7;
    if (weekday < 0)
        weekday += 7;
    return lastDay - static_cast<int>(weekday);
}

bool CheckedAdd(int64_t& sum, int64_t add)
{
    return !__builtin_add_overflow(sum, add, &sum);
}

bool CheckedMul(int64_t& value, int64_t factor)
{
    return !__builtin_mul_overflow(value, factor, &value);
}

thread_local std::tm tLocalTime;

} // namespace

int IsDaylightSaving(const std::tm* t)
{
    if (t->tm_mon < 2 || t->tm_mon > 9)
        return 0;
    if (t->tm_mon > 2 && t->tm_mon < 9)
        return 1;
    int sunday = LastSundayYday(t->tm_year, t->tm_mon);
    if (t->tm_mon == 2)
        return (t->tm_yday > sunday || (t->tm_yday == sunday && t->tm_hour >= 2)) ? 1 : 0;
    return (t->tm_yday < sunday || (t->tm_yday == sunday && t->tm_hour < 2)) ? 1 : 0;
}

std::tm* LocalTime64Ex(int64_t t, int useTimeZone, int useDaylightSaving)
{
    if (t < 0)
        return nullptr;
    ZoneSettings zone = ReadZone();
    if (t < kLowBound || t > kHighBound) {
        // Near the ends of the range the zone is applied to the UTC
        // breakdown and the result normalised (across the year's start
        // when the zone lies west of Greenwich).
        BreakDownUtc(t, tLocalTime);
        int64_t local = t - zone.offset;
        if (IsDaylightSaving(&tLocalTime))
            local -= zone.dstBias;
        BreakDownUtc(local, tLocalTime);
        return &tLocalTime;
    }
    int64_t local = useTimeZone ? t - zone.offset : t;
    BreakDownUtc(local, tLocalTime);
    if (useDaylightSaving && IsDaylightSaving(&tLocalTime)) {
        BreakDownUtc(local - zone.dstBias, tLocalTime);
        tLocalTime.tm_isdst = 1;
    }
    return &tLocalTime;
}

int64_t MakeTime64Ex(std::tm* t, int useTimeZone, int useDaylightSaving)
{
    int64_t year = t->tm_year;
    int64_t month = t->tm_mon;
    if (year < 69 || year > 139)
        return -1;
    if (month < 0 || month > 11) {
        year += FloorDiv(month, 12);
        month -= FloorDiv(month, 12) * 12;
        if (year < 69 || year > 139)
            return -1;
    }
    int monthEnd = kMonthEnd[month] + ((IsLeap(static_cast<int>(year)) && month > 1) ? 1 : 0);
    int64_t value = (year - 70) * 365 + (year - 1) / 4 - 17 + monthEnd;
    if (!CheckedAdd(value, t->tm_mday) || !CheckedMul(value, 24) || !CheckedAdd(value, t->tm_hour)
        || !CheckedMul(value, 60) || !CheckedAdd(value, t->tm_min) || !CheckedMul(value, 60)
        || !CheckedAdd(value, t->tm_sec))
        return -1;

    std::tm broken{};
    if (useTimeZone || useDaylightSaving) {
        ZoneSettings zone = ReadZone();
        if (!CheckedAdd(value, zone.offset))
            return -1;
        const std::tm* local = LocalTime64Ex(value, useTimeZone, useDaylightSaving);
        if (!local)
            return -1;
        if (t->tm_isdst > 0 || (t->tm_isdst < 0 && local->tm_isdst > 0)) {
            if (!CheckedAdd(value, zone.dstBias))
                return -1;
            local = LocalTime64Ex(value, useTimeZone, useDaylightSaving);
            if (!local)
                return -1;
        }
        broken = *local;
    } else {
        if (value < 0)
            return -1;
        BreakDownUtc(value, broken);
    }
    *t = broken;
    return value;
}

int64_t MakeTime64(std::tm* t)
{
    return MakeTime64Ex(t, 0, 0);
}

void MonthDayToYday(std::tm* t)
{
    int month = t->tm_mon < 0 ? 0 : (t->tm_mon > 11 ? 11 : t->tm_mon);
    t->tm_yday = kMonthEnd[month] + ((IsLeap(t->tm_year) && month > 1) ? 1 : 0) + t->tm_mday;
}

void YdayToMonthDay(std::tm* t)
{
    // Leap-year calendar: month m ends on kMonthEnd[m + 1], plus one from
    // February on.
    auto leapEnd = [](int m) { return kMonthEnd[m] + (m >= 2 ? 1 : 0); };
    int month = 0;
    while (month < 11 && t->tm_yday > leapEnd(month + 1))
        ++month;
    t->tm_mon = month;
    t->tm_mday = t->tm_yday - leapEnd(month);
}

void NextDay(std::tm* t)
{
    t->tm_hour = 0;
    t->tm_min = 0;
    t->tm_sec = 0;
    ++t->tm_mday;
}

std::string CurrentTimeOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}
