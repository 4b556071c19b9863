// The Calculate command of a batch run of the program itself: zolvex32
// calculates the sample network headless with /B; its heads, read back
// from the tables with python3-dbfread, are EPANET's (epanet-js) on the
// same network, and BER.TXT (kept as Old-BER.TXT when the network
// closes) ends with its closing line. A failed
// calculation ends zolvex32 with status 1. With /B=T the same network is
// calculated over two hours: the node pressures of every stored time are
// those of an extended-period run of epanet-js.
#include "tests/calcrun/BatchRunFixture.h"
#include "tests/support/EngineOracles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

class BatchCalcRun : public BatchRunFixture {
protected:
    // name -> value of a column of the node table.
    static std::map<std::string, double> NodeColumn(const std::filesystem::path& dir, const char* field)
    {
        return NodeValues(dir / "KSAMPLE.DBF", field);
    }

    static bool RunEpanet(const std::filesystem::path& inp, std::map<std::string, double>& values)
    {
        const std::string dir = ZLX_EPANET_DIR;
        if (!std::filesystem::exists(dir + "/node_modules/epanet-js"))
            return false;
        std::string out;
        if (zlxtest::RunCapture({"node", dir + "/solve.mjs", inp.string()}, out) != 0)
            return false;
        std::istringstream in(out);
        std::string kind, id;
        double value = 0.0;
        while (in >> kind >> id >> value)
            values[kind + id] = value;
        return !values.empty();
    }

    // The results of a calculated sample: "N<node>" its pressure PRECH and
    // inflow ZUFLUSS ("Q<node>"), "S<from>-<to>" each pipe's FLUSS, as
    // python3-dbfread reads them.
    static std::map<std::string, double> Results(const std::filesystem::path& dir)
    {
        const std::string script = "import sys\nfrom dbfread import DBF\n"
                                   "for r in DBF(sys.argv[1] + '/KSAMPLE.DBF'):\n"
                                   "    print('N' + r['KNAM'].strip(), r['PRECH'])\n"
                                   "    print('Q' + r['KNAM'].strip(), r['ZUFLUSS'])\n"
                                   "for r in DBF(sys.argv[1] + '/SSAMPLE.DBF'):\n"
                                   "    print('S' + r['ANFNAM'].strip() + '-' + r['ENDNAM'].strip(), r['FLUSS'])\n";
        return PrintedValues(script, {dir.string()});
    }
};

TEST_F(BatchCalcRun, HeadsAreEpanetsAndTheLogIsClosed)
{
    const std::filesystem::path dir = Sample({});
    std::string out;
    ASSERT_EQ(0, RunBatch(dir, out)) << out;
    // Closing the network at the end keeps the log of its last run as
    // Old-BER.TXT.
    const std::string log = zlxtest::ScratchDir::read(mScratch.path() / "app" / "Temp" / "Old-BER.TXT");
    EXPECT_NE(log.find("ZOLVEX 8.4.41"), std::string::npos) << log;
    // The sample's parameter table has no total columns: the summary gives
    // the run's own totals of the three draws.
    for (const char* total : {"SUMZUFLUSS", "GESMENGE"}) {
        const size_t at = log.find(std::string("\n ") + total);
        ASSERT_NE(at, std::string::npos) << log;
        const std::string line = log.substr(at + 1, log.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find(" 90.00 "), std::string::npos) << line;
    }
    const auto heads = NodeColumn(dir, "HP");
    ASSERT_EQ(7u, heads.size());
    std::map<std::string, double> epa;
    if (!RunEpanet(dir / "SAMPLE.inp", epa)) {
        if (zlxtest::InCI())
            FAIL() << "epanet-js did not run; run scripts/setup";
        GTEST_SKIP() << "node or epanet-js (tests/data/epanet) is not installed";
    }
    // EPANET takes the Swamee-Jain approximation of the Colebrook factor:
    // 1 mm plus 1 % of the loss from the feed.
    const double feed = epa["NK1"];
    for (const auto& [name, head] : heads) {
        const double expected = epa["N" + name];
        EXPECT_NEAR(head, expected, 1e-3 + 0.01 * std::fabs(feed - expected)) << name;
    }
}

