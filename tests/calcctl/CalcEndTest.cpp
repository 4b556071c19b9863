// The solver input, status and completion files and the end of a
// calculation: the error-file states and CalcFailed, the removal of the
// error files, TARECH.TXT and MGPAR.TXT against the parameter table GDAL
// wrote, and CalcEnd's wait for an outside program (simulated by a script
// started as a process) with the totals of STZAU.DBF and Update.Txt.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Inject.h"
#include "platform/os/Process.h"
#include "tests/calcctl/CalcNetFixture.h"

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

class CalcEnd : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        OpenTraceFile();
        gTraceLevel = 2;
        gCalcTimerId = -1;
        gCalcWaitLimitMs = 24LL * 3600 * 1000;
        StatusResetMaxClass();
    }

    void TearDown() override
    {
        StopCalcTimer();
        gCalcRunState = CCalcRunState{};
        CalcNetFixture::TearDown();
    }

    void Put(const char* name, const std::string& text) const
    {
        std::ofstream(gApplSetup.TEMPDir / name) << text;
    }

    bool Has(const char* name) const { return std::filesystem::exists(gApplSetup.TEMPDir / name); }

    static std::string Read(const std::filesystem::path& path) { return zlxtest::ScratchDir::read(path); }

    // A network whose parameter table has 75 fields: MEDI, then P2 .. P75,
    // numeric.
    void WideParamNetwork()
    {
        std::vector<std::string> specs, values;
        for (int k = 2; k <= 75; ++k) {
            specs.push_back("P" + std::to_string(k) + ":N:12:3");
            values.push_back(std::to_string(k));
        }
        Network(3, specs, values);
        Open();
    }

    // The first record of the network's parameter table as read now.
    double ParamField(int16_t no) const
    {
        CDbObj table;
        EXPECT_EQ(table.Open(mNetz->NetFilePath(GENMNGR).c_str(), 1), 0);
        (void)table.ReadRec(0);
        const double v = table.GetDouble(no);
        table.Close();
        return v;
    }

    // An outside run waited for: the marker written, the timer id set and
    // a status dialog present.
    void StartOutsideRun()
    {
        gBatchMode = 0;
        gCalcRunState.Sync = 0;
        gCalcRunState.StatusDlg = &mDialog;
        gCalcTimerId = 4711;
        ASSERT_EQ(WriteCalcMem(CalcTempFile(kCalcMemFile).c_str()), 0);
    }

    // Starts a script as the outside program and waits until it is gone.
    void RunOutsideProgram(const std::string& script)
    {
        std::string error;
        const int pid = os::StartProcess({zlxtest::kPython, "-c", script, gApplSetup.TEMPDir.string(),
                                          mDir.string()},
                                         {}, &error);
        ASSERT_GT(pid, 0) << error;
        WatchCalcProgram(pid);
        for (int i = 0; i < 200 && os::ProcessAlive(pid); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        ASSERT_FALSE(os::ProcessAlive(pid));
    }

    int mDialog = 0;
};

