// The gas standard load profiles: temperature classes, the profile key and
// its region rules, the hourly shares with and without interpolation, the
// weekday and Sunday tables, the day factors, and the lines the readers
// refuse.
#include "SOURCE/loadprof/TumProfiles.h"

#include "tests/loadprof/ProfileFolderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using zlxtest::DateTime;

const double kBounds[] = {-15, -10, -5, 0, 5, 10, 15, 20, 25, 99};

// The hourly shares the fixture writes: a profile's base plus 100 per
// temperature class plus the hour, so that every cell differs.
double Share(double base, int tempClass, int hour)
{
    return base + 100 * tempClass + hour;
}

// One hourly-share line: shares of hours 6 .. 23 in fields 7 .. 24, of
// hours 0 .. 5 in fields 25 .. 30.
std::string ShareLine(const std::string& regions, const std::string& name, const std::string& winds,
                      const std::string& day, int tempClass, double base)
{
    char bounds[64];
    if (tempClass == 9)
        std::snprintf(bounds, sizeof bounds, "25;");
    else
        std::snprintf(bounds, sizeof bounds, "%g;%g", tempClass ? kBounds[tempClass - 1] : -99.0, kBounds[tempClass]);
    std::string line = regions + ";" + name + ";" + winds + ";" + day + ";" + bounds + ";x";
    for (int field = 7; field <= 30; ++field) {
        const int hour = field <= 24 ? field - 1 : field - 25;
        char value[32];
        std::snprintf(value, sizeof value, ";%g", Share(base, tempClass, hour));
        std::string v = value;
        for (char& c : v)
            if (c == '.')
                c = ',';
        line += v;
    }
    return line + "\r\n";
}

std::string AllClasses(const std::string& regions, const std::string& name, const std::string& winds, double base)
{
    std::string text;
    for (int k = 0; k < 10; ++k)
        text += ShareLine(regions, name, winds, "JederTag", k, base);
    return text;
}

double Sigmoid(double T, double A, double B, double C, double D)
{
    return A / (1 + std::pow(B / (T - 40), C)) + D;
}

class TumProfilesTest : public zlxtest::ProfileFolderFixture {
protected:
    void WriteProfiles()
    {
        std::string hh;
        for (const char* region : {"BY", "X", "DE"})
            for (int wind = 1; wind <= 5; ++wind)
                hh += std::string(region) + ";HEF;" + std::to_string(wind) + ";x;1,5;-35;6;0,1\r\n";
        WriteFile("TUMProf", "FAK_HH.csv", ";Profil;Wind;-;A;B;C;D\r\n" + hh); // heading skipped
        std::string gew;
        for (int wind = 1; wind <= 5; ++wind)
            gew += "DE;GKO;" + std::to_string(wind) + ";x;1,2;-36;5,5;0,05\r\n";
        gew += "DE;SAM;3;x;1;-30;4;0\r\n";
        WriteFile("TUMProf", "FAK_GEW.csv", gew);
        WriteFile("TUMProf", "STU_HH.csv", AllClasses("BY&X&DE", "HEF", "", 1000));
        // A Saturday line, and a line with a day text that names no weekday.
        WriteFile("TUMProf", "STU_GEW.csv",
                  AllClasses("DE", "GKO", "1&2&3&4&5&", 1) + ShareLine("DE", "SAM", "3", "Samstag", 3, 7) +
                      ShareLine("DE", "SAM", "3", "Feiertag", 4, 9));
        WriteFile("TUMProf", "TAG_GEW_HH.csv",
                  "HEF;1,1;1,2;1,3;1,4;1,5;1,6;1,7\r\nGKO;0,91;0,92;0,93;0,94;0,95;0,96;0,97\r\n"
                  "SAM;1;1;1;1;1;1;1\r\n");
        WriteFile("TUMProf", "SLP_KAT.csv", "1;HEF;Einfamilienhaus\r\n2;GKO;Gebietsk\xF6rperschaften\r\n");
    }

