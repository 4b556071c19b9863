// CTTime: setters, normalisation, comparisons, parsing, texts, and the
// date arithmetic and time-zone conversions checked against python's
// datetime and zoneinfo (Europe/Berlin).
#include "SOURCE/base/KyxTTime.h"

#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

namespace {

CTTime Abs(int y, int mo, int d, int h, int mi, int s = 0)
{
    CTTime t;
    t.SetDate(y, mo - 1, d);
    t.mHour = h;
    t.mMinute = mi;
    t.mSecond = s;
    return t;
}

std::string Fmt(const CTTime& t, int kind)
{
    char buf[128];
    return t.Format(buf, sizeof buf, kind);
}

class KyxTTime : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mZone.emplace("Europe/Berlin");
    }

    std::optional<zlxtest::ScopedTimeZone> mZone;
};

TEST_F(KyxTTime, SettersAndRelativeValues)
{
    CTTime t;
    t.SetHHMM(1.15f);
    EXPECT_EQ(t.mHour, 1);
    EXPECT_EQ(t.mMinute, 15);

    t.SetRel(0, 0, -30, 0);
    EXPECT_EQ(t.mDay, -1);
    EXPECT_EQ(t.mHour, 23);
    EXPECT_EQ(t.mMinute, 30);
    EXPECT_STREQ(t.FormatRel(), "-1:23:30");
    EXPECT_EQ(Fmt(t, 7), "-1:23:30");
    t.SetRel(1, 2, 3, 0);
    EXPECT_STREQ(t.FormatRel(), "+1:02:03");

    t.Clear();
    t.SetDate(2024, 1, 31);
    EXPECT_EQ(t.mYear, 124);
    EXPECT_EQ(t.mDay, 31);

    t.SetRel(0, 0, 0, 3 * 86400 + 61);
    EXPECT_EQ(t.mDay, 3);
    EXPECT_EQ(t.mMinute, 1);
    EXPECT_EQ(t.mSecond, 1);
}


// A stored "hh.mm" that is no time (a damaged field: infinite, not a
// number, more hours than any time holds) gives 0 hours 0 minutes and no
// conversion out of range; every other value keeps its hours and minutes.
TEST_F(KyxTTime, HoursAndMinutesOfStoredTimes)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float hhmm;
        bool ok;
        int32_t hours;
        int32_t minutes;
    } cases[] = {
        {12.30f, true, 12, 30},        {0.45f, true, 0, 45},
        {1000000.0f, true, 1000000, 0}, {1000064.0f, false, 0, 0},
        {3e9f, false, 0, 0},           {-3e9f, false, 0, 0},
        {inf, false, 0, 0},            {-inf, false, 0, 0},
        {std::nanf(""), false, 0, 0},
    };
    for (const auto& c : cases) {
        int32_t hours = -7;
        int32_t minutes = -7;
        EXPECT_EQ(c.ok, SplitHHMM(c.hhmm, hours, minutes)) << c.hhmm;
        EXPECT_EQ(c.hours, hours) << c.hhmm;
        EXPECT_EQ(c.minutes, minutes) << c.hhmm;
        CTTime t;
        t.SetHHMM(c.hhmm);
        if (!c.ok) {
            EXPECT_EQ(0, t.mHour) << c.hhmm;
            EXPECT_EQ(0, t.mMinute) << c.hhmm;
        }
    }
}
// Time texts from damaged files may hold any number: each part is held to
// what a time can hold, so that the time in minutes and a step added to it
// never overflow (the sanitizer ends the test if they do).
TEST_F(KyxTTime, PartsOfDamagedTimeTextsAreHeldInRange)
{
    for (const char* text : {"-99999999999:00:00", "+2147483647:12:30", "+2147483647.0.0 00:00"}) {
        CTTime t;
        t.Parse(text, 0);
        EXPECT_LE(std::abs(t.mDay), kMaxTimePart) << text;
        EXPECT_LE(std::abs(t.mHour), kMaxTimePart) << text;
        t.Minutes(0);
        CTTime later = t;
        CTTime step;
        step.SetRel(1, 0, 0, 0);
        CTTimeAddRel(later, step);
    }
}

