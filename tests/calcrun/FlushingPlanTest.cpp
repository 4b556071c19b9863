// The flushing plan on a real network whose tables GDAL writes: the input
// file as python's csv module reads it, the optimiser started by argument
// vector as a script in the optimiser's directory (found whatever its
// case), the flushing frequencies read back as python3-dbfread sees them,
// the failures that change nothing and remove the medium entry, the menu
// entry's test of the directory and the dialog's refusal of a missing
// base-data file.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/FlushingPlan.h"
#include "SOURCE/calcrun/SpuelPlanDlog.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/calcrun/CalcEndApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FlushingPlan : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mProgramDir = gApplSetup.ZOLVEXDir;
        gApplSetup.ZOLVEXDir = mScratch.path() / "program";
        fs::create_directories(gApplSetup.ZOLVEXDir);
        mSavedBase = gOptnTool;
        gFirstInstance = 1;
        gCalcTimerId = -1;
        kit::TakeQuestionLog();
    }

    void TearDown() override
    {
        StopCalcTimer();
        SetMediumOverride(nullptr);
        if (mApp)
            xvt_app_destroy();
        gApplSetup.ZOLVEXDir = mProgramDir;
        gOptnTool = mSavedBase;
        CalcNetFixture::TearDown();
    }

    // Three nodes and two pipes with the flushing columns; the second
    // pipe's identifier holds the separator and a quote.
    void FlushNetwork()
    {
        Network(3);
        Table(LEIMNGR,
              {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2", "DM:N:8:1",
               "RAU:N:8:3", "VM:N:10:4", "FLSHTRUEB:N:10:3", "FLSHMANGAN:N:10:4", "FLSHFREQ:N:10:3"},
              {{"K1", "K2", "1", "2", "4711", "10", "100", "0.1", "0.25", "1.5", "0.02", "7"},
               {"K2", "K3", "2", "3", "A;\"B\"", "20", "150.5", "0.1", "1.125", "0", "0.3", "7"}});
        Open();
    }

    // The optimiser: a python script in the optimiser's directory (spelt
    // `dirName`) that keeps its arguments and then runs `body` with the
    // output path as `out` and the marker's path as `mem`.
    void Optimiser(const std::string& body, const char* dirName = "zirwana")
    {
        const fs::path dir = gApplSetup.ZOLVEXDir / dirName;
        fs::create_directories(dir);
        const fs::path script = dir / kZirwanaScript;
        std::ofstream(script) << "#!" << zlxtest::kPython << "\n"
                              << "import os, sys\n"
                              << "open(os.path.join(os.path.dirname(sys.argv[4]), 'args.txt'), 'w')"
                                 ".write('\\n'.join(sys.argv[1:]))\n"
                              << "out, mem = sys.argv[3], sys.argv[4]\n"
                              << body;
        fs::permissions(script, fs::perms::owner_all, fs::perm_options::add);
    }

    void StartApp()
    {
        ASSERT_TRUE(CreateCalcEndApp());
        mApp = true;
        gBatchMode = 0;
        gOptn.PreCalcDlg = 0;
    }

    // Ticks of the calculation timer until the run has ended.
    void RunToTheEnd() { RunCalcTimerToTheEnd(); }

    std::vector<std::string> StoredFrequencies()
    {
        if (mNetz->mIsOpen)
            mNetz->CloseNetwork();
        return zlxtest::DbfColumnRepr(mDir / gElementMngr->Get(LEIMNGR)->TableFileName("TEST"), "FLSHFREQ");
    }

    std::string Questions() const
    {
        std::string all = TraceText();
        for (const std::string& line : kit::TakeQuestionLog())
            all += line + "\n";
        return all;
    }

    bool OverrideInForce() const { return GetCurMediumDef() == &ZirwanaMediumDef(); }

    fs::path mProgramDir;
    OptnTool mSavedBase;
    bool mApp = false;
};

// The input file read by python's csv module: one row per pipe that is
// neither deleted nor hidden, the identifier quoted where it must be, the
// numbers with six decimals; with every pipe deleted the file is empty.
TEST_F(FlushingPlan, InputFileHasOneRowPerPipe)
{
    FlushNetwork();
    const fs::path in = CalcTempDir() / kZirwanaInFile;
    ASSERT_EQ(0, WriteZirwanaInput());
    const char* reader = "import csv, sys\n"
                         "for row in csv.reader(open(sys.argv[1], newline=''), delimiter=';'):\n"
                         "    print('|'.join(row))\n";
    std::string rows;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", reader, in.string()}, rows)) << rows;
    EXPECT_EQ("4711|100.000000|1.500000|0.020000|0.250000\n"
              "A;\"B\"|150.500000|0.000000|0.300000|1.125000\n",
              rows);

    CKyxObjArr* pipes = mNetz->Obj(LEIMNGR);
    (void)pipes->GetObj(1)->SetDeleted(1);
    ASSERT_EQ(0, WriteZirwanaInput());
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", reader, in.string()}, rows)) << rows;
    EXPECT_EQ("A;\"B\"|150.500000|0.000000|0.300000|1.125000\n", rows);
    (void)pipes->GetObj(2)->SetDeleted(1);
    ASSERT_EQ(0, WriteZirwanaInput());
    EXPECT_EQ("", zlxtest::ScratchDir::read(in));
}