    double Apply(const char* name, const CTTime& t, int wind, const char* region, int holiday, float T)
    {
        double value = -2.0;
        EXPECT_EQ(ApplyTUMProfile(name, t, wind, region, holiday, T, value, nullptr), 0) << name;
        return value;
    }
};

TEST_F(TumProfilesTest, TemperatureClassIsTheFirstBoundNotBelow)
{
    struct Case {
        float T;
        int k;
    } cases[] = {{-40, 0}, {-20, 0}, {-15, 0}, {-14.9f, 1}, {-5, 2}, {0, 3}, {0.1f, 4},
                 {20, 7},  {22.5f, 8}, {25, 8}, {25.5f, 9}, {99, 9}};
    for (const Case& c : cases)
        EXPECT_EQ(GetTempIndex(c.T), c.k) << c.T;
    EXPECT_TRUE(sMessages().empty());
    // Above the top bound: reported, and the warmest class, not the coldest.
    EXPECT_EQ(GetTempIndex(100), 9);
    EXPECT_TRUE(Raised("GetTempIndex: invalid temperature"));
}

TEST_F(TumProfilesTest, KeyPadsTheRegionAndWritesTheWindClass)
{
    EXPECT_EQ(TUMProfileKey("hef", "x", -2), "HEF# X#-2");
    EXPECT_EQ(TUMProfileKey("GKO", "DE", 0), "GKO#DE#0");
    EXPECT_EQ(TUMProfileKey("HMF", "by", 2), "HMF#BY#2");
}

// value = h * DayFactor * S * 0.24 * value, with the share S interpolated
// between two classes except in the coldest class.
TEST_F(TumProfilesTest, ShareIsInterpolatedBetweenClasses)
{
    WriteProfiles();
    const CTTime wednesday = DateTime(2025, 1, 8, 7, 0);
    LoadTUMProfiles(wednesday);
    gAutoTestRunning = 0;
    struct Case {
        float T;
        double S;
    } cases[] = {{0, Share(1, 3, 7)},
                 {-20, Share(1, 0, 7)},
                 {-15, Share(1, 0, 7)},
                 {22.5f, (Share(1, 7, 7) + Share(1, 8, 7)) / 2},
                 {-12, Share(1, 0, 7) + (Share(1, 1, 7) - Share(1, 0, 7)) * 3 / 5},
                 {30, Share(1, 8, 7) + (Share(1, 9, 7) - Share(1, 8, 7)) * 5 / 74}};
    for (const Case& c : cases) {
        const double expected = ((Sigmoid(c.T, 1.2, -36, 5.5, 0.05) * 0.93) * (c.S * 0.24)) * -2.0;
        EXPECT_NEAR(Apply("*GKO\tGebiet", wednesday, 0, nullptr, 0, c.T), expected, 1e-12 * std::fabs(expected))
            << c.T;
    }
    // While the automatic tests run, the class's own value holds.
    gAutoTestRunning = 1;
    const double expected = ((Sigmoid(22.5, 1.2, -36, 5.5, 0.05) * 0.93) * (Share(1, 8, 7) * 0.24)) * -2.0;
    EXPECT_NEAR(Apply("*GKO", wednesday, 0, nullptr, 0, 22.5f), expected, 1e-12 * std::fabs(expected));
}

