// The water-quality run with a test double for the outside program: the
// input file with the program's own sections, the program's command line,
// and its result files read back into the node table.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/extcalc/WaterQuality.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/views/ChildWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "tests/calcctl/CalcNetFixture.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string WQFileText(const std::filesystem::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const std::filesystem::path& Path, const std::string& Text)
{
    std::ofstream(Path, std::ios::binary) << Text;
}

class WaterQuality : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        mSavedBase = gApplSetup.ZOLVEXDir;
        gApplSetup.ZOLVEXDir = mScratch.path() / "prog";
        mWQ = gApplSetup.ZOLVEXDir / "WQUALITY";
        std::filesystem::create_directories(mWQ);
    }
    void TearDown() override
    {
        gApplSetup.ZOLVEXDir = mSavedBase;
        CalcNetFixture::TearDown();
    }

    // Three nodes (the second named "K 2") with the result columns, two
    // pipes, the first with biological values.
    void Net()
    {
        Network(3);
        Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "GEOH:N:10:2",
                        "ZUFLUSS:N:12:4", "PMESS:N:10:3", "DSTATUS:C:1", "FSTATUS:C:1", "TEMP:N:8:2",
                        "WQAGE:N:10:3", "PHTB:N:8:3", "PHCA:N:8:3", "DCA:N:8:3"},
              {{"K1", "0", "0", "ZK1", "100", "0", "3", "!", "?", "0", "0", "0", "0", "0"},
               {"K 2", "10", "0", "ZK2", "90", "-2.5", "0", "", "", "0", "0", "0", "0", "0"},
               {"K3", "20", "0", "ZK3", "80", "-1", "0", "", "", "0", "0", "0", "0", "0"}});
        Table(LEIMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2",
                        "DM:N:8:1", "RAU:N:8:3", "B1:N:8:3", "SB:N:8:3"},
              {{"K1", "K 2", "1", "2", "ZS1", "10", "100", "0.1", "0.5", "0"},
               {"K 2", "K3", "2", "3", "ZS2", "20", "100", "0.1", "0", "0"}});
        Open();
    }

    double Node(int32_t No, const char* Field)
    {
        CFldRef ref(Field, 0);
        return dynamic_cast<CGraficObjwDB*>(mNetz->Obj(KNOMNGR)->GetObj(No))->dGetFld(ref);
    }

    std::filesystem::path mSavedBase;
    std::filesystem::path mWQ;
};

// The input file carries the program's own sections; a pipe without
// biological values is left out of the pipes' biological data only.
TEST_F(WaterQuality, InputFileHoldsTheOwnQualitySections)
{
    Net();
    ASSERT_EQ(PrepareWQRun(), 0);
    const std::string text = WQFileText(mWQ / "WQUALITY.INP");
    EXPECT_NE(text.find("[QCONTROLS]\n;BerWA BerWT BerCA BerCaRed BerBio\n1\t1\t0\t0\t0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[BIODATAPIPE]\nL1\t0.500\t0\t0\t0.000\t0\t"), std::string::npos) << text;
    EXPECT_EQ(text.find("\nL2\t0\t"), std::string::npos) << text;
    EXPECT_NE(text.find("L2\tK$2\tK3\t"), std::string::npos) << text;
}

// A sub-window of a type, as the window manager keeps it.
class WQStandInWin : public CKyxChildWin {
public:
    explicit WQStandInWin(int Type) : mType(Type) {}
    int WinType() const override { return mType; }

private:
    int mType;
};

// The stand-ins of a type still kept (the run may show its input in a
// text window of its own).
int WQWinsOfType(int Type)
{
    int n = 0;
    for (int i = 0; i < gSubWinMgr.WinCount(); ++i)
        n += dynamic_cast<WQStandInWin*>(gSubWinMgr.At(i)) && gSubWinMgr.At(i)->WinType() == Type ? 1 : 0;
    return n;
}

// A run first closes the text and time-chart windows, which show an
// earlier run's input and results; other windows stay.
TEST_F(WaterQuality, RunClosesTheTextAndTimeChartWindows)
{
    Net();
    gSubWinMgr.DeleteAll();
    for (int type : {TEXTWIN, TIMECHARTWIN, TEXTWIN, READMETEXTWIN})
        (void)gSubWinMgr.AddSub(std::make_unique<WQStandInWin>(type), 1);
    ASSERT_EQ(WQWinsOfType(TEXTWIN), 2);
    EXPECT_EQ(PrepareWQRun(), 0);
    EXPECT_EQ(WQWinsOfType(TEXTWIN), 0);
    EXPECT_EQ(WQWinsOfType(TIMECHARTWIN), 0);
    EXPECT_EQ(WQWinsOfType(READMETEXTWIN), 1);
    gSubWinMgr.DeleteAll();
}