TEST_F(CalcEnd, ErrorFileStates)
{
    struct Case {
        const char* calcErr; // null: no file
        bool fatal;
        int state;
    };
    const Case cases[] = {
        {nullptr, false, 0}, {"0 warnings\n", false, 2}, {"1\n", false, 1},  {"", false, 1},
        {"0\n", true, 1},    {nullptr, true, 1},         {"  0\n", false, 1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(gApplSetup.TEMPDir / kCalcErrFile);
        std::filesystem::remove(gApplSetup.TEMPDir / kFatalErrFile);
        if (c.calcErr)
            Put(kCalcErrFile, c.calcErr);
        if (c.fatal)
            Put(kFatalErrFile, "");
        EXPECT_EQ(GetCalcErrFileState(), c.state) << (c.calcErr ? c.calcErr : "-") << c.fatal;
        EXPECT_EQ(CalcFailed(), c.state == 1 ? 1 : 0);
    }
    // The solver's own spelling is found too.
    std::filesystem::remove(gApplSetup.TEMPDir / kFatalErrFile);
    std::filesystem::remove(gApplSetup.TEMPDir / kCalcErrFile);
    Put("CALC.ERR", "0\n");
    EXPECT_EQ(GetCalcErrFileState(), 2);
    EXPECT_EQ(CalcFailed(), 0);
    // A run the driver counted as failed stays failed without an error file.
    SetCalcFailed(1);
    EXPECT_EQ(CalcFailed(), 1);
}

TEST_F(CalcEnd, RemoveCalcErrFilesTracesOnlyWhatItDeletes)
{
    Put("BER.TXT", "old results");
    RemoveCalcErrFiles();
    EXPECT_EQ(Count(TraceText(), "L\xF6sche "), 0u);
    EXPECT_FALSE(Has("BER.TXT"));

    Put("CALC.ERR", "1\n");
    Put(kFatalErrFile, "");
    Put("BER.TXT", "results of the Calculate command");
    gCalcRunState.FromCalcCommand = 1;
    RemoveCalcErrFiles();
    EXPECT_EQ(Count(TraceText(), "L\xF6sche "), 2u);
    EXPECT_FALSE(Has("CALC.ERR"));
    EXPECT_FALSE(Has(kFatalErrFile));
    EXPECT_TRUE(Has("BER.TXT"));
}

TEST_F(CalcEnd, TarechAndMgparHoldTheHourAndTheParameterRecord)
{
    WideParamNetwork();
    mNetz->GenData()->ZEITVON = 7.5f;
    ASSERT_EQ(WriteTarech(), 0);
    EXPECT_EQ(Read(gApplSetup.TEMPDir / kTarechFile), "7.500000F");

    ASSERT_EQ(WriteMgpar(), 0);
    // The record as the table file holds it, after the header and the
    // deletion flag.
    const std::string dbf = Read(mNetz->NetFilePath(GENMNGR));
    ASSERT_GT(dbf.size(), 32u);
    const auto u16 = [&](size_t at) { return size_t(uint8_t(dbf[at])) | size_t(uint8_t(dbf[at + 1])) << 8; };
    const size_t header = u16(8), record = u16(10);
    EXPECT_EQ(Read(gApplSetup.TEMPDir / kMgparFile), dbf.substr(header + 1, record - 1));

    // A directory in the file's place: the write fails and says so.
    std::filesystem::remove(gApplSetup.TEMPDir / kMgparFile);
    std::filesystem::create_directories(gApplSetup.TEMPDir / kMgparFile / "x");
    EXPECT_EQ(WriteMgpar(), -1);
}

TEST_F(CalcEnd, TickOfAnotherTimerOrWhileTheMarkerExistsDoesNothingMore)
{
    WideParamNetwork();
    StartOutsideRun();
    ::CalcEnd(99);
    EXPECT_EQ(Count(TraceText(), "event 21"), 0u);
    ::CalcEnd(gCalcTimerId);
    const std::string trace = TraceText();
    EXPECT_EQ(Count(trace, "event 21"), 1u);
    EXPECT_EQ(Count(trace, "Berechnung beendet"), 0u);
    EXPECT_EQ(gCalcTimerId, 4711);
    EXPECT_TRUE(Has(kCalcMemFile));
}

// The outside program leaves warnings, its totals in STZAU.DBF (written by
// GDAL) and MGZAU.TXT, and removes the marker: the next tick takes the
// totals into the parameter fields 25 to 31, 74 and 75, marks field 18,
// and the run counts as not failed.
TEST_F(CalcEnd, OutsideRunHandsItsTotalsOver)
{
    WideParamNetwork();
    std::vector<std::string> specs;
    std::vector<std::string> row;
    for (int k = 1; k <= 10; ++k) {
        specs.push_back("S" + std::to_string(k) + ":N:10:2");
        row.push_back(std::to_string(1000 + k));
    }
    const auto stzau = zlxtest::MakeDbfWithGdal(mScratch.path(), "STZAU", specs, {row});
    std::filesystem::copy_file(stzau, mDir / "STZAU.DBF");
    StartOutsideRun();
    ASSERT_NO_FATAL_FAILURE(RunOutsideProgram(R"(
import os, shutil, sys
tmp, net = sys.argv[1], sys.argv[2]
open(os.path.join(tmp, 'CALC.ERR'), 'w').write('0\n')
open(os.path.join(tmp, 'MGZAU.TXT'), 'w').write('J\n')
shutil.copy(os.path.join(net, 'STZAU.DBF'), os.path.join(tmp, 'STZAU.DBF'))
os.remove(os.path.join(tmp, 'Calc.Mem'))
)"));
    ::CalcEnd(gCalcTimerId);
    EXPECT_EQ(gCalcTimerId, -1);
    EXPECT_NE(TraceText().find("Berechnung beendet"), std::string::npos);
    for (int k = 0; k < 7; ++k)
        EXPECT_DOUBLE_EQ(ParamField(int16_t(25 + k)), 1001 + k);
    EXPECT_DOUBLE_EQ(ParamField(74), 1009);
    EXPECT_DOUBLE_EQ(ParamField(75), 1010);
    EXPECT_DOUBLE_EQ(ParamField(18), 1.0);
    EXPECT_EQ(CalcFailed(), 0);
}

// Taking an outside program's results sets every node's pressure
// deviation, calculated minus measured pressure, empty where nothing was
// measured, and writes it into the node table.
TEST_F(CalcEnd, OutsideResultsSetThePressureDeviation)
{
    std::vector<std::string> specs, values;
    for (int k = 2; k <= 75; ++k) {
        specs.push_back("P" + std::to_string(k) + ":N:12:3");
        values.push_back(std::to_string(k));
    }
    Network(3, specs, values);
    Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "PRECH:N:10:3", "PMESS:N:10:3",
                    "DP:N:10:3"},
          {{"K1", "100", "50", "ZK1", "3.0", "2.5", "9"},
           {"K2", "200", "50", "ZK2", "4.0", "0", "9"},
           {"K3", "300", "50", "ZK3", "5.5", "6.0", "9"}});
    Open();
    StartOutsideRun();
    Put("MGZAU.TXT", "J\n");
    std::filesystem::remove(gApplSetup.TEMPDir / kCalcMemFile);
    ::CalcEnd(gCalcTimerId);
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                      "import sys, dbfread\n"
                                      "for r in dbfread.DBF(sys.argv[1]): print(r['KNAM'], r['DP'])\n",
                                      mNetz->NetFilePath(KNOMNGR).string()},
                                     out))
        << out;
    EXPECT_EQ(out, "K1 0.5\nK2 None\nK3 -0.5\n");
}