TEST_F(KyxTTime, ComparisonsToTheMinuteAndToTheSecond)
{
    const CTTime a = Abs(2023, 5, 10, 10, 0, 30);
    const CTTime b = Abs(2023, 5, 10, 10, 0, 10);
    EXPECT_TRUE(CTTimeEqual(a, b));
    EXPECT_TRUE(CTTimeLess(b, a));
    EXPECT_FALSE(CTTimeLess(a, b));
    EXPECT_TRUE(CTTimeLessEq(a, b));
    EXPECT_TRUE(CTTimeGreater(a, b));

    // 08:15 UTC in May is 10:15 local: compared with the bare time 10:15.
    CTTime clock;
    clock.SetRel(0, 10, 15, 0);
    EXPECT_TRUE(CTTimeEqual(Abs(2023, 5, 10, 8, 15), clock));
}

TEST_F(KyxTTime, ValidityUsesRealHours)
{
    CTTime t = Abs(2023, 5, 10, 23, 10);
    EXPECT_TRUE(t.IsValid(0));
    t.mHour = 45;
    EXPECT_FALSE(t.IsValid(0));
    CTTime old = Abs(1950, 5, 10, 1, 0);
    EXPECT_FALSE(old.IsValid(0));
    EXPECT_TRUE(old.IsValid(1));
}

