// Measurement data for the balancing: the value a measuring point
// delivers, the fields each value type writes into its target (read back
// from the files by dbfread), the copies of the old and last good values,
// and measurement data that GDAL wrote as an outside source would, read on
// the worker pools into the measuring points.
#include "tests/calcctl/AbverFixture.h"

#include "SOURCE/calcrun/CalcRunState.h"

#include <cmath>

namespace {

using AbverMess = AbverFixture;

TEST_F(AbverMess, MessValueFactorSummandLimitsAndFixedValue)
{
    Net();
    Points({
        {"A", "P", "10", "1", "1"},                                  // nothing applies: 10
        {"B", "P", "10", "1", "1", "4", "1"},                        // 10 / 4 + 1
        {"C", "P", "10", "1", "1", "0", "0", "20", "0"},             // at least 20
        {"D", "P", "10", "1", "1", "0", "0", "0", "5"},              // at most 5
        {"E", "P", "10", "1", "1", "0", "0", "0", "0", "T", "7.25"}, // the fixed value
        {"F", "P", "-3", "1", "1", "0", "-2", "0", "0"},             // SUMMAND alone
    });
    Data({{"A", "1", "20240101000000", "0", "0"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, MEASUREPOINTSMNGR}));
    const double expected[] = {10, 3.5, 20, 5, 7.25, -5};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(MessValue(Obj(MEASUREPOINTSMNGR, i + 1)), expected[i]) << "point " << i + 1;
}

TEST_F(AbverMess, UsedValueWhenBothTablesHaveIt)
{
    Net();
    Points({{"A", "P", "10", "1", "1", "4"}}, true);
    Data({{"A", "1", "20240101000000", "0", "0", "1"}}, true);
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, MEASUREPOINTSMNGR}));
    EXPECT_DOUBLE_EQ(MessValue(Obj(MEASUREPOINTSMNGR, 1)), 99);
}

class AbverMessTargets : public AbverFixture {
protected:
    void Build()
    {
        Net();
        // A heat generator between nodes 2 and 3; its field map names the
        // temperature entry TEMPSUPPLY.
        Table(HEATGENERATORMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "TEMPSUPPLY:N:10:3"},
              {{"K2", "K3", "2", "3", "WG1", "0"}});
        Points({
            {"T2", "T", "61.5", "1", "2"},  // node with a heat generator
            {"T1", "t", "41.5", "1", "1"},  // node without: TMESS (lower-case type)
            {"Q2", "2", "0.2", "1", "1"},   // QUALI2
            {"M2", "#", "0.3", "1", "1"},   // QUALM2
            {"M8", ")", "0.8", "1", "1"},   // QUALM8
            {"Q9", "9", "0.9", "1", "1"},   // QUALI9 does not exist
            {"X", "X", "1", "1", "1"},      // no such value type
            {"P", "P", "4.5", "1", "3"},    // pressure on node 3
            {"B", "B", "2.5", "1", "2"},    // height of water on a node: H0 missing
            {"WP", "W", "1", "1", "1"},     // level on a node: wrong target
        });
        Data({});
        ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, HEATGENERATORMNGR, MEASUREPOINTSMNGR}));
    }
};

TEST_F(AbverMessTargets, EachValueTypeWritesItsFieldOrIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    MessLinkMap links;
    // The check tests the target only; the write of a column the target
    // lacks (H0 of point 9) is no success either.
    const int checked[] = {0, 0, 0, 0, 0, -1, -1, 0, 0, -1};
    const int applied[] = {0, 0, 0, 0, 0, -1, -1, 0, -1, -1};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ApplyMessPoint(Obj(MEASUREPOINTSMNGR, i + 1), links, 1), checked[i]) << "check of point " << i + 1;
        EXPECT_EQ(ApplyMessPoint(Obj(MEASUREPOINTSMNGR, i + 1), links, 0), applied[i]) << "point " << i + 1;
    }
    // Node columns: KNAM .. ZUFLUSS (0-5), PMESS 6, TMESS 7, QUALI2 8,
    // QUALM2 9, QUALM8 10.
    const std::vector<std::string> nodes = Records(KNOMNGR);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(Field(nodes[0], 7), "41.5");
    EXPECT_EQ(Field(nodes[0], 8), "0.2");
    EXPECT_EQ(Field(nodes[0], 9), "0.3");
    EXPECT_EQ(Field(nodes[0], 10), "0.8");
    EXPECT_EQ(Field(nodes[1], 7), "0.0") << "node 2 carries a heat generator: its TMESS stays";
    EXPECT_EQ(Field(nodes[2], 6), "4.5");
    const std::vector<std::string> gens = Records(HEATGENERATORMNGR);
    ASSERT_EQ(gens.size(), 1u);
    EXPECT_EQ(Field(gens[0], 5), "61.5") << "the generator's TU takes the temperature";
}

