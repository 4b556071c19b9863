// Local time with the European daylight-saving rule, checked against
// python's zoneinfo for Europe/Berlin (where the EU rule holds from 1996),
// and the day, weekday and day-of-year arithmetic against python's datetime.
#include "SOURCE/base/LocalTime.h"

#include "tests/support/Oracle.h"
#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace {

std::tm Make(int year, int month, int day, int hour, int minute)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return t;
}

class LocalTime : public ::testing::Test {
protected:
    void SetUp() override { mZone.emplace("Europe/Berlin"); }

    std::optional<zlxtest::ScopedTimeZone> mZone;
};

TEST_F(LocalTime, DaylightSavingSwitchesAtTwoOnTheLastSundays)
{
    struct Case {
        int year, month, day, hour, minute, summer;
    } cases[] = {
        {2023, 3, 26, 1, 59, 0}, {2023, 3, 26, 2, 0, 1},   {2023, 10, 29, 1, 59, 1}, {2023, 10, 29, 2, 0, 0},
        {2023, 4, 15, 12, 0, 1}, {2023, 11, 15, 12, 0, 0}, {2023, 3, 1, 12, 0, 0},   {2024, 3, 31, 2, 0, 1},
        {2024, 3, 30, 23, 0, 0},
    };
    for (const Case& c : cases) {
        std::tm t = Make(c.year, c.month, c.day, c.hour, c.minute);
        MonthDayToYday(&t);
        EXPECT_EQ(IsDaylightSaving(&t), c.summer) << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
    }
}

TEST_F(LocalTime, MakeTime64RangeAndNormalisation)
{
    std::tm epoch = Make(1970, 1, 1, 0, 0);
    EXPECT_EQ(MakeTime64(&epoch), 0);
    std::tm early = Make(1968, 6, 1, 0, 0);
    std::tm late = Make(2040, 6, 1, 0, 0);
    EXPECT_EQ(MakeTime64(&early), -1);
    EXPECT_EQ(MakeTime64(&late), -1);

    std::tm jan = Make(2023, 1, 31, 15, 30);
    NextDay(&jan);
    EXPECT_EQ(jan.tm_mday, 32);
    EXPECT_EQ(MakeTime64(&jan), 1675209600); // 2023-02-01 00:00 UTC
    EXPECT_EQ(jan.tm_mon, 1);
    EXPECT_EQ(jan.tm_mday, 1);
    EXPECT_EQ(jan.tm_wday, 3);
    EXPECT_EQ(jan.tm_yday, 31);

    std::tm month13 = Make(2023, 13, 1, 0, 0); // carried into January 2024
    EXPECT_EQ(MakeTime64(&month13), 1704067200);
}

TEST_F(LocalTime, NegativeTimeHasNoBreakdown)
{
    EXPECT_EQ(LocalTime64Ex(-1, 1, 1), nullptr);
}

TEST_F(LocalTime, YdayToMonthDayFollowsTheLeapYearCalendar)
{
    struct Case {
        int yday, month, day;
    } cases[] = {{0, 0, 1}, {30, 0, 31}, {31, 1, 1}, {57, 1, 27}, {58, 1, 28}, {59, 1, 29},
                 {60, 2, 1}, {365, 11, 31}};
    for (const Case& c : cases) {
        std::tm t{};
        t.tm_yday = c.yday;
        YdayToMonthDay(&t);
        EXPECT_EQ(t.tm_mon, c.month) << c.yday;
        EXPECT_EQ(t.tm_mday, c.day) << c.yday;
    }
}

// Every hour (and its last second) from the Saturday before to the Monday
// after the last Sundays of March and October, 1996 to 2037.
const char* const kOracleScript = R"(
import datetime, zoneinfo
z = zoneinfo.ZoneInfo("Europe/Berlin")
utc = datetime.timezone.utc
for y in range(1996, 2038):
    for m in (3, 10):
        d = datetime.date(y, m, 31)
        while d.weekday() != 6:
            d -= datetime.timedelta(days=1)
        start = int(datetime.datetime(d.year, d.month, d.day, tzinfo=utc).timestamp()) - 86400
        for h in range(72):
            for off in (0, 3599):
                t = start + h * 3600 + off
                l = datetime.datetime.fromtimestamp(t, z)
                other = l.replace(fold=1 - l.fold)
                ambiguous = 1 if other.utcoffset() != l.utcoffset() else 0
                print(t, l.year, l.month, l.day, l.hour, l.minute, l.second, (l.weekday() + 1) % 7,
                      l.timetuple().tm_yday - 1, 1 if l.dst() else 0, ambiguous)
)";

