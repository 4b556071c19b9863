// Runs that fail, stay incomplete or give doubtful values, calculated by
// netinfo on networks that GDAL writes and read back with python3-dbfread:
// a failed run leaves no value of its own in the tables and no earlier
// result without a mark, and netinfo says why it failed.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcctl/CalcElements.h"
#include "SOURCE/calcctl/CalcReport.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/support/GdalTables.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

class CalcFailure : public CalcNetFixture {
protected:
    // The sample network of the run command with extra generator options.
    std::filesystem::path Sample(const std::vector<std::string>& Options = {})
    {
        const std::filesystem::path dir = mScratch.path() / "SAMPLE";
        std::filesystem::remove_all(dir);
        std::vector<std::string> argv = {zlxtest::kPython, SAMPLE_GENERATOR, dir.string(), "SAMPLE"};
        argv.insert(argv.end(), Options.begin(), Options.end());
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
        return dir;
    }

    // The 4 x 4 grid with extra generator options.
    std::filesystem::path Grid(const std::vector<std::string>& Options = {})
    {
        const std::filesystem::path dir = mScratch.path() / "GRID";
        std::filesystem::remove_all(dir);
        std::vector<std::string> argv = {zlxtest::kPython, GRID_GENERATOR, dir.string(), "GRID"};
        argv.insert(argv.end(), Options.begin(), Options.end());
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
        return dir;
    }

    static int Netinfo(const std::filesystem::path& Dir, const char* Name, std::string& Out)
    {
        return zlxtest::RunCapture({NETINFO_PATH, Dir.string(), Name, "/Calc"}, Out);
    }

    // Sets one numeric field of one record (from 0) with GDAL.
    static void SetField(const std::filesystem::path& Dbf, int Rec, const char* Field, double Value)
    {
        static const char* const kScript = R"(
import sys
from osgeo import ogr
ogr.UseExceptions()
src = ogr.Open(sys.argv[1], 1)
layer = src.GetLayer(0)
f = layer.GetFeature(int(sys.argv[2]))
f.SetField(sys.argv[3], float(sys.argv[4]))
layer.SetFeature(f)
src = None
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, Dbf.string(), std::to_string(Rec), Field,
                                          std::to_string(Value)},
                                         out))
            << out;
    }

    // The bytes of record Rec (from 0) of a dBASE file.
    static std::string Record(const std::filesystem::path& Dbf, int Rec)
    {
        const std::string bytes = zlxtest::ScratchDir::read(Dbf);
        if (bytes.size() < 12)
            return {};
        const auto u16 = [&](size_t at) { return size_t(uint8_t(bytes[at])) | size_t(uint8_t(bytes[at + 1])) << 8; };
        const size_t start = u16(8) + size_t(Rec) * u16(10);
        return start + u16(10) <= bytes.size() ? bytes.substr(start, u16(10)) : std::string();
    }

    // Sets the deletion flag of records (from 0) of a dBASE file.
    static void MarkDeleted(const std::filesystem::path& Dbf, std::initializer_list<int> Recs)
    {
        std::string bytes = zlxtest::ScratchDir::read(Dbf);
        ASSERT_GE(bytes.size(), 12u);
        const auto u16 = [&](size_t at) { return size_t(uint8_t(bytes[at])) | size_t(uint8_t(bytes[at + 1])) << 8; };
        for (const int rec : Recs) {
            const size_t at = u16(8) + size_t(rec) * u16(10);
            ASSERT_LT(at, bytes.size());
            bytes[at] = '*';
        }
        std::ofstream(Dbf, std::ios::binary | std::ios::trunc) << bytes;
    }

    static double Num(const std::string& Repr)
    {
        return Repr == "None" || Repr.empty() ? 0.0 : std::stod(Repr);
    }
};

// A run stopped by its iteration limit fails: netinfo ends with status 5
// and the node and pipe tables are byte for byte what they were before.
TEST_F(CalcFailure, IterationLimitWritesNothingIntoTheTables)
{
    const std::filesystem::path dir = Sample({"--param", "IMAX=2"});
    const std::string nodes = zlxtest::ScratchDir::read(dir / "KSAMPLE.DBF");
    const std::string pipes = zlxtest::ScratchDir::read(dir / "SSAMPLE.DBF");
    std::string out;
    EXPECT_EQ(5, Netinfo(dir, "SAMPLE", out)) << out;
    EXPECT_NE(out.find("calculation: failed (CalcFailed 1)"), std::string::npos) << out;
    EXPECT_TRUE(zlxtest::ScratchDir::read(dir / "KSAMPLE.DBF") == nodes) << "the node table changed";
    EXPECT_TRUE(zlxtest::ScratchDir::read(dir / "SSAMPLE.DBF") == pipes) << "the pipe table changed";
}

