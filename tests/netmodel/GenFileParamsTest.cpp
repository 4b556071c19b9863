// The general network parameters: reading a parameter table made by GDAL
// (defaults, rotation, map leg, medium rules, simulation times, the block
// moved by name) and writing back, checked with dbfread: only the listed
// columns change, QFAK is 1, the volume error, numbers for flags of the
// by-name block.
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/GenParamsByName.h"
#include "tests/netmodel/GenParFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zlxtest {
namespace {

class GenFileParamsTest : public GenParFixture {
protected:
    void SetUp() override
    {
        GenParFixture::SetUp();
        ZLX_REQUIRE_ORACLE(kPython);
    }

    GenFileParams Read(const std::vector<GdalColumn>& Columns)
    {
        auto db = OpenFirstRecord(MakeParamTable(Columns), 1);
        GenFileParams gen;
        ReadGenFileParams(*db, gen, "NETZ1");
        return gen;
    }
};

TEST_F(GenFileParamsTest, MissingColumnsTakeTheirDefaults)
{
    const GenFileParams gen = Read({{"MEDI:C:1", "w"}, {"KTEX:C:40", "Ortsnetz"}, {"DM:N:8:2", "150.00"}});
    EXPECT_EQ(gen.Medi, 'W');
    EXPECT_EQ(gen.BaseMedi, 'W');
    EXPECT_STREQ(gen.KTEX, "Ortsnetz");
    EXPECT_FLOAT_EQ(gen.DM, 150.0f);
    EXPECT_NE(std::string(gen.DMText).find("150"), std::string::npos);
    EXPECT_FLOAT_EQ(gen.QELALEN, 24.0f);
    EXPECT_EQ(gen.METERDAYS, 365);
    EXPECT_EQ(gen.QELASTEP, 60);
    EXPECT_EQ(gen.RecSize, 2112);
    EXPECT_STREQ(gen.NetName, "NETZ1");
    EXPECT_EQ(gen.TEMPCALC, 0);
    EXPECT_EQ(gen.NEUSTART, 'N');
    EXPECT_FLOAT_EQ(gen.RAU, 0.0f);
}

TEST_F(GenFileParamsTest, RotationAndMapLegFromTheirTriangles)
{
    struct Case {
        const char* Hyp;
        const char* Anka;
        double Cos;
        double Sin;
    };
    const Case cases[] = {
        {"5", "3", 0.8, 0.6}, {"5", "5", 1.0, 0.0}, {"", "3", 1.0, 0.0}, {"3", "5", 1.0, 0.0}, {"2", "0", 1.0, 0.0},
    };
    for (const Case& c : cases) {
        const GenFileParams gen = Read({{"ROTATEHYP:N:10:3", c.Hyp}, {"ROTATEANKA:N:10:3", c.Anka}});
        EXPECT_DOUBLE_EQ(gen.RotFactor1, c.Cos) << c.Hyp << "/" << c.Anka;
        EXPECT_DOUBLE_EQ(gen.RotFactor2, c.Sin) << c.Hyp << "/" << c.Anka;
    }
    EXPECT_DOUBLE_EQ(Read({{"KATA_X1:N:10:2", "5"}, {"KATA_Y1:N:10:2", "4"}}).KataLeg, 3.0);
    EXPECT_DOUBLE_EQ(Read({{"KATA_X1:N:10:2", "4"}, {"KATA_Y1:N:10:2", "5"}}).KataLeg, 0.0);
}

TEST_F(GenFileParamsTest, MediumRulesOverrideTheColumns)
{
    const GenFileParams storm = Read({{"MEDI:C:1", "S"}, {"USELPERSEC:C:1", "N"}, {"TEMPCALC:C:1", "N"}});
    EXPECT_EQ(storm.USELPERSEC, 1);
    EXPECT_EQ(storm.PerSecondJN, 'J');
    EXPECT_EQ(storm.TEMPCALC, 0);
    const GenFileParams heat = Read({{"MEDI:C:1", "F"}, {"USELPERSEC:C:1", "N"}, {"TEMPCALC:C:1", "N"}});
    EXPECT_EQ(heat.USELPERSEC, 0);
    EXPECT_EQ(heat.PerSecondJN, 'N');
    EXPECT_EQ(heat.TEMPCALC, 1);
    const GenFileParams water = Read({{"MEDI:C:1", "W"}, {"USELPERSEC:C:1", "J"}, {"NEUSTART:C:1", "J"}});
    EXPECT_EQ(water.USELPERSEC, 1);
    EXPECT_EQ(water.PerSecondJN, 'J');
    EXPECT_EQ(water.NEUSTART, 'J');
}

TEST_F(GenFileParamsTest, SimulationRunsFromStartTimeForItsLength)
{
    const GenFileParams gen = Read(
        {{"ZEITVON:N:6:2", "6.30"}, {"QELALEN:N:6:2", "24.00"}, {"SETIMEDATE:C:20", "01.03.2024 00:00"}});
    CTTime start = gen.StartTime;
    start.UtcToLocal();
    EXPECT_EQ(start.mYear, 124);
    EXPECT_EQ(start.mMonth, 2);
    EXPECT_EQ(start.mDay, 1);
    EXPECT_EQ(start.mHour, 6);
    EXPECT_EQ(start.mMinute, 30);
    CTTime end = gen.EndTime;
    end.UtcToLocal();
    EXPECT_EQ(end.mDay, 2);
    EXPECT_EQ(end.mHour, 6);
    EXPECT_EQ(end.mMinute, 30);
    EXPECT_EQ(end.mMonth, 2);
    EXPECT_EQ(CTTimeEqual(gen.CalcTime, gen.StartTime), 1);
}

TEST_F(GenFileParamsTest, StepCountOfTheRainRuns)
{
    GenFileParams gen;
    gen.BERZEIT = 2;
    gen.DELTAT = 5;
    EXPECT_EQ(gen.StepCount(), 24);
    gen.DELTAT = 0;
    EXPECT_EQ(gen.StepCount(), 0);
}

TEST_F(GenFileParamsTest, ByNameBlockReadsItsColumnsAndZeroesTheMissingOnes)
{
    auto db = OpenFirstRecord(MakeParamTable({{"SIGMABER:C:1", "J"},
                                              {"MPNTSALL:N:8:0", "17"},
                                              {"SP:N:12:4", "2.5"},
                                              {"COORDSYS:N:4:0", "3"},
                                              {"REDMSGFAIL:C:1", "T"}}),
                              1);
    GenFileParams gen;
    gen.SEDIRTY = 1;
    gen.MAXMEASAGE = 9;
    gen.UTMZONE = 32;
    ReadWriteGenParamsByName(*db, gen, 0);
    EXPECT_EQ(gen.SIGMABER, 1);
    EXPECT_EQ(gen.MPNTSALL, 17);
    EXPECT_DOUBLE_EQ(gen.SP, 2.5);
    EXPECT_EQ(gen.COORDSYS, 3);
    EXPECT_EQ(gen.REDMSGFAIL, 1);
    EXPECT_EQ(gen.SEDIRTY, 0);
    EXPECT_DOUBLE_EQ(gen.MAXMEASAGE, 0.0);
    EXPECT_EQ(gen.UTMZONE, 0);
}

// The columns of a table after the write, as dbfread sees them.
class GenFileParamsWriteTest : public GenFileParamsTest {
protected:
    std::map<std::string, std::string> WriteAndReadBack(GenFileParams& Gen)
    {
        const std::string path = MakeParamTable({
            {"MEDI:C:1", "G"},         {"KTEX:C:40", "Titel"},      {"QFAK:N:8:3", "5"},
            {"REMI:N:12:3", "0"},      {"VOLU:N:14:3", "0"},        {"VOLUSTART:N:14:3", "0"},
            {"SUMZUFLUSS:N:14:3", "0"}, {"GESMENGE:N:14:3", "0"},   {"VOLUFEHL:N:14:3", "0"},
            {"VOLUFELREL:C:12", ""},   {"CALCDIRTY:C:1", "N"},      {"ZOLVEXVERS:C:12", "7.0"},
            {"RUNVERBRA3:C:1", ""},    {"TEMP:N:8:2", "12.5"},      {"SIGMABER:N:4:0", "0"},
            {"SP:N:12:4", "0"},        {"SEDIRTY:N:4:0", "0"},      {"REDMSGFAIL:N:4:0", "0"},
        });
        auto db = OpenFirstRecord(path, 0);
        WriteGenFileParams(*db, Gen);
        EXPECT_EQ(0, db->RewriteRec());
        db->Close();
        const auto recs = ReadBackWithDbfread(path);
        EXPECT_EQ(recs.size(), 1u);
        return recs.empty() ? std::map<std::string, std::string>{} : recs[0];
    }
};

TEST_F(GenFileParamsWriteTest, WritesOnlyTheListedColumns)
{
    GenFileParams gen;
    gen.QFAK = 7;
    gen.REMI = 1234.5f;
    gen.CALCDIRTY = 1;
    gen.RUNVERBRA3 = 'X';
    gen.TEMP = 99;
    gen.SIGMABER = 1;
    gen.SP = 0.75;
    gen.SEDIRTY = 1;
    gen.REDMSGFAIL = 1;
    const auto rec = WriteAndReadBack(gen);
    EXPECT_DOUBLE_EQ(std::atof(rec.at("QFAK").c_str()), 1.0);
    EXPECT_DOUBLE_EQ(std::atof(rec.at("REMI").c_str()), 1234.5);
    EXPECT_EQ(rec.at("CALCDIRTY"), "J");
    EXPECT_EQ(rec.at("RUNVERBRA3"), "X");
    EXPECT_EQ(rec.at("ZOLVEXVERS"), "8.4.41");
    EXPECT_EQ(rec.at("MEDI"), "G");
    EXPECT_EQ(rec.at("KTEX"), "Titel");
    EXPECT_DOUBLE_EQ(std::atof(rec.at("TEMP").c_str()), 12.5);
    EXPECT_DOUBLE_EQ(std::atof(rec.at("SIGMABER").c_str()), 0.0);
    EXPECT_DOUBLE_EQ(std::atof(rec.at("SP").c_str()), 0.75);
    EXPECT_DOUBLE_EQ(std::atof(rec.at("SEDIRTY").c_str()), 1.0);
    EXPECT_DOUBLE_EQ(std::atof(rec.at("REDMSGFAIL").c_str()), 0.0);
}

TEST_F(GenFileParamsWriteTest, VolumeErrorIsNotAvailableWithoutVolume)
{
    GenFileParams gen;
    auto rec = WriteAndReadBack(gen);
    EXPECT_EQ(rec.at("VOLUFELREL"), "N/A");
    EXPECT_DOUBLE_EQ(std::atof(rec.at("VOLUFEHL").c_str()), 0.0);

    gen.VOLUSTART = 60;
    gen.SUMZUFLUSS = 40;
    gen.VOLU = 50;
    gen.GESMENGE = 48;
    rec = WriteAndReadBack(gen);
    EXPECT_DOUBLE_EQ(std::atof(rec.at("VOLUFELREL").c_str()), 2.0);
    EXPECT_DOUBLE_EQ(std::atof(rec.at("VOLUFEHL").c_str()), 2.0);
}

} // namespace
} // namespace zlxtest