// The program is started in its directory with the input file's name and
// the absolute path of this instance's completion marker.
TEST_F(WaterQuality, ProgramGetsTheInputAndTheAbsoluteMarker)
{
    Net();
    ASSERT_EQ(PrepareWQRun(), 0);
    const std::filesystem::path program = mWQ / "kirvel.exe";
    WriteText(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" \"$(pwd)\" > args.tmp && mv args.tmp args.txt\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    ASSERT_EQ(RunWQ(), 0);
    for (int i = 0; i < 200 && !std::filesystem::exists(mWQ / "args.txt"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::istringstream args(WQFileText(mWQ / "args.txt"));
    std::string prog, input, marker, cwd;
    std::getline(args, prog);
    std::getline(args, input);
    std::getline(args, marker);
    std::getline(args, cwd);
    EXPECT_EQ(std::filesystem::path(prog).filename(), "kirvel.exe");
    EXPECT_EQ(input, "WQUALITY.inp");
    EXPECT_TRUE(std::filesystem::path(marker).is_absolute()) << marker;
    EXPECT_EQ(std::filesystem::path(marker).filename(), "Calc.Mem");
    EXPECT_TRUE(std::filesystem::equivalent(cwd, mWQ)) << cwd;
}

// The node table gets the values of the last time step; "$" in an
// identifier reads as a blank; the missing second result file fails the
// hook.
TEST_F(WaterQuality, ResultsOfTheLastStepGoIntoTheNodes)
{
    Net();
    ASSERT_EQ(PrepareWQRun(), 0);
    WriteText(mWQ / "WATERG.TXT", "0.0 K1 10.0 0.0\n0.0 K$2 11.0 1.0\n0.0 K3 12.0 2.0\n"
                                  "24.0 K1 13.0 24.0\n24.0 K$2 14.5 25.5\n24.0 K3 15.0 26.0\n");
    WriteText(mWQ / "WQ-FEHLER.TXT", "");
    EXPECT_EQ(ShowWQResults(), -1) << "CALERG.TXT is missing";
    EXPECT_DOUBLE_EQ(Node(1, "TEMP"), 13.0);
    EXPECT_DOUBLE_EQ(Node(2, "TEMP"), 14.5);
    EXPECT_DOUBLE_EQ(Node(2, "WQAGE"), 25.5);
    EXPECT_DOUBLE_EQ(Node(3, "WQAGE"), 26.0);
    WriteText(mWQ / "CALERG.TXT", "24.0 K1 7.1 7.2 0.1\n");
    EXPECT_EQ(ShowWQResults(), 0);
}

// An earlier run's results are deleted and the time-series table made
// anew from its master; every line of the result files then becomes a
// record of it, read back from its file by python3-dbfread: the node's
// reference, the time as hours.minutes and the values, the second file
// filling the records of the first in the same order.
TEST_F(WaterQuality, ResultLinesReplaceTheEarlierTimeSeries)
{
    Net();
    const std::vector<std::string> specs = {"CLIENTID:C:60", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "TIME:C:20",
                                            "TEMP:N:8:2",    "WQAGE:N:10:3",    "PHTB:N:8:3",     "PHCA:N:8:3",
                                            "DCA:N:8:3"};
    const std::filesystem::path masters = mScratch.path() / "masters";
    std::filesystem::create_directories(masters / "DEFAULT");
    std::string master = GetElementDesc(63)->Master();
    std::transform(master.begin(), master.end(), master.begin(), ::toupper);
    std::filesystem::rename(zlxtest::MakeDbfWithGdal(masters, "SERIES", specs, {}), masters / "DEFAULT" / master);
    const std::filesystem::path savedMasters = gApplSetup.MASTERDir;
    gApplSetup.MASTERDir = masters;
    Table(63, specs, {{"ZOLD", "1", "9", "5.00", "1", "1", "1", "1", "1"}});
    ASSERT_EQ(PrepareWQRun(), 0);
    WriteText(mWQ / "WATERG.TXT", "0.0 K1 10.0 0.0\n0.0 K$2 11.0 1.0\n0.0 K3 12.0 2.0\n"
                                  "1.5 K1 13.0 1.5\n1.5 K$2 14.5 2.5\n1.5 K3 15.0 3.5\n");
    WriteText(mWQ / "CALERG.TXT", "0.0 K1 7.1 7.2 0.1\n0.0 K$2 7.3 7.4 0.2\n0.0 K3 7.5 7.6 0.3\n"
                                  "1.5 K1 8.1 8.2 1.1\n1.5 K$2 8.3 8.4 1.2\n1.5 K3 8.5 8.6 1.3\n");
    const int shown = ShowWQResults();
    gApplSetup.MASTERDir = savedMasters;
    ASSERT_EQ(shown, 0);
    EXPECT_FLOAT_EQ(float(Node(2, "PHCA")), 8.4f);
    const std::filesystem::path series = mNetz->NetFilePath(63);
    mNetz->CloseNetwork();
    const std::string records = zlxtest::ReadDbfWithDbfread(series);
    EXPECT_EQ(Count(records, "\nR "), 6u) << records;
    EXPECT_EQ(records.find("ZOLD"), std::string::npos) << records;
    EXPECT_NE(records.find("\nR ZK1|1|1|00.00|10.0|0.0|7.1|7.2|0.1\n"), std::string::npos) << records;
    EXPECT_NE(records.find("\nR ZK2|1|2|01.30|14.5|2.5|8.3|8.4|1.2\n"), std::string::npos) << records;
}

TEST_F(WaterQuality, ProgressMaximumCountsStepsAndHours)
{
    EXPECT_EQ(WQProgressMaximum(7, 15, 24.0f), 7L * 2 * 4 * 25);
    EXPECT_EQ(WQProgressMaximum(7, 0, 0.0f), 7L * 2 * 1 * 1);
    EXPECT_EQ(WQProgressMaximum(3, 90, 2.0f), 3L * 2 * 1 * 3);
}

} // namespace