TEST_F(LocalTime, AgreesWithZoneinfoAroundEveryTransition)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", kOracleScript}, out), 0);
    std::istringstream lines(out);
    int64_t t;
    int year, month, day, hour, minute, second, wday, yday, dst, ambiguous;
    int count = 0;
    while (lines >> t >> year >> month >> day >> hour >> minute >> second >> wday >> yday >> dst >> ambiguous) {
        ++count;
        SCOPED_TRACE(t);
        const std::tm* local = LocalTime64Ex(t, 1, 1);
        ASSERT_NE(local, nullptr);
        EXPECT_EQ(local->tm_year + 1900, year);
        EXPECT_EQ(local->tm_mon + 1, month);
        EXPECT_EQ(local->tm_mday, day);
        EXPECT_EQ(local->tm_hour, hour);
        EXPECT_EQ(local->tm_min, minute);
        EXPECT_EQ(local->tm_sec, second);
        EXPECT_EQ(local->tm_wday, wday);
        EXPECT_EQ(local->tm_yday, yday);
        EXPECT_EQ(local->tm_isdst, dst);

        // The rule is applied to standard (winter) time.
        std::tm standard = *LocalTime64Ex(t, 1, 0);
        EXPECT_EQ(IsDaylightSaving(&standard), dst);

        std::tm wall = Make(year, month, day, hour, minute);
        wall.tm_sec = second;
        wall.tm_isdst = dst;
        EXPECT_EQ(MakeTime64Ex(&wall, 1, 1), t);
        EXPECT_EQ(wall.tm_wday, wday);
        EXPECT_EQ(wall.tm_yday, yday);
        if (!ambiguous) {
            std::tm unknown = Make(year, month, day, hour, minute);
            unknown.tm_sec = second;
            EXPECT_EQ(MakeTime64Ex(&unknown, 1, 1), t);
        }
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_EQ(count, 42 * 2 * 72 * 2);
}

// Every day from 1970 to 2039: its day count, weekday and day of the year,
// and the day after it; and the leap-year calendar of day numbers.
const char* const kCalendarScript = R"(
import datetime
one = datetime.timedelta(days=1)
d = datetime.date(1970, 1, 1)
while d.year < 2040:
    n = d + one
    print("D", d.year, d.month, d.day, (d - datetime.date(1970, 1, 1)).days, (d.weekday() + 1) % 7,
          d.timetuple().tm_yday - 1, n.year, n.month, n.day)
    d = n
for k in range(366):
    d = datetime.date(2024, 1, 1) + k * one
    print("Y", k, d.month, d.day)
)";

TEST_F(LocalTime, DayAndWeekdayArithmeticAgreesWithPythonDatetime)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", kCalendarScript}, out), 0);
    std::istringstream lines(out);
    std::string kind;
    int days = 0, ydays = 0;
    while (lines >> kind) {
        if (kind == "D") {
            int year, month, day, count, wday, yday, nextYear, nextMonth, nextDay;
            lines >> year >> month >> day >> count >> wday >> yday >> nextYear >> nextMonth >> nextDay;
            SCOPED_TRACE(testing::Message() << year << "-" << month << "-" << day);
            ++days;
            std::tm t = Make(year, month, day, 0, 0);
            MonthDayToYday(&t);
            EXPECT_EQ(t.tm_yday, yday);
            EXPECT_EQ(MakeTime64(&t), int64_t{count} * 86400);
            EXPECT_EQ(t.tm_wday, wday);
            EXPECT_EQ(t.tm_yday, yday);

            std::tm next = Make(year, month, day, 17, 45);
            NextDay(&next);
            MakeTime64(&next);
            EXPECT_EQ(next.tm_year + 1900, nextYear);
            EXPECT_EQ(next.tm_mon + 1, nextMonth);
            EXPECT_EQ(next.tm_mday, nextDay);
            EXPECT_EQ(next.tm_hour, 0);
        } else {
            int yday, month, day;
            lines >> yday >> month >> day;
            SCOPED_TRACE(yday);
            ++ydays;
            std::tm t{};
            t.tm_yday = yday;
            YdayToMonthDay(&t);
            EXPECT_EQ(t.tm_mon + 1, month);
            EXPECT_EQ(t.tm_mday, day);
        }
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_EQ(days, 25567); // 1970-01-01 .. 2039-12-31
    EXPECT_EQ(ydays, 366);
}

} // namespace
