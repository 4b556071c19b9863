// Date and time texts: typed dates to table dates (day checked against the
// month, cross-checked with Python's datetime), durations, hh.mm values,
// stamps shown to users and typed date-times and times.
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

using zlxtest::BaseFixture;
using DateTexts = BaseFixture;

std::string ToDbf(const char* typed, int* result = nullptr)
{
    char text[64];
    std::strcpy(text, typed);
    const int r = DateTextToDbfEx(text, sizeof text, 1, nullptr);
    if (result)
        *result = r;
    return r == 0 ? std::string(text) : std::string("refused");
}

TEST_F(DateTexts, TypedDatesBecomeTableDates)
{
    EXPECT_EQ(ToDbf("1.2.24"), "20240201");
    EXPECT_EQ(ToDbf("3/4/1999"), "19990403");
    EXPECT_EQ(ToDbf("29-2-2024"), "20240229");
    EXPECT_EQ(ToDbf("1.13.2024"), "refused");
    EXPECT_EQ(ToDbf("31.2.2024"), "refused");
    EXPECT_EQ(ToDbf("29.2.2023"), "refused");
    EXPECT_EQ(ToDbf("1.1.1799"), "refused");
    EXPECT_EQ(ToDbf(""), "");
    char err[256] = "";
    char text[16] = "1.13.2024";
    EXPECT_EQ(DateTextToDbfEx(text, sizeof text, 1, err), -1);
    EXPECT_STREQ(err, GetStr1(1679));
    EXPECT_STREQ(text, "1.13.2024");
}

TEST_F(DateTexts, DayChecksAgreeWithPython)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const char* samples[] = {"28.2.1900", "29.2.1900", "29.2.2000", "31.4.2024", "30.4.2024", "31.12.2199"};
    std::string script = "import datetime\nfor s in [";
    for (const char* s : samples)
        script.append("'").append(s).append("',");
    script += "]:\n d,m,y=map(int,s.split('.'))\n try: print(datetime.date(y,m,d).strftime('%Y%m%d'))\n"
              " except ValueError: print('refused')\n";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out), 0);
    std::string ours;
    for (const char* s : samples)
        ours += ToDbf(s) + "\n";
    EXPECT_EQ(ours, out);
}

TEST_F(DateTexts, DurationsAndHours)
{
    char buf[64];
    EXPECT_STREQ(FormatDurationMs((25 * 3600 + 61) * 1000.0, buf), "+1 1:01:01");
    EXPECT_STREQ(FormatDurationMs(24 * 3600 * 1000.0, buf), "24:00:00");
    EXPECT_STREQ(FormatDurationMs((59 * 60 + 59) * 1000.0, buf), "59:59");
    EXPECT_FLOAT_EQ(HoursToHHMM(7.5f), 7.3f);
    EXPECT_FLOAT_EQ(HoursToHHMM(7.9999f), 8.0f);
    EXPECT_FLOAT_EQ(HoursToHHMMEx(1.5f, 1), 1.3f);
    EXPECT_FLOAT_EQ(HoursToHHMM24(25.5f), 1.3f);
}

TEST_F(DateTexts, StampsShownToUsers)
{
    struct Case {
        const char* stamp;
        const char* shown;
    } cases[] = {
        {"202401051230", "05.01.2024 12:30"},
        {"20240105123045", "05.01.2024 12:30:45"},
        {"20240105", "05.01.2024"},
        {"7", "07:00"},
        {"7.30", "7:30"},
    };
    for (const Case& c : cases) {
        char text[64];
        std::strcpy(text, c.stamp);
        EXPECT_STREQ(TimeStampToText(text, sizeof text, 0), c.shown) << c.stamp;
    }
    char date[16] = "20240105";
    EXPECT_STREQ(DbfDateToText(date, 1), "05.01.24");
    char clock[] = "12:30:45";
    EXPECT_EQ(IsClockOnlyText(clock), 1);
    char dbf[] = "20240105";
    EXPECT_EQ(IsClockOnlyText(dbf), 0);
}

TEST_F(DateTexts, TypedDateTimesAndTimes)
{
    std::tm tm{};
    EXPECT_EQ(ParseDateTimeText("1.2.44 12:00", &tm, 0, 1, nullptr), 5);
    EXPECT_EQ(tm.tm_year + 1900, 2044);
    EXPECT_EQ(ParseDateTimeText("1.2.45 12:00", &tm, 0, 1, nullptr), 5);
    EXPECT_EQ(tm.tm_year + 1900, 1945);
    EXPECT_EQ(ParseDateTimeText("1.2", &tm, 0, 1, nullptr), 0);
    EXPECT_EQ(ParseDateTimeText("30.2.2024 1:00", &tm, 0, 1, nullptr), 0);
    EXPECT_EQ(ParseTimeText("1:15", &tm, 0, 1, nullptr), 2);
    EXPECT_EQ(tm.tm_hour, 1);
    EXPECT_EQ(tm.tm_min, 15);
    char err[256] = "";
    EXPECT_EQ(ParseTimeText("10.30", &tm, 0, 1, err), 0);
    EXPECT_NE(std::string(err).find("10.30"), std::string::npos);

    char withSeconds[32] = "7:05:09";
    EXPECT_STREQ(NormalizeTimeText(withSeconds, sizeof withSeconds, 0, 1, nullptr), "07.0509");
    char plain[32] = "7:05";
    EXPECT_STREQ(NormalizeTimeText(plain, sizeof plain, 0, 1, nullptr), "07.05");
    char dateTime[32] = "5.1.2024 12:30:45";
    EXPECT_STREQ(NormalizeTimeText(dateTime, sizeof dateTime, 0, 1, nullptr), "20240105123045");
}