// After a good run a pipe gets the length 0 and the network is calculated
// again: the run fails, and no node or pipe shows a result without a mark
// (the nodes keep theirs with CALCBAD 1, the pipes, without such a column,
// lose theirs).
TEST_F(CalcFailure, FailedRunLeavesNoUnmarkedResults)
{
    const std::filesystem::path dir = Sample();
    std::string out;
    ASSERT_EQ(0, Netinfo(dir, "SAMPLE", out)) << out;
    const std::vector<std::string> flows = zlxtest::DbfColumnRepr(dir / "SSAMPLE.DBF", "FLUSS");
    ASSERT_EQ(flows.size(), 7u);
    ASSERT_NE(Num(flows[1]), 0.0);

    SetField(dir / "SSAMPLE.DBF", 2, "RORL", 0.0);
    EXPECT_EQ(5, Netinfo(dir, "SAMPLE", out)) << out;
    const auto press = zlxtest::DbfColumnRepr(dir / "KSAMPLE.DBF", "PRECH");
    const auto heads = zlxtest::DbfColumnRepr(dir / "KSAMPLE.DBF", "HP");
    const auto bad = zlxtest::DbfColumnRepr(dir / "KSAMPLE.DBF", "CALCBAD");
    ASSERT_EQ(press.size(), 7u);
    ASSERT_EQ(bad.size(), 7u);
    for (size_t k = 0; k < 7; ++k) {
        if (Num(press[k]) != 0.0 || Num(heads[k]) != 0.0) {
            EXPECT_EQ(Num(bad[k]), 1.0) << "node " << k + 1 << " shows a result without a mark";
        }
    }
    for (const char* field : {"FLUSS", "VM", "PLOSS", "DPREL"}) {
        const auto values = zlxtest::DbfColumnRepr(dir / "SSAMPLE.DBF", field);
        ASSERT_EQ(values.size(), 7u);
        for (size_t k = 0; k < 7; ++k)
            EXPECT_EQ(Num(values[k]), 0.0) << field << " of pipe " << k + 1;
    }
}

