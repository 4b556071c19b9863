// The meters distributed by street and house number over a network whose
// tables GDAL writes, read back with python3-dbfread: meters of one
// address share one target and are stacked, a number in the middle of a
// pipe takes the end node, a pipe whose two ends take no house connection
// ends the search, and addresses outside every range are reported and
// lose their node.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/loadprof/VerBraStreet.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "tests/calcctl/AbverFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct MeterRow {
    std::string street, number, suffix, node, nodeName;
};

class StreetDistributionTest : public AbverFixture {
protected:
    void SetUp() override
    {
        AbverFixture::SetUp();
        mSavedOptn = gOptnVer;
        mSavedScale = gWorldView.Scalx;
        gWorldView.Scalx = 1.0;
        gOptnVer.ConstructHouses = 0;
        gOptnVer.InterpolHauNums = 0;
        gOptnVer.GetMeterLoc = 1;
        gOptnVer.KeepExistMeterLoc = 0;
        gOptnVer.KeepExistMeterNode = 0;
        gOptnVer.StraNoIsNum = 0;
        gOptnVer.HausNoIsNum = 0;
        gOptnVer.KeepExistingHausIDs = 0;
        gOptnVer.AssignByPressZone = 0;
    }
    void TearDown() override
    {
        gWorldView.Scalx = mSavedScale;
        gOptnVer = mSavedOptn;
        AbverFixture::TearDown();
    }

    // Nodes K1 (100, 50), K2 (200, 50), K3 (300, 50) and the pressure-fixed
    // K4, K5, which take no house connections. Street 7: K1-K2 with right
    // 2-10 and left 1-9, K2-K3 with right 12-20 and left 11-19. Street 9:
    // K4-K5 with 1-9 on both sides, then K1-K2 with the same numbers.
    void Streets(const std::vector<MeterRow>& meters)
    {
        Net();
        std::vector<std::vector<std::string>> nodes;
        for (int i = 1; i <= 5; ++i)
            nodes.push_back({"K" + std::to_string(i), std::to_string(100 * i), i <= 3 ? "50" : "150",
                             "ZK" + std::to_string(i), i >= 4 ? "!" : ""});
        Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "DSTATUS:C:1"}, nodes);
        Table(LEIMNGR,
              {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2", "DM:N:8:1",
               "STRANUM:C:10", "RBEGNO:C:8", "LBEGNO:C:8", "RENDNO:C:8", "LENDNO:C:8"},
              {{"K1", "K2", "1", "2", "ZS1", "100", "100", "7", "2", "1", "10", "9"},
               {"K2", "K3", "2", "3", "ZS2", "100", "100", "7", "12", "11", "20", "19"},
               {"K4", "K5", "4", "5", "ZS3", "100", "100", "9", "1", "1", "9", "9"},
               {"K1", "K2", "1", "2", "ZS4", "100", "100", "9", "1", "1", "9", "9"}});
        std::vector<std::vector<std::string>> rows;
        int i = 0;
        for (const MeterRow& m : meters) {
            ++i;
            rows.push_back({m.street, m.number, m.suffix, m.node, m.nodeName, "0", "0", "0", "M" + std::to_string(i),
                            ""});
        }
        Table(METERMNGR,
              {"STRANUM:C:10", "HAUSNUM:C:10", "HAUSNOZUS:C:4", "KNONUM:I:8", "KNAM:C:20", "XRECHTS:N:12:3",
               "YHOCH:N:12:3", "HAUSINDEX:I:8", "ZOLVEXID:C:24", "HAUSID:C:24"},
              rows);
        ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, LEIMNGR, METERMNGR}));
    }

    // The house tables the house building adds to: a house H1 far off
    // street 99, a pipe connection C1 and a house pipe HL1.
    void HouseTables()
    {
        Table(HAUMNGR,
              {"STRANUM:C:10", "HAUSNUM:C:10", "HAUSNOZUS:C:4", "KNONUM:I:8", "KNOTENNAME:C:20", "XRECHTS:N:12:3",
               "YHOCH:N:12:3", "ZAEHLERANZ:I:4", "ZOLVEXID:C:24", "HAUSID:C:24"},
              {{"99", "1", "", "0", "", "900", "900", "0", "H1", ""}});
        Table(PIPECONMNGR, {"CLIENTTYP:I:4", "CLIENTNO:I:8", "XRECHTS:N:12:3", "YHOCH:N:12:3", "OFFSET:N:10:3",
                            "ZOLVEXID:C:24"},
              {{"2", "2", "250", "50", "50", "C1"}});
        Table(HLEIMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ZOLVEXID:C:24"}, {{"", "", "HL1"}});
    }

    // KNONUM, KNAM, XRECHTS and YHOCH of a meter as dbfread reads them
    // (the key, which holds the separator itself, is the last column).
    std::vector<std::string> Meter(int n)
    {
        const std::vector<std::string> recs = Records(METERMNGR);
        std::vector<std::string> fields;
        for (int i = 3; i < 7; ++i)
            fields.push_back(Field(recs[size_t(n - 1)], i));
        return fields;
    }

    OptnVer mSavedOptn;
    double mSavedScale = 0;
};

