// The consumption passes over tables GDAL wrote: consumers and meters onto
// their nodes and houses with the questions for objects without node, the
// pipe loads onto their end nodes, the pressures tanks and pressure
// measurement points fix; results read back with python3-dbfread.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/loadprof/ConsumptionAreaRun.h"
#include "SOURCE/loadprof/ConsumptionPasses.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/objects/ElementClasses.h"
#include "calc/CCALC/KyxArrAc.h"
#include "calc/CCALC/SolverCommon.h"
#include "tests/calcctl/AbverFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The hourly values of the records: VERBRAUCH is the withdrawal.
int HourlyValue(AbConsValue& Value, CAbPtr& Cursor, CLoadProfileEval&, int)
{
    const int16_t col = Cursor.DB()->FldNo("VERBRAUCH");
    Value.Base = col > 0 ? -Cursor.DB()->GetDouble(col) : 0.0;
    gAbverStat.AddConsumption(1, Value);
    return 0;
}

int FailingValue(AbConsValue&, CAbPtr&, CLoadProfileEval&, int)
{
    return 34;
}

class ConsumptionPassTest : public AbverFixture {
protected:
    void SetUp() override
    {
        AbverFixture::SetUp();
        (void)kit::TakeQuestionLog();
        mSavedHouseAssign = gCalcRunState.HouseAssign;
        mSavedBatch = gBatchMode;
        mSavedUnattended = gUnattendedRun;
        gBatchMode = 0;
        gUnattendedRun = 0;
    }
    void TearDown() override
    {
        gBatchMode = mSavedBatch;
        gUnattendedRun = mSavedUnattended;
        gCalcRunState.HouseAssign = mSavedHouseAssign;
        AbverFixture::TearDown();
    }

    // The context of a run over the three nodes, with arrays of its own.
    void Context()
    {
        mInflows.assign(4, 0.0f);
        mPMess.assign(4, 0.0f);
        mCtx.mNodeInflows = mInflows.data();
        mCtx.mNodePMess = mPMess.data();
        ASSERT_EQ(0, AbverAlloc(mCtx.mSourceCounts, 3, sizeof(int16_t), 1));
    }

    void Consumers(const std::vector<std::pair<std::string, std::string>>& nodeAndValue)
    {
        std::vector<std::vector<std::string>> rows;
        int i = 0;
        for (const auto& [node, value] : nodeAndValue) {
            ++i;
            rows.push_back({"K" + node, node, "V" + std::to_string(i), value, "100", "50", ""});
        }
        Table(ABNMNGR,
              {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "VERBRAUCH:N:12:3", "XRECHTS:N:12:3", "YHOCH:N:12:3",
               "ABVER:C:120"},
              rows);
    }

    int CountQuestions(const std::string& part)
    {
        int n = 0;
        for (const std::string& line : kit::TakeQuestionLog())
            if (line.find(part) != std::string::npos && line.find("==>> Ask:") != std::string::npos)
                ++n;
        return n;
    }

    std::vector<float> mInflows;
    std::vector<float> mPMess;
    CLoadProfileEval mCtx{'W', nullptr, nullptr};
    int mSavedHouseAssign = 0;
    int mSavedBatch = 0;
    int mSavedUnattended = 0;
};

