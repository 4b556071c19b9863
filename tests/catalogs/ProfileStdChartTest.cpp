// The standard load profiles in the profile charts: the day curve of a gas
// profile at the network's air temperature and its curve over -40 .. 29 °C
// at the network's date and time equal ApplyTUMProfile point by point, the
// electricity profile's 96 quarter hours equal ApplyVDEProfile, and a name
// that is no standard profile draws nothing.
#include "SOURCE/catalogs/ProfileChart.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "tests/loadprof/ProfileFolderFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

constexpr double kBounds[] = {-15, -10, -5, 0, 5, 10, 15, 20, 25, 99};

// Hourly shares of one temperature class, every cell its own value.
std::string ShareLine(int tempClass)
{
    char line[64];
    if (tempClass == 9)
        std::snprintf(line, sizeof line, "DE;GKO;1&2&3&4&5&;JederTag;25;;x");
    else
        std::snprintf(line, sizeof line, "DE;GKO;1&2&3&4&5&;JederTag;%g;%g;x", tempClass ? kBounds[tempClass - 1] : -99.0,
                      kBounds[tempClass]);
    std::string text = line;
    for (int field = 7; field <= 30; ++field)
        text += ";" + std::to_string(1 + 10 * tempClass + field % 24);
    return text + "\r\n";
}

std::string VdeCurves()
{
    std::string text;
    for (const char* season : {"Winter", "Sommer", "\xDC" "bergangszeit"})
        for (const char* day : {"Werktags", "Samstags", "Sonntags"}) {
            text += std::string("G0;") + season + ";" + day;
            for (int i = 0; i < 96; ++i)
                text += ";" + std::to_string(100 + (i * 7) % 50) + ",5";
            text += "\r\n";
        }
    return text;
}

class ProfileStdChartTest : public zlxtest::ProfileFolderFixture {
protected:
    void SetUp() override
    {
        ProfileFolderFixture::SetUp();
        std::string fak;
        for (int wind = 1; wind <= 5; ++wind)
            fak += "DE;GKO;" + std::to_string(wind) + ";x;1,2;-36;5,5;0,05\r\n";
        WriteFile("TUMProf", "FAK_GEW.csv", fak);
        std::string shares;
        for (int k = 0; k < 10; ++k)
            shares += ShareLine(k);
        WriteFile("TUMProf", "STU_GEW.csv", shares);
        WriteFile("TUMProf", "TAG_GEW_HH.csv", "GKO;0,91;0,92;0,93;0,94;0,95;0,96;0,97\r\n");
        WriteFile("TUMProf", "SLP_KAT.csv", "2;GKO;Gebietsk\xF6rperschaften\r\n");
        WriteFile("VDEProf", "VDE_ALL.csv", VdeCurves());
        WriteFile("VDEProf", "VDE_KAT.csv", "G0;Gewerbe allgemein\r\n");
        GenFileParams& gen = *mNetz.GenData();
        gen.CalcTime.SetDate(124, 0, 16); // Tuesday 16 January 2024
        gen.CalcTime.mHour = 12;
        gen.AIRTEMP = 4;
        gNetzMngr = &mNetz;
        LoadTUMProfiles(gen.CalcTime);
        ASSERT_EQ(0, LoadVDEProfiles(gen.CalcTime));
    }
    void TearDown() override
    {
        gNetzMngr = nullptr;
        ProfileFolderFixture::TearDown();
    }
    CNetzManager mNetz;
};

TEST_F(ProfileStdChartTest, GasProfileCurvesEqualTheGasModule)
{
    const GenFileParams& gen = *mNetz.GenData();
    CChartLine line(LINECHART, 1);
    char text[256] = {};
    ASSERT_EQ(0, FillStdProfileChartLine(&line, "*GKO", 0, 100, text));
    ASSERT_EQ(24, line.Count());
    for (int i = 0; i < 24; ++i) {
        CTTime t;
        t.SetRel(0, i, 0, 0);
        double value = 1;
        ASSERT_EQ(0, ApplyTUMProfile("*GKO", t, gen.WINDKLASSE, gen.BUNDESLAND, 0, gen.AIRTEMP, value, nullptr));
        EXPECT_FLOAT_EQ(float(i), line.GetX(i));
        EXPECT_FLOAT_EQ(float(value * 100), line.GetY(i, 1)) << "hour " << i;
    }
    EXPECT_NE(std::string(text), "") << "the module describes what it applied";

    ASSERT_EQ(0, FillStdProfileChartLine(&line, "*GKO", 1, 50, text));
    ASSERT_EQ(70, line.Count());
    for (int i = 0; i < 70; ++i) {
        double value = 1;
        ASSERT_EQ(0, ApplyTUMProfile("*GKO", gen.CalcTime, gen.WINDKLASSE, gen.BUNDESLAND, 0, float(i - 40), value,
                                     nullptr));
        EXPECT_FLOAT_EQ(float(i - 40), line.GetX(i));
        EXPECT_FLOAT_EQ(float(value * 50), line.GetY(i, 1)) << (i - 40) << " degrees";
    }
    EXPECT_EQ(220, line.mAreaAlpha);
}

TEST_F(ProfileStdChartTest, ElectricityProfileEqualsTheElectricityModule)
{
    CChartLine line(LINECHART, 1);
    char text[256] = {};
    ASSERT_EQ(0, FillStdProfileChartLine(&line, "*G0", 0, 100, text));
    ASSERT_EQ(96, line.Count());
    for (int j = 0; j < 96; ++j) {
        CTTime t = mNetz.GenData()->CalcTime;
        t.mHour = j / 4;
        t.mMinute = (j % 4) * 15;
        t.mMinutes = 0;
        double value = 1;
        ASSERT_EQ(0, ApplyVDEProfile("*G0", t, 0, value, nullptr));
        EXPECT_FLOAT_EQ(float(j / 4.0), line.GetX(j));
        EXPECT_FLOAT_EQ(float(value * 100), line.GetY(j, 1)) << "quarter hour " << j;
    }
    EXPECT_EQ(-1, FillStdProfileChartLine(&line, "*NONE", 0, 100, text));
    EXPECT_EQ(0, line.Count()) << "nothing drawn for a name that is no standard profile";
}

} // namespace