TEST_F(StreetDistributionTest, MetersGoToThePointOfTheirNumberOnTheirStreet)
{
    ASSERT_NO_FATAL_FAILURE(Streets({
        {"7", "5", "", "0", ""},  // left, in the middle of K1-K2
        {"7", "5", "", "0", ""},  // the same address
        {"7", "14", "", "0", ""}, // right, near the start of K2-K3
        {"9", "3", "", "3", "K3"}, // first pipe of street 9 has no free end
        {"8", "3", "", "3", "K3"}, // no such street
        {"", "3", "", "2", "K2"},  // no street number: no key
        {"7", "3", "a", "0", ""},  // a suffix the ranges hold
    }));
    ASSERT_EQ(0, DistributeByStreetAndHouseNo());
    // House offset 20 x scale 1 x 0.001 on the left of the pipe (north);
    // the meters of one target stand (count + 2) x 0.01 / 5 below it.
    EXPECT_EQ((std::vector<std::string>{"2", "K2", "150.0", "50.016"}), Meter(1)) << "p = 50 takes the end node";
    EXPECT_EQ((std::vector<std::string>{"2", "K2", "150.0", "50.014"}), Meter(2)) << "stacked below the first";
    // 14 on right 12-20X: 30.6 % along K2-K3, so its start node; the house
    // point lies south of the pipe.
    const std::vector<std::string> third = Meter(3);
    EXPECT_EQ("2", third[0]);
    EXPECT_EQ("K2", third[1]);
    EXPECT_NEAR(230.556, std::stod(third[2]), 1e-3);
    EXPECT_EQ("49.976", third[3]);
    EXPECT_EQ((std::vector<std::string>{"0", "", "0.0", "0.0"}), Meter(4)) << "K4-K5 is not left for K1-K2";
    EXPECT_EQ((std::vector<std::string>{"0", "", "0.0", "0.0"}), Meter(5));
    EXPECT_EQ((std::vector<std::string>{"2", "K2", "0.0", "0.0"}), Meter(6)) << "a meter without key is left";
    const std::vector<std::string> seventh = Meter(7);
    EXPECT_EQ("1", seventh[0]) << "3a lies before the middle: the start node";
    EXPECT_EQ("K1", seventh[1]);
}

TEST_F(StreetDistributionTest, AMeterAtANodeIsKeptWhenTheOptionsKeepIt)
{
    ASSERT_NO_FATAL_FAILURE(Streets({{"7", "14", "", "1", "K1"}, {"7", "14", "", "0", ""}}));
    gOptnVer.KeepExistMeterNode = 1;
    ASSERT_EQ(0, DistributeByStreetAndHouseNo());
    EXPECT_EQ((std::vector<std::string>{"1", "K1", "0.0", "0.0"}), Meter(1));
    EXPECT_EQ("2", Meter(2)[0]);
}

// A street whose two pipes of equal length have no numbers: the range of
// its meters (3 to 17) is spread over them by length and written in
// parentheses, and the meters are then found on them.
TEST_F(StreetDistributionTest, NumbersMissingOnAStreetComeFromItsMetersRange)
{
    gOptnVer.InterpolHauNums = 1;
    gOptnVer.GuessHauNums = 1;
    Net();
    Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24"},
          {{"K1", "100", "50", "ZK1"}, {"K2", "200", "50", "ZK2"}, {"K3", "300", "50", "ZK3"}});
    Table(LEIMNGR,
          {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2", "STRANUM:C:10",
           "RBEGNO:C:8", "LBEGNO:C:8", "RENDNO:C:8", "LENDNO:C:8"},
          {{"K1", "K2", "1", "2", "ZS1", "100", "5", "", "", "", ""},
           {"K2", "K3", "2", "3", "ZS2", "100", "5", "", "", "", "(40)"}});
    Table(METERMNGR,
          {"STRANUM:C:10", "HAUSNUM:C:10", "HAUSNOZUS:C:4", "KNONUM:I:8", "KNAM:C:20", "XRECHTS:N:12:3",
           "YHOCH:N:12:3", "HAUSINDEX:I:8", "ZOLVEXID:C:24", "HAUSID:C:24"},
          {{"5", "3", "", "0", "", "0", "0", "0", "M1", ""}, {"5", "17", "", "0", "", "0", "0", "0", "M2", ""}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, LEIMNGR, METERMNGR}));
    ASSERT_EQ(0, DistributeByStreetAndHouseNo());
    const std::vector<std::string> pipes = Records(LEIMNGR);
    ASSERT_EQ(2u, pipes.size());
    // RBEGNO, LBEGNO, RENDNO, LENDNO.
    const std::vector<std::vector<std::string>> expected = {{"(2)", "(3)", "(10)", "(11)"},
                                                            {"(12)", "(13)", "(16)", "(17)"}};
    for (size_t p = 0; p < 2; ++p)
        for (int f = 0; f < 4; ++f)
            EXPECT_EQ(expected[p][size_t(f)], Field(pipes[p], 7 + f)) << "pipe " << p + 1 << " field " << f;
    EXPECT_EQ("1", Meter(1)[0]) << "3 lies at the start of the first pipe";
    EXPECT_EQ("3", Meter(2)[0]) << "17 lies at the end of the second pipe";
}

