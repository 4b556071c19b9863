// The opening actions of a command line: import or network, the object to
// show, the fire-flow pressure and the menu commands; and the load test.
#include "SOURCE/shell/CmdLineActions.h"

#include "SOURCE/autotest/AutoTestDriver.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/ShowObject.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netfiles/NetViewsReset.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/Zoom.h"
#include "SOURCE/watch/WatchSettings.h"
#include "platform/kit/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTxtNotOpened = 2742;
constexpr int kTxtBadFiles = 2745;
constexpr int kTxtNoObject = 3096;
constexpr int kLoadTestOpenings = 4;
constexpr int kZoomRounds = 3;
constexpr int kZoomInSteps = 10;
constexpr int kBorderZooms = 3;

// How often the load test has reopened the network in this run.
int sLoadTestCount = 0;
// The exit status of the automatic tests of the command line, -1 when the
// line asked for none.
int sAutoTestStatus = -1;

// Brings the object with the ZOLVEX ID of option Z into view.
void ShowObjectOfZ(CCmdLineInfo& cmd)
{
    CHandleLock lock;
    const char* id = cmd.Text(CMDOPT_Z);
    if (CGraficObjwDB* obj = FindObjByZOLVEXID(id))
        (void)ShowObjectInGrafWin(obj, 0, 0, 0);
    else
        MessageDlog(GetStr1(kTxtNoObject), id);
}

// Opens the network of option N: -1 after a message when its files are
// not usable; a network that did not open gives a message and the batch
// mode ends, but the actions after it still run.
int OpenNetworkOfN(CCmdLineInfo& cmd)
{
    const char* name = cmd.Text(CMDOPT_N);
    const std::filesystem::path& dir = cmd.Option(CMDOPT_N).Dir;
    if (CheckNetFiles(name, dir, 1) != 0) {
        gApplState.BatchJobRunning = 0;
        MessageDlog(GetStr1(kTxtBadFiles), (dir / name).c_str());
        return -1;
    }
    (void)OpenNetEx(name, dir, cmd.IsGiven(CMDOPT_READONLY));
    if (!IsNetworkOpen()) {
        gApplState.BatchJobRunning = 0;
        MessageDlog(GetStr1(kTxtNotOpened), name);
        return 0;
    }
    TraceMsg(0, "RunPostStartCommands: network \"%s\" opened from %s\n", name, dir.c_str());
    if (cmd.IsGiven(CMDOPT_Z))
        ShowObjectOfZ(cmd);
    return 0;
}

// The last network of the configuration, when its files pass the check.
void OpenLastNetwork()
{
    const char* name = gApplSetup.LastNetzSpec.name;
    const std::filesystem::path dir = gApplSetup.LastNetzSpec.dirPath;
    if (CheckNetFiles(name, dir, 1) == 0)
        (void)OpenNet(name, dir);
}

// Menu commands 1 to 3, in order, up to the first one not given.
void RunMenuCommands(CCmdLineInfo& cmd)
{
    for (const int x : {CMDOPT_COMMAND1, CMDOPT_COMMAND2, CMDOPT_COMMAND3}) {
        if (!cmd.IsGiven(x))
            break;
        DoMenuCommand(cmd.IntValue(x));
    }
    if (cmd.IsGiven(CMDOPT_COMMAND1))
        cmd.Done = 1;
}

// An automatic test run only with an explicit test directory: the run
// deletes the files in it. Its exit status: 0 for a run without errors, 1
// when errors were counted, 2 when the tests did not run.
void RunCommandLineAutoTests(CCmdLineInfo& cmd)
{
    if (!cmd.IsGiven(CMDOPT_AUTOTEST))
        return;
    cmd.Done = 1;
    sAutoTestStatus = 2;
    if (!cmd.IsValid(CMDOPT_AUTOTEST)) {
        MessageDlog("Autotest: the option /AutoTest needs the test directory (/AutoTest=<directory>)");
        std::printf("Tests not run\n");
        std::fflush(stdout);
        return;
    }
    const int errors = RunAutoTestsIn(cmd.Option(CMDOPT_AUTOTEST).Dir, cmd.Text(CMDOPT_AUTOTESTSLOTS));
    if (errors >= 0) {
        std::printf("Tests Finished: %d Errors\n", errors);
        sAutoTestStatus = errors == 0 ? 0 : 1;
    } else {
        std::printf("Tests not run\n");
    }
    std::fflush(stdout);
}

void ProcessEvents()
{
    xvt_app_process_pending_events();
}

} // namespace

void RunLoadTest(CCmdLineInfo& cmd)
{
    const char* name = cmd.Text(CMDOPT_N);
    const std::filesystem::path dir = cmd.Option(CMDOPT_N).Dir;
    for (int i = 0; i < kLoadTestOpenings; ++i) {
        ++sLoadTestCount;
        (void)ResetNetViews();
        (void)OpenNetEx(name, dir, cmd.IsGiven(CMDOPT_READONLY));
    }
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kZoomRounds; ++round) {
        for (int i = 0; i < kZoomInSteps; ++i) {
            (void)ZoomInStep();
            ProcessEvents();
        }
        for (int i = 0; i < kBorderZooms; ++i) {
            (void)ZoomToBorderDefault();
            ProcessEvents();
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::FILE* log = OpenReadLog();
    if (!log) {
        TraceMsg(0, "Load test: the read log cannot be opened; %7.3lf Secs VIEW\n", seconds);
        return;
    }
    std::fputs("\n", log);
    WriteStampedLine(log, "%7.3lf Secs VIEW\n", seconds);
    std::fputs("\n", log);
    if (std::fclose(log) != 0)
        TraceMsg(0, "Load test: the read log was not written\n");
}

int CommandLineAutoTestStatus()
{
    return sAutoTestStatus;
}

int RunCommandLineActions(CCmdLineInfo& cmd)
{
    if (cmd.IsGiven(CMDOPT_X)) {
        if (CmdLineImport() != 0) {
            gApplState.BatchJobRunning = 0;
            return -1;
        }
    } else if (cmd.IsValid(CMDOPT_N)) {
        if (OpenNetworkOfN(cmd) != 0)
            return -1;
    } else if (cmd.IsGiven(CMDOPT_R)) {
        OpenLastNetwork();
    }
    if (!cmd.IsGiven(CMDOPT_B) && cmd.IsGiven(CMDOPT_Y))
        cmd.Done = 1;
    if (cmd.IsGiven(CMDOPT_HYDPMIN))
        gOptnTool.BrandStationPress = float(std::atof(cmd.Text(CMDOPT_HYDPMIN)));
    RunMenuCommands(cmd);
    RunCommandLineAutoTests(cmd);
    return 0;
}
