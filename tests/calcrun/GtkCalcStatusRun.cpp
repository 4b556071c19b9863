// A calculation by an outside program with its status dialog 501 as a real
// GTK window, for run_gtk_calc_status.sh: opens the network SAMPLE of the
// directory given and runs the Calculate command with a water medium whose
// run hook starts a shell script by argument vector. The script waits
// until the file "go" appears in the calculation's temporary directory
// (the test makes it once it has looked at the dialog), then removes
// Calc.Mem. The task window passes the calculation timer's ticks to the
// end of the calculation as the program's task window does. Printed:
//     started <DoCalc's result> timer <1 while the 300 ms timer runs>
//     status <the dialog's status line>
//     expected <text 1230>
//     ended failed <CalcFailed> read <read hooks> show <show hooks> dialog <1 while open>
// After the end the program waits for the file "quit" in the scratch
// directory, so that the test can see the dialog's window gone.
// Exit status 0, 2 when the bundle or the display is missing, 3 when the
// network cannot be opened, 4 when the run did not start.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcrun/AutoCalcFlds.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "platform/kit/gtk/GtkQuestions.h"
#include "platform/os/Process.h"
#include "res/Bundle.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kTxtOutsideRuns = 1230;
constexpr int kStatusLineCtl = 109;
constexpr long kQuitPollMs = 100;

// The outside program: waits (at most a minute) for "go", then removes the
// completion marker as an outside calculation program does at its end.
constexpr const char* kOutsideScript =
    "i=0; while [ ! -e \"$1/go\" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done; rm -f \"$1/Calc.Mem\"";

std::filesystem::path sNetDir;
std::filesystem::path sScratch;
int sExit = 0;
int sReads = 0;
int sShows = 0;
long sQuitTimer = -1;
bool sEnded = false;
MediumDef sOutside;
std::unique_ptr<CElementMngr> sTypes;
std::unique_ptr<CMediaList> sMedia;
std::unique_ptr<CNetzManager> sNetz;

int32_t RunHook()
{
    std::string error;
    const int pid = os::StartProcess({"/bin/sh", "-c", kOutsideScript, "outside", CalcTempDir().string()}, {}, &error);
    if (pid <= 0) {
        std::fprintf(stderr, "the outside program did not start: %s\n", error.c_str());
        return 1;
    }
    WatchCalcProgram(pid);
    return 0;
}
int32_t ReadHook()
{
    ++sReads;
    return 0;
}
int32_t ShowHook()
{
    ++sShows;
    return 0;
}

std::string StatusLine()
{
    char text[256] = "";
    if (gCalcRunState.StatusDlg)
        xvt_vobj_get_title(xvt_win_get_ctl(static_cast<WINDOW>(gCalcRunState.StatusDlg), kStatusLineCtl), text,
                           sizeof text);
    return text;
}

void Finish()
{
    gNoMessageDlog = 1;
    SetMediumOverride(nullptr);
    DeleteOpModes();
    if (sNetz && sNetz->mIsOpen)
        sNetz->CloseNetwork();
    gApplState.InitFinished = 0;
    gNetzMngr = nullptr;
    gMediaList = nullptr;
    gElementMngr = nullptr;
    FreeLogTypes();
    xvt_app_destroy();
}

void StartRun()
{
    // The notes of the start (no field texts, no configuration) are only
    // logged; the status dialog is what the test looks at.
    gNoMessageDlog = 1;
    InitLogTypes();
    sTypes = std::make_unique<CElementMngr>(AllElementTypes{});
    gElementMngr = sTypes.get();
    sMedia = std::make_unique<CMediaList>(nullptr, nullptr);
    gMediaList = sMedia.get();
    sNetz = std::make_unique<CNetzManager>();
    gNetzMngr = sNetz.get();
    gApplState.InitFinished = 1;
    // The end of the run sets the standard mode again.
    if (CreateOpModes() != 0)
        std::fprintf(stderr, "the modes could not be made\n");
    if (!gAutoCalcFlds.mData[0].mUsed && RegisterAutoCalcFields() != 0)
        std::fprintf(stderr, "the calculated fields could not be registered\n");
    if (sNetz->OpenNetwork("SAMPLE", sNetDir, 0) != 0) {
        std::fprintf(stderr, "the network SAMPLE cannot be opened\n");
        sExit = 3;
        Finish();
        return;
    }
    gNoMessageDlog = 0;
    gBatchMode = 0;
    gFirstInstance = 1;
    gOptn.PreCalcDlg = 0;
    sOutside.Medium = 'W';
    std::snprintf(sOutside.Key, sizeof sOutside.Key, "%s", "TESTOUT");
    sOutside.Run = RunHook;
    sOutside.ReadResults = ReadHook;
    sOutside.ShowResults = ShowHook;
    SetMediumOverride(&sOutside);
    const int result = DoCalc();
    std::printf("started %d timer %d\n", result, gCalcTimerId != -1 ? 1 : 0);
    std::printf("status %s\n", StatusLine().c_str());
    std::printf("expected %s\n", GetStr1(kTxtOutsideRuns));
    std::fflush(stdout);
    if (result != 0 || gCalcTimerId == -1) {
        sExit = 4;
        Finish();
    }
}

// After the end: the quit file ends the program.
void PollQuit()
{
    if (!std::filesystem::exists(sScratch / "quit"))
        return;
    xvt_timer_destroy(sQuitTimer);
    sQuitTimer = -1;
    Finish();
}

void CalcTick(WINDOW task, long id)
{
    CalcEnd(id);
    if (sEnded || gCalcTimerId != -1)
        return;
    sEnded = true;
    std::printf("ended failed %d read %d show %d dialog %d\n", CalcFailed(), sReads, sShows,
                gCalcRunState.StatusDlg ? 1 : 0);
    std::fflush(stdout);
    sQuitTimer = xvt_timer_create(task, kQuitPollMs);
}

long TaskHandler(WINDOW task, EVENT* ep)
{
    if (ep->type == E_CREATE)
        kit::PostToGuiThread(&StartRun);
    else if (ep->type == E_TIMER && ep->v.timer.id == sQuitTimer)
        PollQuit();
    else if (ep->type == E_TIMER && ep->v.timer.id == gCalcTimerId)
        CalcTick(task, ep->v.timer.id);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <network directory> <scratch directory>\n", argv[0]);
        return 2;
    }
    sNetDir = argv[1];
    sScratch = argv[2];
    InstallProgramHooks();
    res::Bundle bundle;
    std::string error;
    if (bundle.Load(res::BundleRoot() / "ZLXRESDE", error) != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    gResourceLib = &bundle;
    LoadButtonTexts();
    gAppDataDir = sScratch;
    gApplSetup.TEMPDir = sScratch / "Temp";
    gApplSetup.MASTERDir = sScratch / "Master";
    gApplSetup.ZOLVEXDir = sScratch;
    std::filesystem::create_directories(gApplSetup.TEMPDir);
    BuildTypeTableList();
    if (!kit::UseGtkBackend()) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    kit::UseGtkQuestions();
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    char* args[] = {argv[0], nullptr};
    xvt_app_create(1, args, 0, &TaskHandler, &config); // runs until the test asks the program to end
    sNetz.reset();
    sMedia.reset();
    sTypes.reset();
    DeleteTypeTableList();
    gResourceLib = nullptr;
    return sExit;
}
