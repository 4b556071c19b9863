// Program entry of the main program: chooses the language library, reads
// the command line, installs the crash handler and the kit's error callback
// and starts the GUI kit's application "ZOLVEX_82" with the task-window
// handler.
//
// The task window's initialisation grows with the subsystems behind it; so
// far it takes the instance's temporary directory, opens the trace file,
// rescues the trace files of crashed instances, reports on the terminal what
// it has set up and ends. The orderly end (the task window's E_DESTROY)
// closes the trace file and removes the alive marker.
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/CmdLine.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/LanguageDll.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "SOURCE/base/CrashHandling.h"
#include "SOURCE/base/InstanceMarkers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/watch/WatchFolder.h"
#include "SOURCE/watch/WatchSettings.h"
#include "platform/kit/KitError.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/os/CodePage.h"
#include "res/Bundle.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

void Report(const char* label, const std::string& cp1252)
{
    std::printf("%-18s %s\n", label, os::Cp1252ToUtf8(cp1252).c_str());
}

void ReportStart()
{
    Report("program:", std::string("zolvex32 ") + gVersionText);
    Report("language library:", gResourceFile);
    Report("bundle:", gResourceLib->Stem() + " (" + gResourceLib->Language() + ", language index " +
                          std::to_string(gLanguage) + "), version " + gResourceLib->Version() + ", " +
                          std::to_string(gResourceLib->TextCount()) + " texts");
    for (int id : {190, 114, 215, 214})
        if (ResStrExists(id))
            Report(("text " + std::to_string(id) + ":").c_str(), GetStr1(id));
}

// The instance's temporary directory: Temp below the user data directory,
// or the first Temp_%d that no running instance holds.
std::filesystem::path ChooseTempDir()
{
    const std::filesystem::path base = GetUserDataDir();
    std::filesystem::path dir = base / "Temp";
    for (int n = 1; n < 999 && IsTempDirOfLiveInstance(dir); ++n)
        dir = base / ("Temp_" + std::to_string(n));
    return dir;
}

// The start as far as it is built: directories, trace file, crashed
// instances. False when the temporary directory cannot be made.
bool ApplInit()
{
    const std::filesystem::path dir = ChooseTempDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "zolvex32: the temporary directory %s can not be created: %s\n", dir.c_str(),
                     ec.message().c_str());
        return false;
    }
    gApplSetup.TEMPDir = dir;
    // The crash marker's path is taken now that TEMPDir is known.
    TopLevelExceptionFilter();
    OpenTraceFile();
    CheckCrashedInstances();
    // The watch-folder list lives as long as the application; the
    // auto-start is armed when it is switched on.
    static CZLXWatchFolder sWatchFolders;
    gZLXWatchFolder = &sWatchFolders;
    InstallWatchActivityWatcher();
    if (gOptnWatch.WatchFldrDoAutoStart)
        StartWatchFolderTimer();
    // Without the channel this instance is only not reachable by the others.
    (void)StartInstanceChannel();
    gApplInitialised = 1;
    return true;
}

// The orderly end of every run, whoever ends the application.
void ApplExit()
{
    if (!gApplInitialised)
        return;
    StopWatchFolders(0);
    StopInstanceChannel();
    gZLXWatchFolder = nullptr;
    CloseTraceFile();
    RemoveInstanceAliveFile();
    gApplInitialised = 0;
}

long TaskWinEventHandler(WINDOW, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        if (ApplInit()) {
            ReportStart();
            std::printf("%-18s %s\n", "GUI kit:", "headless application \"ZOLVEX_82\" started");
            std::fflush(stdout);
        }
        xvt_app_destroy();
    } else if (ev->type == E_TIMER) {
        WatchFolderTimerTick(ev->v.timer.id);
    } else if (ev->type == E_DESTROY) {
        ApplExit();
    }
    return 0;
}

// Without a window on the screen, messages and questions reach the user on
// the terminal.
void ShowQuestionsOnTerminal()
{
    kit::SetQuestionLogSink([](std::string_view line) {
        std::fprintf(stderr, "%s\n", os::Cp1252ToUtf8(line).c_str());
    });
}

} // namespace

int main(int argc, char** argv)
{
    StartGlobalThreaders();
    InstallProgramHooks();
    ShowQuestionsOnTerminal();
    if (SelectLanguageDll() != 0)
        return 0;
    gCmndLine = std::make_unique<CCmdLineInfo>();
    gCmndLine->ParseArgs(argc, argv);
    gTraceLevel = gCmndLine->IntValue(CMDOPT_T);
    gStackDumpOff = gCmndLine->IsGiven(CMDOPT_I);

    xvt_errmsg_set_handler(XvtErrorHandler);
    if (!TopLevelExceptionFilter())
        std::fprintf(stderr, "zolvex32: the crash handler can not be installed\n");

    XVT_CONFIG config;
    config.menu_bar_ID = 9001;
    config.about_box_ID = 505;
    config.base_appl_name = "ZOLVEX_82";
    config.appl_name = "ZOLVEX_82";
    config.taskwin_title = "ZOLVEX";
    xvt_app_create(argc, argv, 0, TaskWinEventHandler, &config);
    return 0;
}