// The whole run: the script gets the five arguments as they are (a base
// path with a blank and a quote stays one argument), writes the output
// and removes Calc.Mem; field 6 with a decimal comma sets FLSHFREQ of pipe
// 4711, a node's identifier, a header and a text that is no number change
// nothing; the medium entry is gone after the run.
TEST_F(FlushingPlan, RunReadsTheFrequenciesBack)
{
    FlushNetwork();
    StartApp();
    const fs::path base = mScratch.write("base \"1\".osp", "x");
    std::snprintf(gOptnTool.SpuelBasisDatenPath, sizeof gOptnTool.SpuelBasisDatenPath, "%s", base.c_str());
    Optimiser("open(out, 'w').write('ID;a;b;c;d;FREQ\\n4711;x;x;x;x;2,5\\nZK1;x;x;x;x;9\\n"
              "\"A;\"\"B\"\"\";x;x;x;x;abc\\n')\n"
              "os.remove(mem)\n",
              "ZirWana");
    ASSERT_EQ(0, RunFlushingPlan());
    EXPECT_TRUE(OverrideInForce()) << "the entry stays until the end has read the results";
    RunToTheEnd();
    EXPECT_FALSE(OverrideInForce());
    const std::string args = zlxtest::ScratchDir::read(CalcTempDir() / "args.txt");
    EXPECT_EQ(base.string() + "\n" + (CalcTempDir() / kZirwanaInFile).string() + "\n" +
                  (CalcTempDir() / kZirwanaOutFile).string() + "\n" + (CalcTempDir() / kCalcMemFile).string(),
              args);
    EXPECT_NE(std::string::npos, TraceText().find("1 lines without a number in field 6"));
    EXPECT_EQ((std::vector<std::string>{"2.5", "7.0"}), StoredFrequencies());
}

// Runs that fail change no pipe and leave no medium entry: the script
// ends without removing Calc.Mem (an output of an earlier run lies
// there), removes the marker without writing an output, or is missing
// together with the optimiser's directory.
TEST_F(FlushingPlan, FailedRunsChangeNothing)
{
    struct Case {
        const char* name;
        const char* body; // null: no optimiser directory
        bool starts;
    };
    const Case cases[] = {
        {"marker left", "pass\n", true},
        {"no output", "os.remove(mem)\n", true},
        {"no directory", nullptr, false},
    };
    for (const Case& c : cases) {
        FlushNetwork();
        StartApp();
        fs::remove_all(gApplSetup.ZOLVEXDir / "zirwana");
        std::ofstream(CalcTempDir() / kZirwanaOutFile) << "4711;x;x;x;x;99\n";
        if (c.body)
            Optimiser(c.body);
        EXPECT_EQ(c.starts ? 0 : -1, RunFlushingPlan() == 0 ? 0 : -1) << c.name;
        if (c.starts)
            RunToTheEnd();
        EXPECT_FALSE(OverrideInForce()) << c.name;
        EXPECT_EQ((std::vector<std::string>{"7.0", "7.0"}), StoredFrequencies()) << c.name;
        StopCalcTimer();
        xvt_app_destroy();
        mApp = false;
    }
    EXPECT_NE(std::string::npos, Questions().find(GetStr1(1307)));
}

// The menu entry's test: the directory counts whatever the case of its
// name, a file of that name does not.
TEST_F(FlushingPlan, DirectoryIsFoundWhateverItsCase)
{
    EXPECT_EQ(1, ZirwanaDirMissing());
    for (const char* name : {"ZIRWANA", "zirwana", "Zirwana"}) {
        fs::create_directories(gApplSetup.ZOLVEXDir / name);
        EXPECT_EQ(0, ZirwanaDirMissing()) << name;
        fs::remove_all(gApplSetup.ZOLVEXDir / name);
    }
    // A file of that name is no optimiser directory.
    const fs::path file = mScratch.write("program/ZIRWANA", "no directory");
    ASSERT_TRUE(fs::equivalent(file, gApplSetup.ZOLVEXDir / "ZIRWANA"));
    EXPECT_EQ(1, ZirwanaDirMissing());
}

// OK with a blank or missing base-data file reports the path and leaves
// the dialog open; no run starts.
TEST_F(FlushingPlan, DialogRefusesAMissingBaseDataFile)
{
    FlushNetwork();
    StartApp();
    RegisterVarDlogs();
    for (const std::string& path : {std::string("  "), (mScratch.path() / "missing.osp").string()}) {
        bool stayedOpen = false;
        kit::PostToGuiThread([&] {
            WINDOW dlg = NULL_WIN;
            for (int i = 0; i < gDlgData.VarDlogCount; ++i)
                if (gDlgData.VarDlogs[size_t(i)]->ResId() == SPUELPLAN_DLG_RES)
                    dlg = gDlgData.VarDlogs[size_t(i)]->Win();
            ASSERT_NE(NULL_WIN, dlg);
            xvt_vobj_set_title(xvt_win_get_ctl(dlg, 1681), path.c_str());
            EVENT ok{};
            ok.type = E_CONTROL;
            ok.v.ctl.id = 1;
            xvt_win_dispatch_event(dlg, &ok);
            stayedOpen = xvt_vobj_is_valid(dlg);
        });
        RunDlogByNo(SPUELPLAN_DLG_RES, 0);
        EXPECT_TRUE(stayedOpen) << path;
        EXPECT_NE(std::string::npos, Questions().find(path)) << path;
        EXPECT_EQ(-1, gCalcTimerId) << path;
        EXPECT_FALSE(OverrideInForce()) << path;
    }
    DeleteVarDlogs();
}

} // namespace