TEST_F(TumProfilesTest, RegionCountsOnlyForTheHouseholdProfiles)
{
    WriteProfiles();
    const CTTime t = DateTime(2025, 1, 8, 3, 0);
    LoadTUMProfiles(t);
    const double perShare = Sigmoid(4, 1.5, -35, 6, 0.1) * 1.3 * 0.24 * -2.0;
    // The region's own key: the regions of the fixture share their values.
    EXPECT_NEAR(Apply("*HEF", t, 2, "by", 0, 4), perShare * Share(1000, 4, 3), 1e-9);
    EXPECT_NEAR(Apply("*HEF", t, -2, "X", 0, 4), perShare * Share(1000, 4, 3), 1e-9);
    EXPECT_NEAR(Apply("*HEF", t, 0, "  ", 0, 4), perShare * Share(1000, 4, 3), 1e-9);
    // Unknown keys name the key they looked for.
    double value = 1;
    EXPECT_EQ(ApplyTUMProfile("*HEF", t, 0, "NW", 0, 4, value, nullptr), -1);
    EXPECT_TRUE(Raised("ApplyTUMProfile: Unknown Profile \"HEF#NW#0\""));
    // Other profiles, and "hef" as written, use region DE whatever is given.
    EXPECT_EQ(ApplyTUMProfile("*hef", t, 0, "NW", 0, 4, value, nullptr), 0);
    EXPECT_EQ(ApplyTUMProfile("*GKO", t, 1, "NW", 0, 4, value, nullptr), 0);
    EXPECT_FALSE(Raised("\"GKO#NW"));
    EXPECT_FALSE(Raised("\"HEF#DE"));
    // Hours outside the day are refused.
    CTTime late = t;
    late.mHour = 24;
    value = 1;
    EXPECT_EQ(ApplyTUMProfile("*GKO", late, 0, nullptr, 0, 4, value, nullptr), -1);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(Raised("rechenStunde >= 0 && rechenStunde < CTUMVals::HOUR_STEP_COUNT"));
}

TEST_F(TumProfilesTest, DayFactorPrefixSetsEveryMatchingKey)
{
    WriteProfiles();
    LoadTUMProfiles(DateTime(2025, 1, 10)); // Friday
    int keys = 0;
    for (const auto& [key, vals] : sgTUMFakMap)
        if (key.rfind("HEF", 0) == 0) {
            EXPECT_DOUBLE_EQ(vals.DayFactor, 1.5) << key;
            ++keys;
        }
    EXPECT_EQ(keys, 15);
    EXPECT_DOUBLE_EQ(sgTUMFakMap.at("GKO#DE#-2").DayFactor, 0.95);
    // The Sunday tables carry Sunday's factors.
    EXPECT_DOUBLE_EQ(sgTUMSundayMap.at("HEF# X#1").DayFactor, 1.7);
}

TEST_F(TumProfilesTest, WeekdayLinesApplyOnTheirDayOnly)
{
    WriteProfiles();
    // The Saturday line fills class 3 on Saturdays only; the line whose day
    // names no weekday fills class 4 every day.
    LoadTUMProfiles(DateTime(2025, 1, 11)); // Saturday
    EXPECT_EQ(sgTUMWeekDay, 5);
    EXPECT_DOUBLE_EQ(sgTUMFakMap.at("SAM#DE#0").HourVals[7][3], Share(7, 3, 7));
    EXPECT_DOUBLE_EQ(sgTUMFakMap.at("SAM#DE#0").HourVals[7][4], Share(9, 4, 7));
    LoadTUMProfiles(DateTime(2025, 1, 8)); // Wednesday
    EXPECT_EQ(sgTUMFakMap.at("SAM#DE#0").Defined[7][3], 0);
    EXPECT_DOUBLE_EQ(sgTUMFakMap.at("SAM#DE#0").HourVals[7][4], Share(9, 4, 7));
    EXPECT_TRUE(Raised("Entries are missing in TUM-Profiles"));
}