TEST_F(KyxTTime, ParseClockAndDateForms)
{
    struct Case {
        const char* text;
        int flags, day, hour, minute, second, month, year;
    } cases[] = {
        {"10:30", 0, 0, 10, 30, 0, 0, 0},  {"+1:02:30", 0, 1, 2, 30, 0, 0, 0}, {"1 2:30", 0, 1, 2, 30, 0, 0, 0},
        {"12:30:45", 0, 0, 12, 30, 45, 0, 0}, {"5", 0, 0, 5, 0, 0, 0, 0},     {"5", 4, 0, 0, 0, 0, 0, 0},
        {"24.12", 4, 24, 0, 0, 0, 11, 0},  {"24.12.2023", 4, 24, 0, 0, 0, 11, 123},
        {"202305101130", 0, 10, 11, 30, 0, 4, 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CTTime t;
        t.Parse(c.text, c.flags);
        EXPECT_EQ(t.mDay, c.day);
        EXPECT_EQ(t.mHour, c.hour);
        EXPECT_EQ(t.mMinute, c.minute);
        EXPECT_EQ(t.mSecond, c.second);
        EXPECT_EQ(t.mMonth, c.month);
        EXPECT_EQ(t.mYear, c.year);
    }
}

TEST_F(KyxTTime, FormatKinds)
{
    const CTTime a = Abs(2023, 5, 8, 7, 4, 9); // a Monday
    CTTime r;
    r.SetRel(5, 3, 7, 2);
    CTTime clock;
    clock.SetRel(0, 3, 7, 0);
    struct Case {
        int kind;
        const char *abs, *rel;
    } cases[] = {
        {1, "07:04:09", "03:07:02"},
        {2, "08.05.2023", "05.01.1900"},
        {3, "05/08/2023", "01/05/1900"},
        {4, "08.05.2023 07:04", "03:07"},
        {5, "08.05.2023 07:04", "+5:03:07"},
        {6, "Mo 08.05.2023 07:04", "03:07"},
        {7, "+8:07:04", "+5:03:07"},
        {8, "08.05.2023 07:04:09", "03:07:02"},
        {9, "07:04", "03:07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Fmt(a, c.kind), c.abs);
        EXPECT_EQ(Fmt(r, c.kind), c.rel);
    }
    EXPECT_EQ(Fmt(clock, 5), "03:07");
}

TEST_F(KyxTTime, AddPartsOnAbsoluteValues)
{
    OpenTraceFile();
    CTTime t = Abs(2023, 5, 10, 10, 0);
    t.AddParts(1, 0, 0, 0, 0, 1);
    EXPECT_EQ(t.mYear, 123);
    EXPECT_NE(TraceText().find("*** Internal Error: \"y == 0\""), std::string::npos);
    t.AddParts(0, 2, 0, 0, 0, 1);
    EXPECT_NE(TraceText().find("*** Internal Error: \"mounth == 0\""), std::string::npos);
    EXPECT_EQ(t.mMonth, 4);
    t.AddParts(1, 0, 0, 0, 0, 0);
    EXPECT_EQ(t.mYear, 124);
}

TEST_F(KyxTTime, TimeStepGrid)
{
    CTTime t = Abs(2023, 5, 10, 10, 0);
    EXPECT_TRUE(t.IsOnTimeStep());
    CTTime next;
    t.NextStep(&next);
    EXPECT_EQ(next.mHour, 11);
    t.mMinute = 20;
    EXPECT_FALSE(t.IsOnTimeStep());
    t.NextStep(&next);
    EXPECT_EQ(next.mHour, 11);
    EXPECT_EQ(next.mMinute, 0);
}

// Date arithmetic and zone conversions against python, in one run.
TEST_F(KyxTTime, AgreesWithPythonDatetimeAndZoneinfo)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    struct Case {
        int y, mo, d, h, mi;
        int addDays, addHours, addMinutes;
    } cases[] = {
        {2023, 3, 26, 0, 30, 0, 1, 45},  {2023, 10, 29, 0, 59, 0, 1, 2}, {2024, 2, 28, 23, 0, 1, 2, 0},
        {2023, 12, 31, 22, 15, -400, 0, -75}, {2000, 2, 29, 12, 0, 365, 0, 0}, {2023, 7, 1, 0, 0, 0, 0, -1},
    };
    std::ostringstream script;
    script << "from datetime import datetime, timedelta, timezone\nfrom zoneinfo import ZoneInfo\n"
              "b = ZoneInfo('Europe/Berlin')\n";
    for (const Case& c : cases) {
        script << "u = datetime(" << c.y << "," << c.mo << "," << c.d << "," << c.h << "," << c.mi
               << ", tzinfo=timezone.utc)\n"
               << "s = u + timedelta(days=" << c.addDays << ", hours=" << c.addHours << ", minutes=" << c.addMinutes
               << ")\n"
               << "l = u.astimezone(b)\n"
               << "w = datetime(" << c.y << "," << c.mo << "," << c.d << "," << c.h << "," << c.mi
               << ", tzinfo=b).astimezone(timezone.utc)\n"
               << "print(s.strftime('%d.%m.%Y %H:%M'), l.strftime('%d.%m.%Y %H:%M'), "
                  "w.strftime('%d.%m.%Y %H:%M'), u.weekday(), u.timetuple().tm_yday - 1)\n";
    }
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script.str()}, out), 0);
    std::istringstream lines(out);
    for (const Case& c : cases) {
        std::string sumD, sumT, locD, locT, utcD, utcT;
        int weekday = 0, yday = 0;
        lines >> sumD >> sumT >> locD >> locT >> utcD >> utcT >> weekday >> yday;
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi);
        const CTTime base = Abs(c.y, c.mo, c.d, c.h, c.mi);
        CTTime sum = base;
        sum.Add(c.addDays, c.addHours, c.addMinutes, 1);
        EXPECT_EQ(Fmt(sum, 4), sumD + " " + sumT);
        char buf[64];
        EXPECT_EQ(std::string(base.FormatLocal(buf, sizeof buf, 4)), locD + " " + locT);
        CTTime local = base;
        local.LocalToUtc();
        EXPECT_EQ(Fmt(local, 4), utcD + " " + utcT);
        EXPECT_EQ(base.WeekDay(), weekday);
        EXPECT_EQ(base.DayOfYear(), yday);
    }
}

} // namespace