// The sample's consumers carry no consumption: the batch run's balancing
// keeps the nodes' own inflows, and its flows and pressures are those of
// netinfo /Calc on the same tables.
TEST_F(BatchCalcRun, ConsumersWithoutConsumptionKeepTheNodeInflows)
{
    const std::filesystem::path batch = Sample({}, true, "BATCH");
    const std::filesystem::path plain = Sample({}, true, "NETINFO");
    ASSERT_TRUE(std::filesystem::exists(batch / "ASAMPLE.DBF"));
    std::string out;
    ASSERT_EQ(0, RunBatch(batch, out)) << out;
    std::string info;
    ASSERT_EQ(0, zlxtest::RunCapture({NETINFO_PATH, plain.string(), "SAMPLE", "/Calc"}, info)) << info;
    EXPECT_NE(info.find("calculation: done"), std::string::npos) << info;
    const auto mine = Results(batch);
    const auto theirs = Results(plain);
    ASSERT_EQ(21u, theirs.size());
    ASSERT_EQ(theirs.size(), mine.size());
    for (const auto& [name, value] : theirs)
        EXPECT_NEAR(mine.at(name), value, 1e-6) << name;
    EXPECT_NEAR(theirs.at("SK1-K2"), 45.6675, 1e-3);
    EXPECT_DOUBLE_EQ(mine.at("QK3"), -40.0);
    const std::string trace = zlxtest::ScratchDir::read(mScratch.path() / "app" / "Temp" / "ZOLVEX.Log");
    EXPECT_NE(trace.find("no consumer carries a consumption"), std::string::npos) << trace;
}

TEST_F(BatchCalcRun, FailedCalculationEndsWithStatusOne)
{
    const std::filesystem::path dir = Sample({"--param", "IMAX=2"});
    std::string out;
    EXPECT_EQ(1, RunBatch(dir, out)) << out;
    EXPECT_NE(out.find("the batch run's calculation failed"), std::string::npos) << out;
    const auto heads = NodeColumn(dir, "HP");
    for (const auto& [name, head] : heads)
        EXPECT_EQ(0.0, head) << name << ": no result of a failed run";
}

// The master tables of the result tables lie in the user data's Config
// folder, where the program looks for its user's master tables.
std::vector<std::string> PeriodOptions(const std::filesystem::path& app)
{
    return {"--period", "--masters", (app / "Config").string()};
}

TEST_F(BatchCalcRun, PeriodRunStoresEpanetsPressuresAtEveryTime)
{
    const std::filesystem::path dir = Sample(PeriodOptions(mScratch.path() / "app"));
    std::string out;
    ASSERT_EQ(0, RunBatch(dir, out, {"/B=T"})) << out;
    if (!std::filesystem::exists(std::string(ZLX_EPANET_DIR) + "/node_modules/epanet-js")) {
        if (zlxtest::InCI())
            FAIL() << "epanet-js is not installed; run scripts/setup";
        GTEST_SKIP() << "epanet-js (tests/data/epanet) is not installed";
    }
    std::string check;
    EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, PERIOD_CHECKER, dir.string(), "SAMPLE"}, check)) << check;
    EXPECT_NE(check.find("5 stored times: 00.00 00.30 01.00 01.30 02.00"), std::string::npos) << check;
    const std::string trace = zlxtest::ScratchDir::read(mScratch.path() / "app" / "Temp" / "ZOLVEX.Log");
    EXPECT_NE(trace.find("QELA "), std::string::npos);
    EXPECT_NE(trace.find("Qela Total Runtime = "), std::string::npos);
}

TEST_F(BatchCalcRun, FailedPeriodStepEndsWithStatusOne)
{
    std::vector<std::string> options = PeriodOptions(mScratch.path() / "app");
    options.insert(options.end(), {"--param", "IMAX=2"});
    const std::filesystem::path dir = Sample(options);
    std::string out;
    EXPECT_EQ(1, RunBatch(dir, out, {"/B=T"})) << out;
}

// Consumers that carry their draws as hourly values (DATASRC "N",
// VERBRAUCH): the batch calculation gives every node its consumers' draw.
TEST_F(BatchCalcRun, ConsumersGiveTheirNodesTheirDraws)
{
    const std::filesystem::path dir = Sample({"--consumption"});
    ASSERT_TRUE(std::filesystem::exists(dir / "ASAMPLE.DBF"));
    std::string out;
    ASSERT_EQ(0, RunBatch(dir, out)) << out;
    std::string check;
    EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, INFLOW_CHECKER, dir.string(), "SAMPLE"}, check)) << check;
    EXPECT_NE(check.find("node inflows equal the consumers' draws (total 90.000 m3/h)"), std::string::npos) << check;
}