// Profile files are outside input: a damaged line is told with its file,
// its line and what is wrong, and no profile of the damaged set is used.
TEST_F(TumProfilesTest, ADamagedFileIsToldWithItsLineAndGivesNoProfiles)
{
    struct Case {
        const char* File;
        std::string Bytes; // appended to the file's good lines
        const char* Told;
    } cases[] = {
        {"STU_GEW.csv", ShareLine("DE", "GKO", "3", "JederTag", 0, 5000),
         "STU_GEW.csv: line 13: the hourly shares of the profile \"GKO#DE#0\" are given twice"},
        {"STU_HH.csv", ShareLine("DE", "HMF", "3", "JederTag", 0, 1),
         "STU_HH.csv: line 11: the hourly shares name the profile \"HMF#DE#0\", which no coefficient line defines"},
        {"TAG_GEW_HH.csv", "ZZZ;1;1;1;1;1;1;1\r\n",
         "TAG_GEW_HH.csv: line 4: the day factors name the profile \"ZZZ\""},
        {"TAG_GEW_HH.csv", "HEF;1;1;;1;1;1;1\r\n",
         "TAG_GEW_HH.csv: line 4: the day factors of \"HEF\" give no value for Mittwoch"},
        {"SLP_KAT.csv", "3;XYZ;unbekannt\r\n",
         "SLP_KAT.csv: line 3: the catalogue lines name the profile \"XYZ\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        ResetTUMProfiles();
        sMessages().clear();
        WriteProfiles();
        const std::filesystem::path path = mWork.path() / "TUMProf" / c.File;
        WriteFile("TUMProf", c.File, zlxtest::ScratchDir::read(path) + c.Bytes);
        LoadTUMProfiles(DateTime(2025, 1, 8)); // Wednesday
        EXPECT_TRUE(Raised(c.Told)) << (sMessages().empty() ? "" : sMessages().back());
        EXPECT_FALSE(Raised("Internal")) << "outside input is no program fault";
        EXPECT_TRUE(sgTUMFakMap.empty()) << "no profile of a damaged set";
    }
}

TEST_F(TumProfilesTest, HolidaysUseTheSundayTables)
{
    WriteProfiles();
    const CTTime monday = DateTime(2025, 1, 6, 10, 0);
    LoadTUMProfiles(monday);
    EXPECT_EQ(sgTUMWeekDay, 0);
    const double sunday = Apply("*GKO", monday, 0, nullptr, 1, 0);
    const double weekday = Apply("*GKO", monday, 0, nullptr, 0, 0);
    EXPECT_NEAR(sunday / weekday, 0.97 / 0.91, 1e-12);
    char text[256] = "";
    double value = 1;
    ASSERT_EQ(ApplyTUMProfile("*gko", monday, 0, nullptr, 1, 0, value, text), 0);
    EXPECT_EQ(std::string(text), "GKO So");
}

TEST_F(TumProfilesTest, FolderAndFilesAreFoundWhateverTheirCaseAndLongLinesAreRefused)
{
    WriteFile("tumprof", "fak_gew.CSV",
              "DE;GKO;3;x;1,2;-36;5,5;0,05\r\nDE;LNG;3;x;1;1;1;1" + std::string(600, ' ') + "\r\n");
    LoadTUMProfiles(DateTime(2025, 1, 8));
    EXPECT_EQ(sgTUMFakMap.count("GKO#DE#0"), 1u);
    EXPECT_EQ(sgTUMFakMap.count("LNG#DE#0"), 0u);
    EXPECT_TRUE(Raised("is longer than 511 characters"));
    EXPECT_TRUE(Raised("STU_HH.csv"));
}

TEST_F(TumProfilesTest, NameListPutsTheHouseholdProfilesFirst)
{
    WriteProfiles();
    std::vector<std::string> list;
    for (const char* const* names = GetTUMProfileNames(); *names; ++names)
        list.emplace_back(*names);
    EXPECT_EQ(list, (std::vector<std::string>{"*HEF\tEinfamilienhaus", "*HMF", "*GKO\tGebietsk\xF6rperschaften",
                                              "*SAM\t"}));
    EXPECT_EQ(IsTUMProfileName("*GKO\tGebiet"), 1);
    EXPECT_EQ(IsTUMProfileName("*gko"), 1);
    EXPECT_EQ(IsTUMProfileName("GKO"), 0);
}

} // namespace
