// The storm-water calculation of a batch run of the program itself:
// zolvex32 /B on the sample sewer network (tests/data/make_sewer_network.py)
// of an installation of the test's own (/D: the program's files beside a
// stand-in start script of the engine) writes the engine's input, starts
// the script and stays open until the script has removed Calc.Mem; then
// it reads the report and the binary results into the tables, which
// python3-dbfread reads back, and ends. A script that hands over no
// results fails the run, which the exit status and standard error tell.
// A job of a control file that starts the engine waits for it the same way.
#include "tests/calcrun/BatchRunFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A report of the engine's layout with ";" separated columns: the head
// with the analysis options, and the maximum depth and head of two nodes.
std::string SewerReport()
{
    std::string text = "\n  STORM WATER MODEL\n\n  ****************\n  Analysis Options\n  ****************\n";
    for (int i = 0; i < 30; ++i)
        text += "  option line\n";
    const std::string dashes = "  ------------------------------------------\n";
    text += "  Node Depth Summary\n" + dashes + "  Node;Type;Depth;Depth;HGL\n" + dashes +
            "  S1;JUNCTION;0.05;0.40;102.40;0;00:10;0.40\n  O1;OUTFALL;0.02;0.25;99.25;0;00:12;0.25\n\n";
    return text;
}

class BatchSewerRun : public BatchRunFixture {
protected:
    void SetUp() override
    {
        BatchRunFixture::SetUp();
        if (IsSkipped())
            return;
        // The installation: everything of the program's own but the
        // engine's directory, which holds the stand-in and the results it
        // hands over, and the master directory, which gets the design rains.
        Install({"SWMM", "Master"});
        const fs::path prog = fs::path(ZOLVEX32_PATH).parent_path();
        for (const fs::directory_entry& e : fs::directory_iterator(prog / "Master"))
            fs::create_symlink(e.path(), mInst / "Master" / e.path().filename());
        mNet = mScratch.path() / "SEWER";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SEWER_GENERATOR, mNet.string(), "SEWER", "--masters",
                                          (mInst / "Master").string(), "--results",
                                          (mScratch.path() / "app" / "Config").string()},
                                         out))
            << out;
        std::ofstream(mInst / "SWMM" / "fixture.rpt", std::ios::binary) << SewerReport();
        // One period five minutes after the start: S1 1.25 m deep at the
        // head 103.25 m, O1 0.5 m deep at 99.5 m.
        const std::string spec = R"({"names": [[], ["S1", "O1"], [], []], "vars": [8, 6, 5, 15],
                                     "periods": [{"date": 45444.0034722222,
                                                  "values": [[1.25, 103.25, 0, 0, 2, 0], [0.5, 99.5, 0, 0, 3, 0]]}]})";
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SWMM5_OUT_WRITER, "write",
                                          (mInst / "SWMM" / "fixture.out").string(), spec},
                                         out))
            << out;
    }

    void Script(const std::string& Body) { StartScript("SWMM/ZlxSwmm5.sh", Body); }
    int RunBatch(std::string& out) { return RunInstalled(mNet / "SEWER", "/B", out); }

    // The columns of the records of a table that pass the test, one
    // record a line, as python3-dbfread reads them.
    static std::string Rows(const fs::path& Table, const std::string& Test, const std::vector<std::string>& Columns)
    {
        std::string script = "import sys\nfrom dbfread import DBF\nfor r in DBF(sys.argv[1]):\n    if " + Test +
                             ":\n        print(' '.join(str(r[c]).strip() for c in sys.argv[2:]))\n";
        std::vector<std::string> argv = {zlxtest::kPython, "-c", script, Table.string()};
        argv.insert(argv.end(), Columns.begin(), Columns.end());
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
        return out;
    }

    fs::path mNet;
};

// The script hands the results over a second after its start, once it has
// seen the input: the run waits for it, reads the report's maximum depths
// and the last period's depths into the node table and the period into
// the node results, and ends with status 0.
TEST_F(BatchSewerRun, WaitsForTheEngineAndReadsItsResults)
{
    Script("test -s ZolvSwmm.inp || exit 1\nsleep 1\ncp \"$1/fixture.rpt\" ZOLVSWMM.rpt\n"
           "cp \"$1/fixture.out\" SWMM5OUT.out\nrm -f Calc.Mem\n");
    std::string out;
    EXPECT_EQ(0, RunBatch(out)) << out;
    EXPECT_EQ(out.find("Internal Error"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(WorkDir() / "Calc.Mem"));
    EXPECT_EQ("S1 0.4 102.4 1.25 103.25\nO1 0.25 99.25 0.5 99.5\n",
              Rows(mNet / "KSEWER.DBF", "r['KNAM'].strip() in ('S1', 'O1')",
                   {"KNAM", "WMAX", "WMAXNN", "WSTAND", "WSTANDNN"}));
    ASSERT_TRUE(fs::exists(mNet / "KSEWER.RLT"));
    EXPECT_EQ("1 202406010005 1.25 103.25\n7 202406010005 0.5 99.5\n",
              Rows(mNet / "KSEWER.RLT", "True", {"CLIENTNO", "TIME", "WSTAND", "WSTANDNN"}));
}

// A control file whose job calculates the storm-water network: the job
// waits for the engine as a single batch calculation does, its results
// are read, and the run ends with status 0 only after them.
TEST_F(BatchSewerRun, AControlFileJobWaitsForTheEngine)
{
    Script("test -s ZolvSwmm.inp || exit 1\nsleep 1\ncp \"$1/fixture.rpt\" ZOLVSWMM.rpt\n"
           "cp \"$1/fixture.out\" SWMM5OUT.out\nrm -f Calc.Mem\n");
    const fs::path control = mScratch.path() / "jobs.txt";
    std::ofstream(control) << "/N=" << (mNet / "SEWER").string() << " /B\n";
    std::string out;
    EXPECT_EQ(0, RunProgram({"/D=" + mInst.string(), "/ControlFile=" + control.string()}, out)) << out;
    EXPECT_EQ(out.find("Internal Error"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(WorkDir() / "Calc.Mem"));
    EXPECT_EQ("S1 0.4 102.4 1.25 103.25\nO1 0.25 99.25 0.5 99.5\n",
              Rows(mNet / "KSEWER.DBF", "r['KNAM'].strip() in ('S1', 'O1')",
                   {"KNAM", "WMAX", "WMAXNN", "WSTAND", "WSTANDNN"}));
}

// A job whose engine hands over no results fails the run of the control
// file, as a single batch calculation does.
TEST_F(BatchSewerRun, AControlFileJobWithoutResultsFailsTheRun)
{
    Script("sleep 1\nrm -f Calc.Mem\n");
    const fs::path control = mScratch.path() / "jobs.txt";
    std::ofstream(control) << "/N=" << (mNet / "SEWER").string() << " /B\n";
    std::string out;
    EXPECT_EQ(1, RunProgram({"/D=" + mInst.string(), "/ControlFile=" + control.string()}, out)) << out;
    EXPECT_NE(out.find("the batch run's calculation failed"), std::string::npos) << out;
}

// A script that removes Calc.Mem without leaving results: the run reads
// nothing, fails with status 1 and says so.
TEST_F(BatchSewerRun, AnEngineWithoutResultsFailsTheRun)
{
    Script("sleep 1\nrm -f Calc.Mem\n");
    std::string out;
    EXPECT_EQ(1, RunBatch(out)) << out;
    EXPECT_NE(out.find("the batch run's calculation failed"), std::string::npos) << out;
    EXPECT_EQ(out.find("Internal Error"), std::string::npos) << out;
}

} // namespace