// A tank on K6 filled from the feed over the two hours, with the flows in
// m3/h and in l/s, and with water of another density: at every stored time
// the tank's level and its node's head are those of EPANET's tank (the
// public library built from the kept sources) within 1 cm, and at the end
// the node's head is the tank's level over its bottom within 1 mm.
TEST_F(BatchCalcRun, TankLevelsAreEpanetsInEveryFlowUnit)
{
    std::string built;
    ASSERT_EQ(0, zlxtest::BuildEngineOracles(built)) << built;
    const std::vector<std::vector<std::string>> cases = {{}, {"--lps"}, {"--param", "RHON=998.2"}};
    for (const auto& extra : cases) {
        SCOPED_TRACE(extra.empty() ? "m3/h" : extra.back());
        std::filesystem::remove_all(mScratch.path() / "app");
        std::vector<std::string> options = PeriodOptions(mScratch.path() / "app");
        options.insert(options.end(), {"--tank", "200"});
        options.insert(options.end(), extra.begin(), extra.end());
        const std::filesystem::path dir = Sample(options);
        std::string out;
        ASSERT_EQ(0, RunBatch(dir, out, {"/B=T"})) << out;
        std::string check;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, PERIOD_CHECKER, dir.string(), "SAMPLE", "--epanet",
                                          zlxtest::EpanetOracleLibrary(), "--tank", "K6"},
                                         check))
            << check;
        EXPECT_NE(check.find("5 stored times: 00.00 00.30 01.00 01.30 02.00"), std::string::npos) << check;
        const double level = NodeValues(dir / "BSAMPLE.DBF", "HIST").at("K6");
        EXPECT_GT(level, 41.0) << "the tank filled";
        EXPECT_NEAR(level + 100.5, NodeColumn(dir, "HP").at("K6"), 1e-3);
    }
}

// A tank that is full before 1:00 (top 40.8 m) takes no more water from
// the feed but gives water when K5 draws more: EPANET shuts the pipes that
// would fill a full tank, and every stored time has EPANET's pressures and
// its tank level within 2 cm (the simulation's shorter steps near the top
// are stored as their average over the grid interval).
TEST_F(BatchCalcRun, AFullTankTakesNoMoreWater)
{
    std::string built;
    ASSERT_EQ(0, zlxtest::BuildEngineOracles(built)) << built;
    std::vector<std::string> options = PeriodOptions(mScratch.path() / "app");
    options.insert(options.end(), {"--tank", "200,40.8"});
    const std::filesystem::path dir = Sample(options);
    std::string out;
    ASSERT_EQ(0, RunBatch(dir, out, {"/B=T"})) << out;
    std::string check;
    EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, PERIOD_CHECKER, dir.string(), "SAMPLE", "--epanet",
                                      zlxtest::EpanetOracleLibrary(), "--tank", "K6", "--tank-tolerance", "0.02"},
                                     check))
        << check;
    EXPECT_NE(check.find("TANK 01.00 K6"), std::string::npos) << check;
}

// A tank without area and tank type cannot follow its flows: the period
// run fails with status 1 and the reason on standard error, and nothing
// is stored as the result of its first time.
TEST_F(BatchCalcRun, TankWithoutAreaFailsThePeriodRun)
{
    std::vector<std::string> options = PeriodOptions(mScratch.path() / "app");
    options.insert(options.end(), {"--tank", "200"});
    const std::filesystem::path dir = Sample(options);
    const std::string script = "import sys\nfrom osgeo import ogr\n"
                               "ds = ogr.Open(sys.argv[1], 1)\nlayer = ds.GetLayer(0)\n"
                               "for f in layer:\n    f.SetField('FLAECHE', 0.0)\n    layer.SetFeature(f)\n";
    std::string made;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (dir / "BSAMPLE.DBF").string()}, made))
        << made;
    std::string out;
    EXPECT_EQ(1, RunBatch(dir, out, {"/B=T"})) << out;
    EXPECT_NE(out.find("a tank has neither an area nor a tank type"), std::string::npos) << out;
    EXPECT_NE(out.find("the batch run's calculation failed"), std::string::npos) << out;
    const std::string script2 = "import sys\nfrom dbfread import DBF\nprint(len(list(DBF(sys.argv[1]))))\n";
    std::string count;
    if (std::filesystem::exists(dir / "KSAMPLE.RLT")) {
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script2, (dir / "KSAMPLE.RLT").string()}, count));
        EXPECT_EQ("0\n", count) << "no time stored";
    }
}

} // namespace
