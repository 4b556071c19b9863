// The Calculate command of a batch run of the program itself: zolvex32
// calculates the sample network headless with /B; its heads, read back
// from the tables with python3-dbfread, are EPANET's (epanet-js) on the
// same network, and BER.TXT (kept as Old-BER.TXT when the network
// closes) ends with its closing line. A failed
// calculation ends zolvex32 with status 1. With /B=T the same network is
// calculated over two hours: the node pressures of every stored time are
// those of an extended-period run of epanet-js.
#include "tests/calcrun/BatchRunFixture.h"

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

} // namespace
