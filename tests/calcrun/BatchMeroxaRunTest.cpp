// The transient gas calculation of a batch run of the program itself:
// zolvex32 /B=I on the generator's gas network starts the simulation's
// start script of an installation of the test's own (/D: the program's
// files beside a stand-in script) and stays open until the script
// has removed Calc.Mem; then it reads MEROXA.OUT into the tables, which
// python3-dbfread reads back, and ends. A script that ends without removing
// Calc.Mem fails the run, which the exit status and standard error tell.
#include "tests/calcrun/BatchRunFixture.h"
#include "tests/support/GdalTables.h"
#include "tests/support/MrxOutText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The gas network's nodes and pipes in their table order.
const std::vector<std::string> kGasNodes = {"G1", "G2", "G3", "G4", "G5", "G6", "G7"};
constexpr int kGasPipes = 6;

// A result file of one step (hour 0.5) over all nodes and pipes (empty
// line 4): node I has the pressure 1 + I / 10 bar.
std::string MrxOneStep()
{
    std::vector<double> press, inflow, flows, speeds;
    for (size_t i = 1; i <= kGasNodes.size(); ++i) {
        press.push_back(1.0 + double(i) / 10);
        inflow.push_back(0.0);
    }
    for (int j = 1; j <= kGasPipes; ++j) {
        flows.push_back(10.0 * j);
        speeds.push_back(0.5 * j);
    }
    return zlxtest::MrxOutHead(int(kGasNodes.size()), kGasPipes) + zlxtest::MrxOutLine(0.5, press) +
           zlxtest::MrxOutLine(0.5, inflow) + zlxtest::MrxOutLine(0.5, flows) + zlxtest::MrxOutLine(0.5, speeds);
}

class BatchMeroxaRun : public BatchRunFixture {
protected:
    void SetUp() override
    {
        BatchRunFixture::SetUp();
        if (IsSkipped())
            return;
        mNet = mScratch.path() / "GAS";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, mNet.string(), "GAS", "--gas"}, out))
            << out;
        // The installation: everything of the program's own but the
        // script's directory, which holds the stand-in and the result file
        // it hands over.
        Install({"MEROXA"});
        std::ofstream(mInst / "MEROXA" / "fixture.out", std::ios::binary) << MrxOneStep();
        // The masters of the result tables, in the gas folder of the user
        // master tables.
        const fs::path masters = mScratch.path() / "app" / "Config" / "GAS";
        fs::create_directories(masters);
        const std::vector<std::string> ref = {"CLIENTID:C:24", "CLIENTTYP:I:4", "CLIENTNO:I:8", "TIME:C:8"};
        for (const auto& [name, values] : {std::pair<std::string, std::vector<std::string>>{"KNORES",
                                                                                            {"ZUFLUSS:N:12:4",
                                                                                             "PRECH:N:10:4"}},
                                           {"LEIRES", {"FLUSS:N:12:4", "DP:N:10:4", "VM:N:10:4"}}}) {
            std::vector<std::string> specs = ref;
            specs.insert(specs.end(), values.begin(), values.end());
            fs::rename(zlxtest::MakeDbfWithGdal(mScratch.path(), name, specs, {}), masters / (name + ".DBF"));
        }
    }

    void Script(const std::string& Body) { StartScript("MEROXA/ZlxROXA.sh", Body); }
    int RunBatch(std::string& out) { return RunInstalled(mNet / "GAS", "/B=I", out); }

    fs::path mNet;
};

// The script hands its results over a second after its start: the run
// waits for it, reads them into the node table and ends with status 0,
// without an internal error at its end.
TEST_F(BatchMeroxaRun, WaitsForTheSimulationAndReadsItsResults)
{
    Script("sleep 1\ncp \"$1/fixture.out\" MEROXA.OUT\nprintf 'listing\\n' > MEROXA.PRN\nrm -f Calc.Mem\n");
    std::string out;
    EXPECT_EQ(0, RunBatch(out)) << out;
    EXPECT_EQ(out.find("Internal Error"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(WorkDir() / "Calc.Mem"));
    const std::map<std::string, double> press = NodeValues(mNet / "KGAS.DBF", "PRECH");
    ASSERT_EQ(press.size(), kGasNodes.size());
    for (size_t i = 0; i < kGasNodes.size(); ++i)
        EXPECT_NEAR(press.at(kGasNodes[i]), 1.0 + double(i + 1) / 10, 1e-4) << kGasNodes[i];
}

// A script that ends without removing Calc.Mem (and without results): the
// run gives the wait up, fails with status 1 and says why.
TEST_F(BatchMeroxaRun, AScriptThatLeavesCalcMemFailsTheRun)
{
    Script("exit 0\n");
    std::string out;
    EXPECT_EQ(1, RunBatch(out)) << out;
    EXPECT_NE(out.find("the calculation program ended without removing Calc.Mem"), std::string::npos) << out;
    EXPECT_NE(out.find("the batch run's calculation failed"), std::string::npos) << out;
    EXPECT_EQ(out.find("Internal Error"), std::string::npos) << out;
}

// The run that writes the card file calculates the network at its start
// hour first: the balancing takes G7's hourly draw of 320 Nm3/h through its
// profile HSTD, whose factor is 1 at 6:00 (and whose overall factor is 1),
// so the tables hold the draws netinfo calculates from the stored inflows,
// and the pipe G6-G7 carries G7's draw.
TEST_F(BatchMeroxaRun, TheCardFileRunDrawsTheStartHoursOfftakes)
{
    std::string out;
    RunProgram({"/N=" + (mNet / "GAS").string(), "/Y=$MEROXA", "/E=" + (mScratch.path() / "unused.net").string()},
               out);
    ASSERT_TRUE(fs::exists(WorkDir() / "MEROXA.NET")) << out;
    const std::map<std::string, double> inflow = NodeValues(mNet / "KGAS.DBF", "ZUFLUSS");
    ASSERT_EQ(inflow.size(), kGasNodes.size()) << out;
    EXPECT_NEAR(inflow.at("G5"), -600.0, 1e-3);
    EXPECT_NEAR(inflow.at("G7"), -320.0, 1e-3) << "the profile's factor at 6:00 is 1";
    const std::string script = "import sys\nfrom dbfread import DBF\n"
                               "for r in DBF(sys.argv[1]):\n"
                               "    print(r['ANFNAM'].strip() + '-' + r['ENDNAM'].strip(), '%.2f' % r['FLUSS'])\n";
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mNet / "SGAS.DBF").string()}, out)) << out;
    EXPECT_NE(out.find("G6-G7 320.00\n"), std::string::npos) << out;
}

} // namespace
