// The electricity standard load profiles: seasons and day types of a date,
// the dynamisation of the household profile, the quarter-hour step and the
// scaling of a value, the holiday curves, and what a missing or damaged
// curve file leaves behind.
#include "SOURCE/loadprof/VdeProfiles.h"

#include "tests/loadprof/ProfileFolderFixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <sstream>

namespace {

using zlxtest::DateTime;

const char* const kSeasons[] = {"Winter", "Sommer", "\334bergangszeit"};
const char* const kDayTypes[] = {"Werktags", "Samstags", "Sonntags"};
constexpr double kYearScale = 1000000.0 / 8760.0;

// The value of quarter hour `step` that the fixture writes for a season
// and a day type: every curve of the file is different.
double CurveValue(int season, int dayType, int step)
{
    return (season + 1) * 1000 + (dayType + 1) * 100 + step + 0.25;
}

// One curve line, values with the decimal comma.
std::string CurveLine(const std::string& name, const std::string& season, const std::string& dayType, int s, int d)
{
    std::string line = name + ";" + season + ";" + dayType;
    for (int i = 0; i < CVDEProfil::STEP_COUNT; ++i) {
        char value[32];
        std::snprintf(value, sizeof value, ";%d,25", int(CurveValue(s, d, i) - 0.25));
        line += value;
    }
    return line + "\r\n";
}

std::string CurveFile(const std::vector<std::string>& names)
{
    std::string text = ";Jahreszeit;Tagtyp;Werte\r\n"; // a heading without a name is skipped
    for (const std::string& name : names)
        for (int s = 0; s < 3; ++s)
            for (int d = 0; d < 3; ++d)
                text += CurveLine(name, kSeasons[s], kDayTypes[d], s, d);
    return text;
}

class VdeProfilesTest : public zlxtest::ProfileFolderFixture {
protected:
    void WriteProfiles()
    {
        WriteFile("VDEProf", "VDE_ALL.csv", CurveFile({"HH", "G0"}));
        WriteFile("VDEProf", "VDE_KAT.csv", "HH;Haushalt\r\nG0;Gewerbe allgemein\r\n");
    }

    // The factor ApplyVDEProfile gives a value of 1 for the profile at t.
    double Factor(const char* name, const CTTime& t, int holiday = 0)
    {
        double value = 1.0;
        EXPECT_EQ(ApplyVDEProfile(name, t, holiday, value, nullptr), 0) << name;
        return value;
    }
};

TEST_F(VdeProfilesTest, SeasonBoundsBelongToTheirSeason)
{
    struct Case {
        int month, day, season;
    } cases[] = {{1, 1, 0},  {3, 20, 0},  {3, 21, 2},  {5, 14, 2},  {5, 15, 1},  {9, 14, 1},
                 {9, 15, 2}, {10, 31, 2}, {11, 1, 0},  {12, 31, 0}, {7, 1, 1}};
    for (const Case& c : cases)
        for (int year : {2023, 2024})
            EXPECT_EQ(GetVDESeason(DateTime(year, c.month, c.day)), c.season) << c.day << "." << c.month << "." << year;
}

TEST_F(VdeProfilesTest, DynamisationFollowsThePolynomialOfNumpy)
{
    EXPECT_NEAR(VDEDynamisation(1), 1.24 + 2.1e-3 - 7.02e-5 + 3.2e-7 - 3.92e-10, 1e-15);
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string out = Python("import numpy\n"
                                   "p=[-3.92e-10,3.2e-7,-7.02e-5,2.1e-3,1.24]\n"
                                   "print(' '.join(repr(float(numpy.polyval(p,t))) for t in (1,59,100,182,250,365,366)))");
    std::istringstream in(out);
    for (int t : {1, 59, 100, 182, 250, 365, 366}) {
        double expected = 0;
        ASSERT_TRUE(in >> expected);
        EXPECT_NEAR(VDEDynamisation(t), expected, 1e-12) << "day " << t;
    }
}

// The curve a date takes: its season and its day type, where the weekday
// of each date comes from python's calendar, and Christmas Eve and New
// Year's Eve count as Saturdays unless they fall on a Sunday.
TEST_F(VdeProfilesTest, DayTypesFollowTheWeekdayAndTheEveRule)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    WriteProfiles();
    struct Case {
        int year, month, day;
    } cases[] = {{2025, 12, 24}, {2023, 12, 31}, {2025, 12, 31}, {2024, 12, 24}, {2025, 1, 8},
                 {2025, 1, 11},  {2025, 1, 12},  {2025, 7, 5},   {2025, 4, 2},   {2025, 12, 27}};
    for (const Case& c : cases) {
        char script[160];
        std::snprintf(script, sizeof script, "import datetime\nd=datetime.date(%d,%d,%d)\nprint(d.weekday(), d.timetuple().tm_yday)",
                      c.year, c.month, c.day);
        std::istringstream in(Python(script));
        int weekday = -1, yday = -1;
        ASSERT_TRUE(in >> weekday >> yday);
        const CTTime t = DateTime(c.year, c.month, c.day, 10, 0);
        EXPECT_EQ(t.WeekDay(), weekday);
        EXPECT_EQ(t.DayOfYear(), yday - 1);
        int type = weekday == 5 ? 1 : weekday == 6 ? 2 : 0;
        if (type != 2 && c.month == 12 && (c.day == 24 || c.day == 31))
            type = 1;
        ASSERT_EQ(LoadVDEProfiles(t), 0);
        const int season = GetVDESeason(t);
        EXPECT_DOUBLE_EQ(Factor("*G0", t), CurveValue(season, type, 40) / kYearScale)
            << c.day << "." << c.month << "." << c.year;
    }
}

