// The load cases of a batch run of the program itself: zolvex32 calculates
// the sample network headless with /MAX, /MED, /MIN and with a pipe taken
// out (/PID), and python3-dbfread reads every pipe's load-case fields back
// against its own results and those of its nodes (upstream and downstream
// by the sign of its flow). Each case runs at its hour (the trace and
// CURTIME tell), and the network's start hour ZEITVON is the same
// afterwards. A failed calculation writes 0 into the case's fields and
// ends the run with status 1.
#include "tests/calcrun/BatchRunFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class BatchLoadCase : public BatchRunFixture {
protected:
    // The sample network with the load-case fields.
    std::filesystem::path LoadCaseSample(const std::vector<std::string>& options = {})
    {
        const std::filesystem::path dir = Sample(options);
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, LOAD_CASES, "add", dir.string(), "SAMPLE"}, out)) << out;
        return dir;
    }

    // The checker's verdict on the cases; "" when every field is right.
    static std::string Check(const std::filesystem::path& dir, const std::vector<std::string>& cases)
    {
        std::vector<std::string> argv = {zlxtest::kPython, LOAD_CASES, "check", dir.string(), "SAMPLE"};
        argv.insert(argv.end(), cases.begin(), cases.end());
        std::string out;
        const int status = zlxtest::RunCapture(argv, out);
        return status == 0 && out == "checked 7 pipes\n" ? "" : out;
    }

    // A column of the parameter record.
    static double Param(const std::filesystem::path& dir, const char* field)
    {
        const std::string script = "import sys\nfrom dbfread import DBF\n"
                                   "print(list(DBF(sys.argv[1]))[0][sys.argv[2]])\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (dir / "GSAMPLE.DBF").string(), field}, out))
            << out;
        return std::stod(out);
    }

    std::string Trace() const { return zlxtest::ScratchDir::read(mScratch.path() / "app" / "Temp" / "ZOLVEX.Log"); }
};

TEST_F(BatchLoadCase, EachLoadCaseFillsItsFieldsAtItsHour)
{
    // K7 draws nothing: the branch K4 - K7 carries no flow.
    const std::filesystem::path dir = LoadCaseSample({"--inflow", "K7=0"});
    std::string out;
    ASSERT_EQ(0, RunBatch(dir, out, {"/B", "/MAX", "/MED=8", "/MIN"})) << out;
    EXPECT_EQ("", Check(dir, {"MAX", "MED", "MIN", "KEPT:SPERR"}));
    // Without flow the start K4 is upstream: its pressure, not K7's, and
    // its TMED (1.5 x 4).
    const std::string script = "import sys\nfrom dbfread import DBF\n"
                               "k = {r['KNAM']: r['PRECH'] for r in DBF(sys.argv[1] + '/KSAMPLE.DBF')}\n"
                               "p = list(DBF(sys.argv[1] + '/SSAMPLE.DBF'))[6]\n"
                               "print(p['FLUSS'], p['PMIN'] == k['K4'], p['PMIN'] == k['K7'], p['VERWEIL'])\n";
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, dir.string()}, out)) << out;
    EXPECT_EQ("0.0 True False 6.0\n", out);
    const std::string trace = Trace();
    for (const char* line : {"CalcLoadCase: mode 18 at 17 h", "CalcLoadCase: mode 19 at 8 h",
                             "CalcLoadCase: mode 20 at 4 h"})
        EXPECT_NE(std::string::npos, trace.find(line)) << line;
    EXPECT_NEAR(4.0, Param(dir, "CURTIME"), 1e-9) << "the last case ran at 4 o'clock";
    EXPECT_NEAR(6.3, Param(dir, "ZEITVON"), 1e-9) << "the start hour is put back";
}

TEST_F(BatchLoadCase, TheClosureCaseRunsAtNoonWithThePipeTakenOut)
{
    const std::filesystem::path dir = LoadCaseSample();
    std::string out;
    ASSERT_EQ(0, RunBatch(dir, out, {"/B", "/PID=ZS2"})) << out;
    EXPECT_EQ("", Check(dir, {"SPERR", "KEPT:MAX", "KEPT:MED", "KEPT:MIN"}));
    EXPECT_NE(std::string::npos, Trace().find("CalcLoadCase: mode 0 at 12 h"));
    EXPECT_NEAR(12.0, Param(dir, "CURTIME"), 1e-9);
    EXPECT_NEAR(6.3, Param(dir, "ZEITVON"), 1e-9);
}

TEST_F(BatchLoadCase, AFailedCalculationWritesZerosAndFailsTheRun)
{
    const std::filesystem::path dir = LoadCaseSample({"--param", "IMAX=2"});
    std::string out;
    EXPECT_EQ(1, RunBatch(dir, out, {"/B", "/MAX"})) << out;
    EXPECT_EQ("", Check(dir, {"ZERO:MAX", "KEPT:MED", "KEPT:SPERR"}));
    EXPECT_NEAR(6.3, Param(dir, "ZEITVON"), 1e-9);
}

} // namespace