// STZAU.DBF is outside input: a text where a number belongs leaves the
// parameters as they are; a missing file too; field 18 is marked anyway.
TEST_F(CalcEnd, UnfitOrMissingTotalsLeaveTheParameters)
{
    WideParamNetwork();
    std::vector<std::string> specs{"S1:C:10"};
    std::vector<std::string> row{"DROP"};
    for (int k = 2; k <= 10; ++k) {
        specs.push_back("S" + std::to_string(k) + ":N:10:2");
        row.push_back("5");
    }
    const auto stzau = zlxtest::MakeDbfWithGdal(mScratch.path(), "STZAU", specs, {row});
    for (int pass = 0; pass < 2; ++pass) {
        StartOutsideRun();
        Put("MGZAU.TXT", "J\n");
        if (pass == 0)
            std::filesystem::copy_file(stzau, gApplSetup.TEMPDir / "STZAU.DBF",
                                       std::filesystem::copy_options::overwrite_existing);
        else
            std::filesystem::remove(gApplSetup.TEMPDir / "STZAU.DBF");
        std::filesystem::remove(gApplSetup.TEMPDir / kCalcMemFile);
        ::CalcEnd(gCalcTimerId);
        EXPECT_DOUBLE_EQ(ParamField(25), 25) << pass;
        EXPECT_DOUBLE_EQ(ParamField(74), 74) << pass;
        EXPECT_DOUBLE_EQ(ParamField(18), 1.0) << pass;
    }
}