TEST_F(VdeProfilesTest, StepOfTheQuarterHourScalesTheValue)
{
    WriteProfiles();
    const CTTime day = DateTime(2025, 1, 8); // a Wednesday in winter
    ASSERT_EQ(LoadVDEProfiles(day), 0);
    struct Case {
        int hour, minute, step;
    } cases[] = {{0, 0, 0}, {0, 14, 0}, {0, 15, 1}, {12, 59, 51}, {23, 45, 95}, {23, 59, 95}};
    for (const Case& c : cases) {
        double value = -250.0;
        ASSERT_EQ(ApplyVDEProfile("*G0\tGewerbe", DateTime(2025, 1, 8, c.hour, c.minute), 0, value, nullptr), 0);
        EXPECT_DOUBLE_EQ(value, -250.0 * (CurveValue(0, 0, c.step) / kYearScale)) << c.hour << ":" << c.minute;
    }
    CTTime late = day;
    late.mHour = 24;
    double value = 3.0;
    EXPECT_EQ(ApplyVDEProfile("*G0", late, 0, value, nullptr), -1);
    EXPECT_EQ(value, 3.0);
    EXPECT_TRUE(Raised("stepIndex < CVDEProfil::STEP_COUNT"));
}

TEST_F(VdeProfilesTest, HouseholdProfileIsDynamisedAndItsStaticTwinIsNot)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    WriteProfiles();
    struct Case {
        CTTime t;
        int dayType;
    } cases[] = {{DateTime(2025, 1, 1, 8, 0), 0}, {DateTime(2025, 6, 18, 8, 0), 0}, {DateTime(2024, 12, 31, 8, 0), 1}};
    for (const Case& c : cases) {
        const CTTime& t = c.t;
        ASSERT_EQ(LoadVDEProfiles(t), 0);
        char script[200];
        std::snprintf(script, sizeof script,
                      "import numpy,datetime\nd=datetime.date(%d,%d,%d).timetuple().tm_yday\n"
                      "print(repr(float(numpy.polyval([-3.92e-10,3.2e-7,-7.02e-5,2.1e-3,1.24],d))))",
                      t.mYear + 1900, t.mMonth + 1, t.mDay);
        const double dynamisation = std::stod(Python(script));
        const double stat = Factor("*HHStat", t);
        EXPECT_DOUBLE_EQ(stat, CurveValue(GetVDESeason(t), c.dayType, 32) / kYearScale);
        EXPECT_NEAR(Factor("*HH", t), stat * dynamisation, 1e-12 * stat);
        char text[256] = "";
        double value = 1;
        ASSERT_EQ(ApplyVDEProfile("*HH", t, 0, value, text), 0);
        EXPECT_NE(std::string(text).find(" Tag " + std::to_string(t.DayOfYear() + 1)), std::string::npos) << text;
    }
}

TEST_F(VdeProfilesTest, HolidaysTakeTheSundayCurvesOfTheSeason)
{
    WriteProfiles();
    const CTTime wednesday = DateTime(2025, 7, 2, 6, 30); // summer
    ASSERT_EQ(LoadVDEProfiles(wednesday), 0);
    EXPECT_DOUBLE_EQ(Factor("*G0", wednesday, 1), CurveValue(1, 2, 26) / kYearScale);
    EXPECT_DOUBLE_EQ(Factor("*G0", wednesday, 0), CurveValue(1, 0, 26) / kYearScale);
    EXPECT_DOUBLE_EQ(Factor("*HHStat", wednesday, 1), CurveValue(1, 2, 26) / kYearScale);
}

// The same day of the year in another year may be another weekday: the
// tables are loaded again.
TEST_F(VdeProfilesTest, SameDayOfAnotherYearLoadsItsOwnDayType)
{
    WriteProfiles();
    ASSERT_EQ(LoadVDEProfiles(DateTime(2024, 1, 13)), 0); // Saturday
    EXPECT_DOUBLE_EQ(Factor("*G0", DateTime(2024, 1, 13)), CurveValue(0, 1, 0) / kYearScale);
    ASSERT_EQ(LoadVDEProfiles(DateTime(2025, 1, 13)), 0); // Monday
    EXPECT_DOUBLE_EQ(Factor("*G0", DateTime(2025, 1, 13)), CurveValue(0, 0, 0) / kYearScale);
}