TEST_F(AbverMess, CopyMessRecordFieldsKeepsOldAndLastGoodValues)
{
    Net();
    Points({{"A", "P", "10", "1", "1"}, {"B", "P", "20", "1", "1"}});
    Data({});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, MEASUREPOINTSMNGR}));
    CKyxDbObj* db = mNetz->Obj(MEASUREPOINTSMNGR)->DB();
    // The second point's remote status is 3: its last good values stay.
    ASSERT_GE(db->ReadRec(1), 0);
    db->PutDouble(db->FldNo("REMOTESTAT"), 3);
    for (int32_t i = 0; i < 2; ++i) {
        ASSERT_GE(db->ReadRec(i), 0);
        CopyMessRecordFields(db);
        ASSERT_GE(db->Flush(), 0);
    }
    const std::vector<std::string> recs = Records(MEASUREPOINTSMNGR);
    ASSERT_EQ(recs.size(), 2u);
    // VALUE 2, TIME 19, ZLXSTATUS 20, REMOTESTAT 21, OLDVALUE 22, OLDZLXSTAT
    // 23, OLDTIME 24, OLDREMSTAT 25, GODVALUE 26, GODTIME 27, GODREMSTAT 28.
    EXPECT_EQ(Field(recs[0], 22), "10.0");
    EXPECT_EQ(Field(recs[0], 23), "1");
    EXPECT_EQ(Field(recs[0], 24), "20240101000000");
    EXPECT_EQ(Field(recs[0], 26), "10.0");
    EXPECT_EQ(Field(recs[0], 27), "20240101000000");
    EXPECT_EQ(Field(recs[1], 22), "20.0");
    EXPECT_EQ(Field(recs[1], 25), "3");
    EXPECT_EQ(Field(recs[1], 26), "0.0") << "a point with a remote status keeps its last good value";
    EXPECT_EQ(Field(recs[1], 27), "");
}

TEST_F(AbverMess, NoMeasurementRecordsListsEveryPoint)
{
    Net();
    Points({{"A", "P", "10", "1", "1"}, {"B", "P", "20", "1", "2"}});
    Data({});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, MEASUREPOINTSMNGR}));
    gCalcRunState.MessData = 1;
    std::string logText;
    {
        CLogFile log(1, 2, 0);
        CLoadProfileEval ctx('W', nullptr, nullptr);
        EXPECT_EQ(ApplyMessData(ctx), 0);
        log.Close();
        logText = zlxtest::ScratchDir::read(log.MainPath());
    }
    char line[256];
    std::snprintf(line, sizeof line, GetStr1(8018), "ZK1");
    (void)line;
    const std::string head = std::string(GetStr1(8018)).substr(2, 6);
    EXPECT_EQ(Count(logText, head), 2u) << logText;
}

TEST_F(AbverMess, MeasurementDataFromAnOutsideTableReachThePoints)
{
    Net();
    Points({{"PA", "P", "10", "1", "1"}, {"PB", "P", "20", "1", "2"}, {"PC", "P", "30", "1", "3"}});
    // PA twice (the later value counts), PB once, PC none, one unknown.
    Data({{"PA", "1.5", "20240101100000", "5", "0"},
          {"PB", "2.5", "20240101100000", "6", "0"},
          {"PA", "3.5", "20240101110000", "7", "0"},
          {"NIEMAND", "9", "20240101110000", "8", "0"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, MEASUREPOINTSMNGR}));
    gCalcRunState.MessData = 1;
    {
        CLogFile log(1, 2, 0);
        CLoadProfileEval ctx('W', nullptr, nullptr);
        ASSERT_EQ(ApplyMessData(ctx), 0);
    }
    EXPECT_TRUE(GetMessDataList().empty()) << "outside a time-dependent run the data are let go";
    const std::vector<std::string> recs = Records(MEASUREPOINTSMNGR);
    ASSERT_EQ(recs.size(), 3u);
    // VALUE 2, FROMDATA 17, ZLXSTATUS 20, OLDVALUE 22.
    EXPECT_EQ(Field(recs[0], 2), "3.5");
    EXPECT_EQ(Field(recs[0], 20), "7");
    EXPECT_EQ(Field(recs[0], 22), "10.0");
    EXPECT_TRUE(CDbObj::IsTrueChar(Field(recs[0], 17)[0])) << recs[0];
    EXPECT_EQ(Field(recs[1], 2), "2.5");
    EXPECT_EQ(Field(recs[2], 2), "30.0") << "a point without data keeps its value";
    EXPECT_FALSE(CDbObj::IsTrueChar(Field(recs[2], 17)[0]));
    EXPECT_TRUE(AbverObjFlags(Obj(MEASUREPOINTSMNGR, 1)) & ABFLAG_FROMDATA);
    EXPECT_FALSE(AbverObjFlags(Obj(MEASUREPOINTSMNGR, 3)) & ABFLAG_RECEIVED);
}

} // namespace