// An outside program that ends without removing the marker, and one that
// does not end within the time limit: the wait ends as a failure.
TEST_F(CalcEnd, OutsideProgramThatLeavesTheMarkerFails)
{
    WideParamNetwork();
    StartOutsideRun();
    ASSERT_NO_FATAL_FAILURE(RunOutsideProgram("import sys\n"));
    ::CalcEnd(gCalcTimerId);
    EXPECT_EQ(gCalcTimerId, -1);
    EXPECT_FALSE(Has(kCalcMemFile));
    EXPECT_TRUE(Has(kFatalErrFile));
    EXPECT_EQ(CalcFailed(), 1);

    RemoveCalcErrFiles();
    StartOutsideRun();
    gCalcWaitLimitMs = 1000;
    ::CalcEnd(gCalcTimerId);
    EXPECT_EQ(gCalcTimerId, 4711);
    kit::AdvanceClock(1500);
    ::CalcEnd(gCalcTimerId);
    EXPECT_EQ(gCalcTimerId, -1);
    EXPECT_EQ(CalcFailed(), 1);
}

TEST_F(CalcEnd, UpdateTxtSkipsEmptyAndUnknownLinesAndIsDeleted)
{
    WideParamNetwork();
    EXPECT_EQ(ReadUpdateTxt(), 0);
    Put(kUpdateTxtFile, "  ZK1  \r\n\nNOSUCHID\n   \nZK2\n");
    EXPECT_EQ(ReadUpdateTxt(), 1);
    EXPECT_FALSE(Has(kUpdateTxtFile));
}

// A synchronous run ends once: timer id -1, the state of the error files
// shown, LASTERRNO set.
TEST_F(CalcEnd, SynchronousRunEndsOnce)
{
    WideParamNetwork();
    Put("CALC.ERR", "1\n");
    ::CalcEnd(-1);
    EXPECT_EQ(StatusMaxClass(), STATUS_ERROR);
    EXPECT_EQ(mNetz->GenData()->LASTERRNO, 1);
    EXPECT_NE(TraceText().find("Berechnung beendet"), std::string::npos);
}

} // namespace

namespace {

// The summaries after a run: the volume lines in BER.TXT with the
// difference of supply and withdrawal, and the relative volume error as a
// warning below 10 % and an error from 10 % on.
TEST_F(CalcEnd, SummariesShowTheVolumesAndTheRelativeError)
{
    for (const auto& [relErr, kind] : {std::pair{"5", STATUS_WARNING}, std::pair{"12", STATUS_ERROR}}) {
        StatusResetMaxClass();
        if (mNetz->mIsOpen)
            mNetz->CloseNetwork();
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
        Network(3, {"VOLUSTART:N:14:2", "SUMZUFLUSS:N:14:2", "GESMENGE:N:14:2", "VOLUFELREL:N:10:2"},
                {"1234.5", "300", "250", relErr});
        Open();
        std::filesystem::remove(gApplSetup.TEMPDir / "BER.TXT");
        WriteCalcSummaries();
        const std::string ber = Read(gApplSetup.TEMPDir / "BER.TXT");
        EXPECT_NE(ber.find("234.50 m3\n"), std::string::npos) << ber;
        EXPECT_NE(ber.find("Differenz Zufluss - Abnahme"), std::string::npos) << ber;
        EXPECT_NE(ber.find("Abnahme:          50.00 m3/h"), std::string::npos) << ber;
        EXPECT_EQ(StatusMaxClass(), kind) << relErr;
    }
}

} // namespace