// The run stopped by its iteration limit says why and how far it came,
// and its solver log is kept beside the network; a pipe of length 0 is
// named in the reason.
TEST_F(CalcFailure, NetinfoPrintsTheReasonAndKeepsTheLogOfAFailedRun)
{
    std::filesystem::path dir = Sample({"--param", "IMAX=2"});
    std::string out;
    EXPECT_EQ(5, Netinfo(dir, "SAMPLE", out)) << out;
    EXPECT_NE(out.find("iterations: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("solver:  Fehler: Keine Konvergenz nach      2 Iterationen"), std::string::npos) << out;
    const std::filesystem::path log = dir / "BER_SAMPLE.LOG";
    EXPECT_NE(out.find("solver log: kept as " + log.string()), std::string::npos) << out;
    EXPECT_NE(zlxtest::ScratchDir::read(log).find("Keine Konvergenz"), std::string::npos);

    dir = Sample({"--zero-length", "3"});
    EXPECT_EQ(5, Netinfo(dir, "SAMPLE", out)) << out;
    EXPECT_NE(out.find("iterations: 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Leitungen      3: L\xC3\xA4nge nicht positiv"), std::string::npos) << out;

    dir = Sample();
    EXPECT_EQ(0, Netinfo(dir, "SAMPLE", out)) << out;
    EXPECT_NE(out.find("iterations: "), std::string::npos) << out;
    EXPECT_EQ(out.find("solver"), std::string::npos) << "a good run has nothing to report: " << out;
    EXPECT_FALSE(std::filesystem::exists(dir / "BER_SAMPLE.LOG"));
}

// A 4 x 4 grid fed at one corner: two nodes cut off from the feed, and a
// drawing node without any pipe, are not calculated. netinfo names them,
// ends with status 7, and the tables mark them with CALCBAD; the rest of
// the grid is calculated.
TEST_F(CalcFailure, NodesWithoutFixedPressureOrPipeAreReportedAndMarked)
{
    struct Case {
        const char* option;
        const char* line;
        std::vector<std::string> marked;
    };
    const Case cases[] = {
        {"--separate-corner", "incomplete: without a connection to a fixed pressure: 2 nodes (G43, G44)\n",
         {"G43", "G44"}},
        {"--lone-node", "incomplete: drawing without a pipe: 1 nodes (G99)\n", {"G99"}},
    };
    for (const Case& c : cases) {
        const std::filesystem::path dir = Grid({c.option});
        std::string out;
        EXPECT_EQ(7, Netinfo(dir, "GRID", out)) << out;
        EXPECT_NE(out.find("calculation: done (CalcFailed 0)"), std::string::npos) << out;
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        const auto names = zlxtest::DbfColumnRepr(dir / "KGRID.DBF", "KNAM");
        const auto bad = zlxtest::DbfColumnRepr(dir / "KGRID.DBF", "CALCBAD");
        const auto press = zlxtest::DbfColumnRepr(dir / "KGRID.DBF", "PRECH");
        ASSERT_EQ(names.size(), bad.size());
        ASSERT_EQ(names.size(), press.size());
        for (size_t k = 0; k < names.size(); ++k) {
            const std::string name = names[k].substr(1, names[k].size() - 2);
            const bool cut = std::find(c.marked.begin(), c.marked.end(), name) != c.marked.end();
            EXPECT_EQ(Num(bad[k]), cut ? 1.0 : 0.0) << c.option << " " << name;
            if (!cut) {
                EXPECT_GT(Num(press[k]), 2.9) << c.option << " " << name;
            }
        }
    }
}

// The cut-off part is a warning, not a failure: the run writes no error
// file, counts as calculated, and its report names the nodes.
TEST_F(CalcFailure, PartWithoutFixedPressureIsAWarningOnly)
{
    const std::filesystem::path dir = Grid({"--separate-corner"});
    ASSERT_EQ(0, mNetz->OpenNetwork("GRID", dir, 0));
    CacheAllTables();
    RemoveCalcErrFiles();
    EXPECT_EQ(ExecCalc(), 0);
    EXPECT_EQ(CalcFailed(), 0);
    const std::filesystem::path temp = gApplSetup.TEMPDir.empty() ? mTmp : gApplSetup.TEMPDir;
    EXPECT_TRUE(std::filesystem::exists(temp / "MGZAU.TXT")) << "the solver's files are not in " << temp;
    EXPECT_FALSE(std::filesystem::exists(temp / "CALC.ERR"));
    const CalcRunReport& report = LastCalcReport();
    EXPECT_EQ(report.NoFixedPressure.Count, 2);
    EXPECT_EQ(report.NoFixedPressure.Names(), "G43, G44");
    EXPECT_TRUE(report.Incomplete());
    // The cut-off nodes' draw counts as withdrawal at isolated nodes.
    EXPECT_DOUBLE_EQ(gIsolatedWithdrawal, 4.0);
    mNetz->CloseNetwork();
}

// A draw of 1e6 m3/h: the pressures fall far below vacuum, which is warned
// about, and the pressures and heads too large for their columns are
// reported by object and field and not stored cut to the column's limit.
TEST_F(CalcFailure, PressuresBelowVacuumAndValuesTooLargeAreReported)
{
    const std::filesystem::path dir = Sample({"--inflow", "K7=-1000000"});
    std::string out;
    EXPECT_EQ(7, Netinfo(dir, "SAMPLE", out)) << out;
    EXPECT_NE(out.find("warning: pressure below vacuum: 6 nodes (K2, K3, K4, K5, K6 ...)\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("incomplete: too large for its column, not stored: Knoten 7 K7: PRECH = "), std::string::npos)
        << out;
    EXPECT_NE(out.find("incomplete: too large for its column, not stored: Knoten 7 K7: HP = "), std::string::npos)
        << out;
    const auto press = zlxtest::DbfColumnRepr(dir / "KSAMPLE.DBF", "PRECH");
    const auto heads = zlxtest::DbfColumnRepr(dir / "KSAMPLE.DBF", "HP");
    const auto bad = zlxtest::DbfColumnRepr(dir / "KSAMPLE.DBF", "CALCBAD");
    ASSERT_EQ(press.size(), 7u);
    EXPECT_NEAR(Num(press[0]), 4.0, 1e-4);
    for (size_t k = 1; k < 7; ++k) {
        EXPECT_GT(Num(press[k]), -99999.0) << "a cut pressure at K" << k + 1;
        EXPECT_GT(Num(heads[k]), -999999.0) << "a cut head at K" << k + 1;
        EXPECT_EQ(Num(bad[k]), 1.0) << "K" << k + 1;
    }
}

// Deleted records (node K2 and its two pipes, as a node reduction leaves
// them) take no part in a calculation: the run succeeds, their records
// stay byte for byte what they held before it, and the ring's other way
// carries the flow.
TEST_F(CalcFailure, DeletedRecordsGetNoResults)
{
    const std::filesystem::path dir = Sample();
    std::string out;
    ASSERT_EQ(0, Netinfo(dir, "SAMPLE", out)) << out;
    MarkDeleted(dir / "KSAMPLE.DBF", {1});
    MarkDeleted(dir / "SSAMPLE.DBF", {0, 1});
    const std::string node = Record(dir / "KSAMPLE.DBF", 1);
    const std::string pipes[] = {Record(dir / "SSAMPLE.DBF", 0), Record(dir / "SSAMPLE.DBF", 1)};
    ASSERT_EQ('*', node[0]);

    EXPECT_EQ(0, Netinfo(dir, "SAMPLE", out)) << out;
    EXPECT_EQ(out.find("incomplete"), std::string::npos) << out;
    EXPECT_EQ(node, Record(dir / "KSAMPLE.DBF", 1)) << "the deleted node got values";
    EXPECT_EQ(pipes[0], Record(dir / "SSAMPLE.DBF", 0)) << "the deleted pipe 1 got values";
    EXPECT_EQ(pipes[1], Record(dir / "SSAMPLE.DBF", 1)) << "the deleted pipe 2 got values";
    // python3-dbfread leaves the deleted pipes out: pipes 3 to 7.
    const auto flows = zlxtest::DbfColumnRepr(dir / "SSAMPLE.DBF", "FLUSS");
    ASSERT_EQ(flows.size(), 5u);
    EXPECT_NE(Num(flows[3]), 0.0) << "the pipe K6-K1 feeds the ring alone";
    EXPECT_NE(Num(flows[0]), 0.0) << "the pipe K3-K4 feeds K3";
}

} // namespace