namespace {

TEST_F(AbverMess, FlowOnAHydrantIsAMeasuredFlow)
{
    Net();
    Table(HYDMNGR, {"SNUM:I:8", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "MESSMENGE:N:10:3", "PMESS:N:10:3"},
          {{"1", "150", "50", "H1", "0", "3.5"}});
    Points({{"F1", "F", "12", "32", "1"}, {"F2", "F", "-2", "32", "1"}});
    Data({});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, LEIMNGR, HYDMNGR, MEASUREPOINTSMNGR}));
    MessLinkMap links;
    ASSERT_EQ(ApplyMessPoint(Obj(MEASUREPOINTSMNGR, 1), links, 0), 0);
    EXPECT_DOUBLE_EQ(gAbverStat.mMessFlowTotal, -12);
    EXPECT_EQ(gAbverStat.mMessFlowCount, 1);
    EXPECT_TRUE(AbverObjFlags(Obj(HYDMNGR, 1)) & ABFLAG_MEASURED);
    std::vector<std::string> recs = Records(HYDMNGR);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(Field(recs[0], 4), "12.0");
    EXPECT_EQ(Field(recs[0], 5), "0.0") << "a first measured flow clears the measured pressure";
    // A second flow onto the same hydrant keeps the pressure written since.
    Obj(HYDMNGR, 1)->GoToRec();
    mNetz->Obj(HYDMNGR)->DB()->PutDouble(mNetz->Obj(HYDMNGR)->DB()->FldNo("PMESS"), 2.5);
    ASSERT_GE(mNetz->Obj(HYDMNGR)->DB()->Flush(), 0);
    ASSERT_EQ(ApplyMessPoint(Obj(MEASUREPOINTSMNGR, 2), links, 0), 0);
    EXPECT_DOUBLE_EQ(gAbverStat.mMessFlowTotal, -10);
    EXPECT_EQ(gAbverStat.mMessFlowCount, 2);
    recs = Records(HYDMNGR);
    EXPECT_EQ(Field(recs[0], 4), "-2.0");
    EXPECT_EQ(Field(recs[0], 5), "2.5");
}

} // namespace

namespace {

// During a time-dependent run a point takes the value of its step: the
// last one not after the evaluation time; a flow point that is no forecast
// takes the latest value.
TEST_F(AbverMess, TimeDependentRunTakesTheValueOfTheStep)
{
    Net();
    Points({{"PA", "P", "10", "1", "1"}, {"FA", "F", "20", "1", "2"}});
    Data({{"PA", "1.5", "20240101100000", "1", "0"},
          {"PA", "2.5", "20240101110000", "2", "0"},
          {"FA", "3.5", "20240101100000", "3", "0"},
          {"FA", "4.5", "20240101110000", "4", "0"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, MEASUREPOINTSMNGR}));
    gCalcRunState.MessData = 1;
    mNetz->GenData()->QelaRunning = 1;
    CTTime at;
    at.Parse("20240101103000", 0);
    ASSERT_TRUE(at.IsAbsolute());
    {
        CLogFile log(1, 2, 0);
        CLoadProfileEval ctx('W', &at, nullptr);
        ASSERT_EQ(ApplyMessData(ctx), 0);
    }
    mNetz->GenData()->QelaRunning = 0;
    EXPECT_EQ(GetMessDataList().size(), 4u) << "a time-dependent run keeps the data for its next steps";
    const std::vector<std::string> recs = Records(MEASUREPOINTSMNGR);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(Field(recs[0], 2), "1.5");
    EXPECT_EQ(Field(recs[1], 2), "4.5");
}

} // namespace
