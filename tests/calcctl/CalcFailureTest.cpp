// Runs that fail, stay incomplete or give doubtful values, calculated by
// netinfo on networks that GDAL writes and read back with python3-dbfread:
// a failed run leaves no value of its own in the tables and no earlier
// result without a mark, and netinfo says why it failed.
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/support/GdalTables.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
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

} // namespace