// Local times become universal time by the European rule: one hour in
// winter, two in summer, summer time from 02:00 on the last Sunday of March
// until 02:00 on the last Sunday of October; the record is normalised.
TEST_F(DateTexts, LocalTimesBecomeUniversalTime)
{
    const zlxtest::ScopedTimeZone zone("Europe/Berlin");
    struct {
        int y, mo, d, h, mi;   // local
        int uy, umo, ud, uh;   // universal
        int yday, wday;        // of the universal day
    } const cases[] = {
        {2024, 1, 15, 12, 30, 2024, 1, 15, 11, 14, 1},
        {2024, 7, 15, 12, 30, 2024, 7, 15, 10, 196, 1},
        {2024, 1, 1, 0, 30, 2023, 12, 31, 23, 364, 0},  // back into the old year
        {2024, 3, 1, 0, 30, 2024, 2, 29, 23, 59, 4},    // into a leap day
        {2024, 3, 31, 1, 30, 2024, 3, 31, 0, 90, 0},    // still winter
        {2024, 3, 31, 3, 30, 2024, 3, 31, 1, 90, 0},    // summer
        {2024, 10, 27, 1, 30, 2024, 10, 26, 23, 299, 6}, // still summer
        {2024, 10, 27, 2, 30, 2024, 10, 27, 1, 300, 0},  // winter again
    };
    for (const auto& c : cases) {
        std::tm tm{};
        tm.tm_year = c.y - 1900;
        tm.tm_mon = c.mo - 1;
        tm.tm_mday = c.d;
        tm.tm_hour = c.h;
        tm.tm_min = c.mi;
        TmLocalToUtc(&tm);
        const std::string at = std::to_string(c.mo) + "/" + std::to_string(c.d) + " " + std::to_string(c.h);
        EXPECT_EQ(tm.tm_year + 1900, c.uy) << at;
        EXPECT_EQ(tm.tm_mon + 1, c.umo) << at;
        EXPECT_EQ(tm.tm_mday, c.ud) << at;
        EXPECT_EQ(tm.tm_hour, c.uh) << at;
        EXPECT_EQ(tm.tm_min, c.mi) << at;
        EXPECT_EQ(tm.tm_yday, c.yday) << at;
        EXPECT_EQ(tm.tm_wday, c.wday) << at;
    }
}

TEST_F(DateTexts, StampsRoundTrip)
{
    std::tm tm{};
    ParseTimeStampRaw("202401051230", &tm);
    char buf[16];
    EXPECT_STREQ(FormatTimeStamp(buf, &tm, 0), "202401051230");
    EXPECT_STREQ(FormatFileTimeStamp(buf, &tm, 1), "20240105_123000");
    EXPECT_STREQ(FormatDateDMY(buf, &tm), "05.01.2024");
}

} // namespace

// Today's date: in the form of the user's locale when the environment names
// one, else in that of the language library's language (a German interface
// without a locale shows 30.12.2026, not the C locale's 12/30/26).
TEST_F(DateTexts, TodayTakesTheLanguagesFormWithoutALocale)
{
    const char* names[] = {"LC_ALL", "LC_TIME", "LANG"};
    std::string saved[3];
    bool had[3] = {};
    for (int i = 0; i < 3; ++i) {
        const char* value = std::getenv(names[i]);
        had[i] = value != nullptr;
        saved[i] = value ? value : "";
    }
    const int language = gLanguage;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto form = [&local](const char* f) {
        char text[64] = {};
        std::strftime(text, sizeof text, f, &local);
        return std::string(text);
    };
    char date[256] = {};
    unsetenv("LC_TIME");
    unsetenv("LANG");
    const struct {
        const char* lcAll;
        int language;
        const char* form;
    } cases[] = {{"C", 0, "%d.%m.%Y"}, {"POSIX", 1, "%m/%d/%Y"}, {"", 0, "%d.%m.%Y"}, {"C.UTF-8", 3, "%Y/%m/%d"}};
    for (const auto& c : cases) {
        setenv("LC_ALL", c.lcAll, 1);
        gLanguage = c.language;
        EXPECT_EQ(form(c.form), GetLocalDateStr(date)) << c.lcAll << " " << c.language;
    }
    gLanguage = language;
    for (int i = 0; i < 3; ++i) {
        if (had[i])
            setenv(names[i], saved[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}
