// The distribution utilities over a network whose tables GDAL writes: a
// meter placed at its house or node (positions and columns read back with
// python3-dbfread), the house connection node of a pipe by its marks, and
// the pressure zone in keys.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/loadprof/DistributionMarks.h"
#include "SOURCE/loadprof/MeterPlacing.h"
#include "SOURCE/loadprof/PressZone.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/calcctl/AbverFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class MeterPlacingTest : public AbverFixture {
protected:
    void SetUp() override
    {
        AbverFixture::SetUp();
        mSavedOptn = gOptnVer;
    }
    void TearDown() override
    {
        gOptnVer = mSavedOptn;
        AbverFixture::TearDown();
    }

    // House 1 at (100, 200) on node 3, house 2 at (0, 0); meters with
    // position, node and zone as given.
    void Meters(const std::vector<std::vector<std::string>>& rows)
    {
        Net();
        Table(HAUMNGR, {"XRECHTS:N:12:3", "YHOCH:N:12:3", "KNONUM:I:8", "KNOTENNAME:C:20", "ZOLVEXID:C:24"},
              {{"100", "200", "3", "K3", "H1"}, {"0", "0", "1", "K1", "H2"}});
        Table(METERMNGR,
              {"XRECHTS:N:12:4", "YHOCH:N:12:4", "HAUSINDEX:I:8", "KNONUM:I:8", "KNAM:C:20", "PZONE:C:10",
               "ZOLVEXID:C:24"},
              rows);
        ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    }

    // X, Y, HAUSINDEX, KNONUM and KNAM of a meter as dbfread reads them.
    std::vector<std::string> Meter(int n)
    {
        const std::vector<std::string> recs = Records(METERMNGR);
        std::vector<std::string> fields;
        for (int i = 0; i < 5; ++i)
            fields.push_back(Field(recs[size_t(n - 1)], i));
        return fields;
    }

    OptnVer mSavedOptn;
};

TEST_F(MeterPlacingTest, AMeterIsPlacedUnderItsHouseAndTakesTheHousesNode)
{
    Meters({{"0", "0", "0", "0", "", "", "M1"}, {"5", "5", "0", "0", "", "", "M2"}, {"0", "0", "0", "0", "", "", "M3"}});
    gOptnVer.KeepExistMeterLoc = 1;
    MeterTarget house{1, 0, 0, 0, CWorldPoint()};
    // The house symbol size 10 in kilometres: offset (count + 2) x 0.01 / 5.
    ASSERT_EQ(0, PlaceMeter(1, house, 1));
    EXPECT_EQ(1, house.Count);
    EXPECT_EQ((std::vector<std::string>{"100.0", "199.996", "1", "3", "K3"}), Meter(1));
    ASSERT_EQ(0, PlaceMeter(2, house, 1));
    EXPECT_EQ((std::vector<std::string>{"5.0", "5.0", "1", "3", "K3"}), Meter(2)) << "a placed meter keeps its place";
    // A house at (0, 0) takes its meters without offset.
    MeterTarget origin{2, 0, 0, 4, CWorldPoint()};
    ASSERT_EQ(0, PlaceMeter(3, origin, 1));
    EXPECT_EQ((std::vector<std::string>{"0.0", "0.0", "2", "1", "K1"}), Meter(3));
}

TEST_F(MeterPlacingTest, AMeterWithoutHouseGoesBelowTheTargetPointAndTakesTheNode)
{
    struct Case {
        int keepNode, byZone;
        std::string node, zone;
        std::vector<std::string> expected;
        int count;
    };
    const Case cases[] = {
        {1, 0, "0", "", {"50.0", "59.99", "0", "2", "K2"}, 4},
        {1, 0, "1", "", {"50.0", "59.99", "0", "1", ""}, 4},
        {0, 0, "1", "", {"50.0", "59.99", "0", "2", "K2"}, 4},
        {1, 1, "0", "HOCH", {"50.0", "59.99", "0", "0", ""}, 3},
        {1, 1, "0", "norm", {"50.0", "59.99", "0", "2", "K2"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node + " " + c.zone);
        TearDown();
        SetUp();
        Meters({{"0", "0", "0", c.node, "", c.zone, "M1"}});
        gOptnVer.KeepExistMeterNode = c.keepNode;
        gOptnVer.AssignByPressZone = c.byZone;
        std::snprintf(gOptnVer.StndPressZone, sizeof gOptnVer.StndPressZone, "%s", "NORM");
        MeterTarget node{0, 2, 0, 3, CWorldPoint(50.0, 60.0)};
        ASSERT_EQ(0, PlaceMeter(1, node, 1));
        EXPECT_EQ(c.expected, Meter(1));
        EXPECT_EQ(c.count, node.Count);
    }
}

TEST_F(MeterPlacingTest, AHouseConnectionGoesToAnUnmarkedEndOfThePipe)
{
    Net();
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, LEIMNGR}));
    auto* pipe = dynamic_cast<CStrObj*>(mNetz->Obj(LEIMNGR)->GetObj(1));
    ASSERT_NE(nullptr, pipe);
    CCoreGraficObj* start = pipe->StartKno();
    CCoreGraficObj* end = pipe->EndKno();
    ASSERT_TRUE(start && end);
    struct Case {
        bool startMarked, endMarked;
        int atStart;
        CCoreGraficObj* expected;
    };
    const Case cases[] = {
        {false, false, 1, start}, {false, false, 0, end}, {true, false, 1, end},
        {false, true, 1, start},  {true, true, 1, nullptr}, {true, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        start->mState = c.startMarked ? (start->mState | OBJSTATE_DISTRIBMARK) : (start->mState & ~OBJSTATE_DISTRIBMARK);
        end->mState = c.endMarked ? (end->mState | OBJSTATE_DISTRIBMARK) : (end->mState & ~OBJSTATE_DISTRIBMARK);
        EXPECT_EQ(c.expected, ChooseHouseNode(pipe, c.atStart)) << c.startMarked << c.endMarked << c.atStart;
    }
    start->mState &= ~OBJSTATE_DISTRIBMARK;
    end->mState &= ~OBJSTATE_DISTRIBMARK;
}

TEST_F(MeterPlacingTest, TheZoneIsAppendedOnlyOutsideTheStandardZone)
{
    Meters({{"0", "0", "0", "0", "", " norm ", "M1"}, {"0", "0", "0", "0", "", "HOCH", "M2"}});
    CKyxDbObj* db = mNetz->Obj(METERMNGR)->DB();
    std::snprintf(gOptnVer.StndPressZone, sizeof gOptnVer.StndPressZone, "%s", "NORM");
    struct Case {
        int byZone;
        int rec;
        std::string key;
        int outside;
    };
    for (const Case& c : {Case{0, 1, "7", 0}, Case{1, 0, "7", 0}, Case{1, 1, "7HOCH", 1}}) {
        gOptnVer.AssignByPressZone = c.byZone;
        ASSERT_GE(db->ReadRec(c.rec), 0);
        EXPECT_EQ(c.key, AppendPressZone(db, "PZONE", "7"));
        EXPECT_EQ(c.outside, OutsideStandardPressZone(db));
    }
}

} // namespace