TEST_F(ConsumptionPassTest, ConsumersGoToTheirNodesAndThoseWithoutNodeAreAskedAboutUntilTheUserStopsTheQuestions)
{
    Net();
    Consumers({{"1", "2.5"}, {"2", "1"}, {"2", "0.5"}, {"0", "7"}, {"9", "3"}, {"-1", "4"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    Context();
    // The first question is answered with "don't ask again".
    kit::PushScriptedAnswer(2);
    ASSERT_EQ(0, ConsumerPass(mCtx, 0, HourlyValue));
    EXPECT_FLOAT_EQ(-2.5f, mInflows[0]);
    EXPECT_FLOAT_EQ(-1.5f, mInflows[1]);
    EXPECT_FLOAT_EQ(0.0f, mInflows[2]);
    EXPECT_EQ(3, gAbverStat.mCountB);
    EXPECT_DOUBLE_EQ(-4.0, gAbverStat.mBalanceTotal);
    EXPECT_EQ(3, gAbverStat.mWarn3160.Count);
    EXPECT_DOUBLE_EQ(-14.0, gAbverStat.mWarn3160.Amount);
    EXPECT_EQ(3, gAbverStat.mCount[1]) << "the values without node are taken back from the statistics";

    // Each assigned consumer's log line is in its ABVER column.
    const std::vector<std::string> recs = Records(ABNMNGR);
    ASSERT_EQ(6u, recs.size());
    EXPECT_NE(Field(recs[1], 6).find("-1.000"), std::string::npos) << recs[1];
}

TEST_F(ConsumptionPassTest, TheQuestionForAConsumerWithoutNodeIsAskedForEachUntilCancelEndsThePass)
{
    Net();
    Consumers({{"0", "1"}, {"4", "1"}, {"0", "1"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    Context();
    kit::PushScriptedAnswer(0);
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(34, ConsumerPass(mCtx, 0, HourlyValue));
    EXPECT_EQ(1, gAbverStat.mWarn3160.Count) << "the cancel ends the pass before the object is counted";
    EXPECT_GE(CountQuestions(""), 2);
}

TEST_F(ConsumptionPassTest, TheFirstPassOnlyEvaluatesAndAFailedEvaluationEndsThePass)
{
    Net();
    Consumers({{"1", "2"}, {"0", "1"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    Context();
    ASSERT_EQ(0, ConsumerPass(mCtx, 1, HourlyValue));
    EXPECT_FLOAT_EQ(0.0f, mInflows[0]);
    EXPECT_EQ(0, gAbverStat.mCountB);
    EXPECT_EQ(0, CountQuestions("")) << "no question in the first pass";
    EXPECT_EQ(-1, ConsumerPass(mCtx, 0, FailingValue));
}

// Meters: the reading period must be known; houses need their MENGE
// column; with the averaging onto pipes the meters without node are its.
TEST_F(ConsumptionPassTest, MetersNeedTheReadingPeriodAndTheHouseInflowColumn)
{
    struct Case {
        std::string meterDays, runVerbra3;
        bool houseMenge;
        int result;
        int withoutNode;
        float node1;
        double house1;
    };
    const Case cases[] = {
        {"0", "F", true, -1, 0, 0.0f, 0.0},
        {"365", "F", false, -1, 0, 0.0f, 0.0},
        {"365", "F", true, 0, 1, -2.0f, -5.0},
        {"365", "T", true, 0, 0, -2.0f, -5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meterDays + c.runVerbra3 + (c.houseMenge ? " MENGE" : ""));
        TearDown();
        SetUp();
        Net({"METERDAYS:I:6", "RUNVERBRA3:C:1"}, {c.meterDays, c.runVerbra3});
        std::vector<std::string> houseSpecs = {"KNONUM:I:8", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24"};
        if (c.houseMenge)
            houseSpecs.push_back("MENGE:N:12:3");
        Table(HAUMNGR, houseSpecs, {{"1", "10", "10", "H1", "0"}, {"2", "20", "10", "H2", "0"}});
        Table(METERMNGR,
              {"KNONUM:I:8", "HAUSINDEX:I:8", "VERBRAUCH:N:12:3", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24"},
              {{"1", "1", "2", "1", "1", "M1"}, {"0", "1", "3", "2", "2", "M2"}});
        ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
        // Reading the parameters turns a stored 0 into 365: the period is
        // unknown only when a run has set it so.
        if (c.meterDays == "0")
            mNetz->GenData()->METERDAYS = 0;
        Context();
        gCalcRunState.HouseAssign = 0;
        EXPECT_EQ(c.result, MeterPass(mCtx, 0, HourlyValue));
        if (c.result != 0)
            continue;
        EXPECT_EQ(c.withoutNode, gAbverStat.mWarn3160.Count);
        EXPECT_FLOAT_EQ(c.node1, mInflows[0]);
        EXPECT_EQ(c.runVerbra3 == "T" ? 1 : 2, gAbverStat.mCountA);
        const std::vector<std::string> houses = Records(HAUMNGR);
        ASSERT_EQ(2u, houses.size());
        EXPECT_DOUBLE_EQ(c.house1, std::stod(Field(houses[0], 4))) << "both meters feed house 1";
    }
}

// The electric loads of the records: PLOAD, QLOAD and their exponents.
int ElectricValue(AbConsValue& Value, CAbPtr& Cursor, CLoadProfileEval&, int)
{
    CKyxDbObj* db = Cursor.DB();
    Value.Override = db->GetDouble(db->FldNo("PLOAD"));
    Value.Second = db->GetDouble(db->FldNo("QLOAD"));
    Value.Kind = int16_t(db->GetLong(db->FldNo("EXPOP")));
    Value.Flags = int16_t(db->GetLong(db->FldNo("EXPOQ")));
    return 0;
}

// In electric networks the meters' P and Q go to their houses' sums, whose
// exponents become 1 where the meters of a house differ.
TEST_F(ConsumptionPassTest, ElectricMetersSumTheirPAndQPerHouse)
{
    Net();
    Table(HAUMNGR,
          {"KNONUM:I:8", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "MENGE:N:12:3", "PNLAST:N:12:3",
           "QNLAST:N:12:3", "EXPOP:N:4:0", "EXPOQ:N:4:0"},
          {{"1", "10", "10", "H1", "7", "9", "9", "9", "9"}, {"2", "20", "10", "H2", "7", "9", "9", "9", "9"},
           {"3", "30", "10", "H3", "7", "9", "9", "9", "9"}});
    Table(METERMNGR,
          {"KNONUM:I:8", "HAUSINDEX:I:8", "PLOAD:N:12:3", "QLOAD:N:12:3", "EXPOP:N:4:0", "EXPOQ:N:4:0",
           "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24"},
          {{"1", "1", "2.5", "1", "2", "2", "1", "1", "M1"},
           {"1", "1", "1.5", "0.5", "1", "2", "2", "2", "M2"},
           {"2", "2", "4", "3", "2", "0", "3", "3", "M3"},
           {"2", "2", "1", "1", "2", "0", "4", "4", "M4"}});
    // The tables' columns are kept in caches, which the house sums then use.
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    ASSERT_NO_FATAL_FAILURE(CacheAllTables());
    CKyxDbObj* houseDb = mNetz->Obj(HAUMNGR)->DB();
    CArrAcc<float> cached;
    ASSERT_EQ(0, cached.Bind(houseDb, houseDb->FldNo("MENGE"), "MENGE")) << "MENGE is cached as floats";
    CLoadProfileEval ctx{'E', nullptr, nullptr};
    gCalcRunState.HouseAssign = 0;
    ASSERT_EQ(0, MeterPass(ctx, 0, ElectricValue));
    const std::vector<std::string> houses = Records(HAUMNGR);
    ASSERT_EQ(3u, houses.size());
    struct Expect {
        double menge, p, q;
        int expoP, expoQ;
    };
    const Expect expected[] = {{0, 4.0, 1.5, 1, 2}, {0, 5.0, 4.0, 2, 0}, {0, 0, 0, 0, 0}};
    for (size_t h = 0; h < 3; ++h) {
        SCOPED_TRACE(houses[h]);
        EXPECT_DOUBLE_EQ(expected[h].menge, std::stod(Field(houses[h], 4))) << "the inflow is cleared";
        EXPECT_DOUBLE_EQ(expected[h].p, std::stod(Field(houses[h], 5)));
        EXPECT_DOUBLE_EQ(expected[h].q, std::stod(Field(houses[h], 6)));
        EXPECT_EQ(expected[h].expoP, std::stoi(Field(houses[h], 7)));
        EXPECT_EQ(expected[h].expoQ, std::stoi(Field(houses[h], 8)));
    }
}

// A typed view bound to a cached column reads the table's values; a cache
// of another width, a text column or no table leave it empty.
TEST_F(ConsumptionPassTest, AViewBindsOnlyToACachedColumnOfItsWidth)
{
    Net();
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    CKyxDbObj* nodes = mNetz->Obj(KNOMNGR)->DB();
    const int16_t inflow = nodes->FldNo("ZUFLUSS");
    CArrAcc<float> uncached;
    EXPECT_EQ(-1, uncached.Bind(nodes, inflow, "zuflu")) << "no cache yet";
    ASSERT_NO_FATAL_FAILURE(CacheAllTables());
    CArrAcc<float> view;
    ASSERT_EQ(0, view.Bind(nodes, inflow, "zuflu"));
    EXPECT_EQ(3, view.mCount);
    EXPECT_FLOAT_EQ(3.0f, *view.At(2));
    *view.At(0) = 8.0f;
    EXPECT_DOUBLE_EQ(8.0, (nodes->ReadRec(0), nodes->GetDouble(inflow))) << "the view is the table's cache";
    const int before = gBerCom.errorFlag;
    EXPECT_FLOAT_EQ(0.0f, *view.At(3)) << "an index past the records gives the spare cell";
    EXPECT_EQ(1, gBerCom.errorFlag);
    gBerCom.errorFlag = before;

    CArrAcc<double> wide;
    EXPECT_EQ(-1, wide.Bind(nodes, inflow, "zuflu"));
    EXPECT_EQ(nullptr, wide.mData);
    CArrAcc<float> text;
    EXPECT_EQ(-1, text.Bind(nodes, nodes->FldNo("KNAM"), "knam"));
    EXPECT_EQ(-1, view.Bind(static_cast<CKyxDbObj*>(nullptr), inflow, "zuflu"));
    EXPECT_EQ(0, view.mCount);
}

// A pipe's load L = STATICLOAD + RORL x LOADPERMET goes half to each end;
// an end whose flow is unknown ("?") gives its share to the other.
TEST_F(ConsumptionPassTest, PipeLoadsGoToThePresentEndNodes)
{
    Net();
    Table(LEIMNGR,
          {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2", "DM:N:8:1",
           "STATICLOAD:N:10:3", "LOADPERMET:N:10:4"},
          {{"K1", "K2", "1", "2", "ZS1", "10", "100", "1", "0.1"}, {"K2", "K3", "2", "3", "ZS2", "20", "100", "4", "0"}});
    // Node 3's flow is unknown.
    Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZUFLUSS:N:12:4", "FSTATUS:C:1"},
          {{"K1", "100", "50", "0", ""}, {"K2", "200", "50", "0", ""}, {"K3", "300", "50", "0", "?"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    Context();
    ASSERT_EQ(0, AddPipeLoadsToNodes(mInflows.data()));
    EXPECT_FLOAT_EQ(-1.0f, mInflows[0]);
    EXPECT_FLOAT_EQ(-1.0f - 4.0f, mInflows[1]);
    EXPECT_FLOAT_EQ(0.0f, mInflows[2]);
    EXPECT_EQ(2, gAbverStat.mCountC);
    EXPECT_DOUBLE_EQ(-6.0, gAbverStat.mLineLoadTotal);
    EXPECT_EQ(1, ClearNodesOfLoadedPipes(mInflows.data()));
    EXPECT_FLOAT_EQ(0.0f, mInflows[1]);
}

TEST_F(ConsumptionPassTest, APipeWithBothEndsAbsentIsAskedAboutAndCancelEndsTheDistribution)
{
    Net({}, {}, "2");
    Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZUFLUSS:N:12:4", "FSTATUS:C:1"},
          {{"K1", "100", "50", "0", "?"}, {"K2", "200", "50", "0", "?"}, {"K3", "300", "50", "0", ""}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    Context();
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(-1, AddPipeLoadsToNodes(mInflows.data()));
    EXPECT_EQ(1, CountQuestions(""));
    // Going on leaves the load out of the nodes and out of the balance.
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(0, AddPipeLoadsToNodes(mInflows.data()));
    EXPECT_EQ(1, CountQuestions(""));
    EXPECT_EQ(0, gAbverStat.mCountC);
    EXPECT_EQ(0.0, gAbverStat.mLineLoadTotal);
    EXPECT_EQ(0.0, gAbverStat.mBalanceTotal);
    for (float v : mInflows)
        EXPECT_EQ(0.0f, v);
}

// A tank's level gives its node's pressure (10 m: 0.980665 bar), written
// into PIST; HSTART replaces the level only before the simulation's first
// step; a two-node tank holds its second node while the level is below
// HMAX.
TEST_F(ConsumptionPassTest, TanksFixTheirNodesAtThePressureOfTheirLevel)
{
    struct Case {
        int stepNo;
        std::string hstart;
        float pressure;
    };
    for (const Case& c : {Case{0, "0", 0.980665f}, Case{0, "20", 1.96133f}, Case{1, "20", 0.980665f}}) {
        SCOPED_TRACE(c.stepNo);
        TearDown();
        SetUp();
        Net();
        Table(BEHMNGR, {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "HIST:N:8:2", "HSTART:N:8:2", "PIST:N:10:6"},
              {{"K1", "1", "B1", "10", c.hstart, "0"}});
        Table(RESERVOIR2PMNGR,
              {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "HIST:N:8:2", "HSTART:N:8:2",
               "HMAX:N:8:2", "PIST:N:10:6"},
              {{"K2", "K3", "2", "3", "Z1", "5", "0", "8", "0"}});
        ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
        mNetz->GenData()->QelaRunning = c.stepNo > 0;
        mNetz->GenData()->QelaStepNo = c.stepNo;
        Context();
        EXPECT_EQ(0, SetTankNodes(mCtx, 0, 0));
        mNetz->GenData()->QelaRunning = 0;
        mNetz->GenData()->QelaStepNo = 0;
        EXPECT_FLOAT_EQ(c.pressure, mPMess[0]);
        EXPECT_FLOAT_EQ(float(5 * 0.0980665), mPMess[1]);
        EXPECT_FLOAT_EQ(0.0f, mPMess[2]);
        const int16_t* counts = mCtx.mSourceCounts.As<int16_t>();
        EXPECT_EQ(1, counts[0]);
        EXPECT_EQ(1, counts[1]);
        EXPECT_EQ(1, counts[2]) << "HMAX 8 above HIST 5";
        const std::vector<std::string> tanks = Records(BEHMNGR);
        ASSERT_EQ(1u, tanks.size());
        EXPECT_NEAR(double(c.pressure), std::stod(Field(tanks[0], 5)), 1e-6) << "PIST as dbfread reads it";
    }
}

// A tank without level releases its node: the statuses go from the node's
// record and from the node object, which the calculation reads them from.
TEST_F(ConsumptionPassTest, ATankWithoutLevelReleasesItsNode)
{
    Net();
    Table(BEHMNGR, {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "HIST:N:8:2", "PIST:N:10:6"},
          {{"K1", "1", "B1", "0", "0"}});
    Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZUFLUSS:N:12:4", "DSTATUS:C:1", "FSTATUS:C:1"},
          {{"K1", "100", "50", "0", "!", "?"}, {"K2", "200", "50", "0", "", ""}, {"K3", "300", "50", "0", "", ""}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    Context();
    mInflows[0] = 3;
    CKyxDbObj* nodes = mNetz->Obj(KNOMNGR)->DB();
    auto* node = dynamic_cast<CKnoObj*>(mNetz->Obj(KNOMNGR)->GetObj(1));
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->HasState(KNOSTATE_PRESSFIXED));
    ASSERT_EQ(0, SetTankNodes(mCtx, nodes->FldNo("DSTATUS"), nodes->FldNo("FSTATUS")));
    EXPECT_FALSE(node->HasState(KNOSTATE_PRESSFIXED));
    EXPECT_FALSE(node->HasState(KNOSTATE_FLOWUNKNOWN));
    EXPECT_EQ(0, mCtx.mSourceCounts.As<int16_t>()[0]);
    EXPECT_FLOAT_EQ(0.0f, mInflows[0]);
    const std::vector<std::string> recs = Records(KNOMNGR);
    EXPECT_EQ("", Field(recs[0], 4)) << recs[0];
    EXPECT_EQ("", Field(recs[0], 5)) << recs[0];
}

// A pressure measurement point fixes its node at its measured pressure; a
// switched-off one releases the node.
TEST_F(ConsumptionPassTest, PressureMeasurementPointsFixOrReleaseTheirNodes)
{
    Net();
    Table(REGMNGR,
          {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "PMESS:N:10:3", "AKTIV:C:1"},
          {{"K1", "K2", "1", "2", "R1", "3.5", "T"}, {"K2", "K3", "2", "3", "R2", "4.5", "F"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, LEIMNGR, REGMNGR}));
    Context();
    mPMess[2] = 9;
    ASSERT_EQ(0, SetPressureMeasurementNodes(mCtx, 0, 0));
    const int16_t* counts = mCtx.mSourceCounts.As<int16_t>();
    EXPECT_EQ(1, counts[1]);
    EXPECT_FLOAT_EQ(3.5f, mPMess[1]);
    EXPECT_EQ(0, counts[2]);
    EXPECT_FLOAT_EQ(0.0f, mPMess[2]);
}

TEST_F(ConsumptionPassTest, AreaSumsStartAtZeroForEachBalancing)
{
    CConsumptionAreaMap areas;
    areas["Nord"].normalSum = 5;
    areas["Nord"].specialSum = 2;
    areas["Sued"].normalSum = -1;
    ResetAreaSums(areas);
    for (const auto& [name, area] : areas) {
        EXPECT_EQ(0.0, area.normalSum) << name;
        EXPECT_EQ(0.0, area.specialSum) << name;
    }
}

} // namespace