TEST_F(VdeProfilesTest, MissingCurveFileFailsEveryCallUntilItIsThere)
{
    const CTTime t = DateTime(2025, 3, 4, 12, 0);
    EXPECT_EQ(LoadVDEProfiles(t), -1);
    EXPECT_TRUE(Raised("VDE_ALL.csv"));
    EXPECT_EQ(LoadVDEProfiles(t), -1);
    double value = 5;
    EXPECT_EQ(ApplyVDEProfile("*G0", t, 0, value, nullptr), -1);
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(Raised("ApplyVDEProfile: Unknown Profile \"G0\""));
    WriteProfiles();
    EXPECT_EQ(LoadVDEProfiles(t), 0);
    EXPECT_EQ(ApplyVDEProfile("*G0", t, 0, value, nullptr), 0);
}

// A line with an unknown season stops the reading; the curves read before
// it are not taken as the day's curves, and the next call tries again.
TEST_F(VdeProfilesTest, UnknownSeasonOrDayTypeLeavesNoPartialCurves)
{
    for (const char* bad : {"G1;Fruehling;Werktags;1", "G1;Winter;Feiertags;1"}) {
        ResetVDEProfiles();
        WriteFile("VDEProf", "VDE_ALL.csv", CurveFile({"G0"}) + bad + "\r\n" + CurveFile({"G2"}));
        const CTTime t = DateTime(2025, 1, 8, 12, 0);
        EXPECT_EQ(LoadVDEProfiles(t), -1) << bad;
        EXPECT_TRUE(sgVDEMap.empty());
        EXPECT_TRUE(sgVDEHolidayMap.empty());
        double value = 1;
        EXPECT_EQ(ApplyVDEProfile("*G0", t, 0, value, nullptr), -1);
        EXPECT_EQ(LoadVDEProfiles(t), -1);
    }
    EXPECT_TRUE(Raised("sgYearPartNames[i]"));
    EXPECT_TRUE(Raised("sgDayTypNames[foundDay]"));
}

// The folder and the files are found whatever their case; the season
// names are compared without regard to case in code page 1252; an
// over-long line is refused whole; descriptions come from the catalogue.
TEST_F(VdeProfilesTest, FilesAreFoundAndReadAsStored)
{
    std::string file = CurveFile({"G0"});
    std::string lower = CurveLine("G5", "\xFC" "BERGANGSZEIT", "werktags", 2, 0);
    std::string tooLong = "G6;Winter;Werktags" + std::string(2100, ';') + "\r\n";
    WriteFile("vdeprof", "vde_all.csv", file + lower + tooLong);
    WriteFile("vdeprof", "VDE_Kat.CSV", "G0;Gewerbe \xE4lter\r\n;ohne Namen\r\n");
    const CTTime transition = DateTime(2025, 4, 2, 0, 15);
    ASSERT_EQ(LoadVDEProfiles(transition), 0);
    EXPECT_DOUBLE_EQ(Factor("*G5", transition), CurveValue(2, 0, 1) / kYearScale);
    EXPECT_TRUE(Raised("is longer than 2047 characters"));
    EXPECT_EQ(sgVDEMap.count("G6"), 0u);
    EXPECT_EQ(sgVDEMap.at("G0").Description, "Gewerbe \xE4lter");
    EXPECT_EQ(IsVDEProfileName("*G0\tGewerbe"), 1);
    EXPECT_EQ(IsVDEProfileName("G0"), 0);
    EXPECT_EQ(IsVDEProfileName("*G9"), 0);
}

// The values are read the same whatever the user's number locale.
TEST_F(VdeProfilesTest, ValuesReadAlikeUnderAGermanLocale)
{
    WriteProfiles();
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale on this machine";
    const CTTime t = DateTime(2025, 8, 9, 18, 30); // a Saturday in summer
    const int loaded = LoadVDEProfiles(t);
    double value = 1;
    const int applied = ApplyVDEProfile("*G0", t, 0, value, nullptr);
    std::setlocale(LC_NUMERIC, old.c_str());
    ASSERT_EQ(loaded, 0);
    ASSERT_EQ(applied, 0);
    EXPECT_DOUBLE_EQ(value, CurveValue(1, 1, 74) / kYearScale);
}

TEST_F(VdeProfilesTest, NameListPutsTheHouseholdProfilesFirst)
{
    WriteProfiles();
    const char* const* names = GetVDEProfileNames();
    ASSERT_NE(names, nullptr);
    std::vector<std::string> list;
    for (; *names; ++names)
        list.emplace_back(*names);
    EXPECT_EQ(list, (std::vector<std::string>{"*HH\tHaushalt", "*HHStat\t", "*G0\tGewerbe allgemein"}));
}

TEST_F(VdeProfilesTest, ProfilesOutOfForceEmptyTheTables)
{
    WriteProfiles();
    ASSERT_EQ(LoadVDEProfiles(DateTime(2025, 1, 8)), 0);
    EXPECT_FALSE(sgVDEMap.empty());
    gAutoTestRunning = 0; // no network open: not in force
    EXPECT_EQ(IsVDEEnabled(), 0);
    EXPECT_EQ(LoadVDEProfiles(DateTime(2025, 1, 8)), 0);
    EXPECT_TRUE(sgVDEMap.empty());
    EXPECT_EQ(sgVDEDayOfYear, -1);
}

} // namespace