// With ConstructHouses the first meter of an address gets a new house
// beside the pipe, with its pipe connection and house pipe; the second
// meter of the address goes to that house, which counts it.
TEST_F(StreetDistributionTest, AHouseIsBuiltForTheFirstMeterOfAnAddress)
{
    ASSERT_NO_FATAL_FAILURE(Streets({{"7", "5", "", "0", ""}, {"7", "5", "", "0", ""}}));
    HouseTables();
    mNetz->CloseNetwork();
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, LEIMNGR, METERMNGR}));
    gOptnVer.ConstructHouses = 1;
    ASSERT_EQ(0, DistributeByStreetAndHouseNo());
    const std::vector<std::string> houses = Records(HAUMNGR);
    ASSERT_EQ(2u, houses.size());
    EXPECT_EQ("7", Field(houses[1], 0));
    EXPECT_EQ("5", Field(houses[1], 1));
    EXPECT_EQ("2", Field(houses[1], 3)) << "the end node of the pipe at 50 %";
    EXPECT_EQ("K2", Field(houses[1], 4));
    EXPECT_EQ("1", Field(houses[1], 7)) << "the second meter is counted at the house";
    EXPECT_EQ("2", Field(Records(METERMNGR)[0], 7)) << "HAUSINDEX";
    EXPECT_EQ("2", Field(Records(METERMNGR)[1], 7));
    EXPECT_EQ(2, mNetz->Obj(PIPECONMNGR)->Count());
    EXPECT_EQ(2, mNetz->Obj(HLEIMNGR)->Count());
}

// A street whose pipes lie in two pressure zones: the range of all its
// meters is spread over all its pipes, and a meter of the other zone is
// then found on the street's pipe of its zone, where a house is built
// that takes the street number without the zone.
TEST_F(StreetDistributionTest, AStreetInTwoZonesSharesTheNumbersOfItsMeters)
{
    gOptnVer.InterpolHauNums = 1;
    gOptnVer.GuessHauNums = 1;
    gOptnVer.AssignByPressZone = 1;
    std::snprintf(gOptnVer.StndPressZone, sizeof gOptnVer.StndPressZone, "%s", "n");
    Net();
    Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24"},
          {{"K1", "100", "50", "ZK1"}, {"K2", "200", "50", "ZK2"}, {"K3", "300", "50", "ZK3"}});
    Table(LEIMNGR,
          {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2", "STRANUM:C:10",
           "RBEGNO:C:8", "LBEGNO:C:8", "RENDNO:C:8", "LENDNO:C:8", "PZONE:C:10"},
          {{"K1", "K2", "1", "2", "ZS1", "100", "5", "", "", "", "", "N"},
           {"K2", "K3", "2", "3", "ZS2", "100", "5", "", "", "", "", "H"}});
    Table(METERMNGR,
          {"STRANUM:C:10", "HAUSNUM:C:10", "HAUSNOZUS:C:4", "KNONUM:I:8", "KNAM:C:20", "XRECHTS:N:12:3",
           "YHOCH:N:12:3", "HAUSINDEX:I:8", "ZOLVEXID:C:24", "HAUSID:C:24", "PZONE:C:10"},
          {{"5", "3", "", "0", "", "0", "0", "0", "M1", "", "N"},
           {"5", "17", "", "0", "", "0", "0", "0", "M2", "", "H"}});
    HouseTables();
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, LEIMNGR, METERMNGR}));
    gOptnVer.ConstructHouses = 1;
    ASSERT_EQ(0, DistributeByStreetAndHouseNo());
    const std::vector<std::string> pipes = Records(LEIMNGR);
    ASSERT_EQ(2u, pipes.size());
    EXPECT_EQ("(12)", Field(pipes[1], 7)) << "the pipe of the other zone has its share of the street's numbers";
    EXPECT_EQ("(17)", Field(pipes[1], 10));
    const std::vector<std::string> houses = Records(HAUMNGR);
    ASSERT_EQ(3u, houses.size()) << "a house for each meter";
    EXPECT_EQ("5", Field(houses[2], 0)) << "the street number, without the zone";
    EXPECT_EQ("17", Field(houses[2], 1));
    EXPECT_EQ("3", Field(houses[2], 3)) << "17 lies at the end of the second pipe";
}

} // namespace
