// Program entry of the main program, in its fixed order: the language
// library, the command line, the start clock, the kit's attributes and its
// configuration record, then the kit's application "ZOLVEX_82", whose task
// window runs the main initialisation on its create event.
//
// Without a window on the screen (the headless kit: no display, a batch run
// or ZLX_KIT=headless) the program ends as on a quit event once the start
// and the commands of the command line have run, and once a calculation
// they started in an outside program has ended: nothing but the program
// itself then drives the calculation timer that waits for it. The end stops the worker
// pools before main returns, so that no static destructor meets a running
// thread. A batch run whose calculation did not run ends with status 1.
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/CmdLine.h"
#include "SOURCE/shell/CmdLineActions.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/CrashHandling.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/LanguageDll.h"
#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/KitError.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "platform/kit/gtk/GtkQuestions.h"
#include "platform/os/CodePage.h"
#include "platform/web/gtk/WebKitProvider.h"
#include "res/Bundle.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace {

// Kit start-up style of the task window: 0x83, and maximised unless the
// option DontMaximize was given.
constexpr long kTaskStyle = 0x83;
constexpr long kTaskMaximized = 0x1000;
constexpr int kTxtTaskTitle = 114;
constexpr std::size_t kMaxTitle = 255;

void Report(const char* label, const std::string& cp1252)
{
    std::printf("%-18s %s\n", label, os::Cp1252ToUtf8(cp1252).c_str());
}

// What the start set up, on the terminal.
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
    Report("GUI kit:", "application \"ZOLVEX_82\" started");
    if (IsNetworkOpen())
        Report("network:", (gNetzMngr->NetDir() / gNetzMngr->NetName()).string());
    std::fflush(stdout);
}

long MainTaskWinHandler(WINDOW win, EVENT* ev)
{
    const long result = TaskWinEventHandler(win, ev);
    if (ev->type == E_CREATE && kit::IsAppRunning() && gApplState.InitFinished)
        ReportStart();
    return result;
}

// Without a window on the screen, messages and questions reach the user on
// the terminal.
void ShowQuestionsOnTerminal()
{
    kit::SetQuestionLogSink([](std::string_view line) {
        std::fprintf(stderr, "%s\n", os::Cp1252ToUtf8(line).c_str());
    });
}

// The kit's attributes before the application exists.
void SetKitAttributes()
{
    xvt_vobj_set_attr(NULL_WIN, ATTR_RESOURCE_FILENAME, reinterpret_cast<long>(gResourceFile.c_str()));
    xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_TARGET_FLAG, 1);
    InstallNativeMsgHook();
    xvt_errmsg_set_handler(XvtErrorHandler);
    if (!TopLevelExceptionFilter())
        std::fprintf(stderr, "zolvex32: the crash handler can not be installed\n");
    xvt_vobj_set_attr(NULL_WIN, ATTR_APP_FLAG_718, 1);
    const long style = gCmndLine->IsGiven(CMDOPT_DONTMAXIMIZE) ? kTaskStyle : kTaskStyle | kTaskMaximized;
    xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_STARTUP_STYLE, style);
}

// A display the GTK backend can open: X11 or Wayland.
bool DisplayThere()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

// The GTK backend on the display. A display asked for by ZLX_KIT=gtk is
// tried a few times, 200 ms apart: a server that is busy or still starting
// can refuse the first connection.
bool OpenGtkDisplay(bool asked)
{
    const int tries = asked ? 5 : 1;
    for (int i = 1; i <= tries; ++i) {
        if (kit::UseGtkBackend())
            return true;
        if (i < tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

// Windows on the screen (the GTK backend) when a display is there and the
// run is no batch run (/B, /Y); notes and questions are then real dialogs
// and the online map's browser is WebKitGTK.
// ZLX_KIT=headless keeps the windows away (scripts, tests and jobs),
// ZLX_KIT=gtk asks for them. Otherwise the headless kit.
void ChooseKit()
{
    const char* kit = std::getenv("ZLX_KIT");
    const std::string_view choice = kit ? kit : "";
    if (choice == "headless" || gApplState.BatchJobRunning)
        return;
    if (choice != "gtk" && !choice.empty()) {
        std::fprintf(stderr, "zolvex32: ZLX_KIT=%s is neither gtk nor headless: running without windows\n", kit);
        return;
    }
    if (choice.empty() && !DisplayThere())
        return;
    if (!OpenGtkDisplay(choice == "gtk")) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "zolvex32: no display (DISPLAY=%s): running without windows\n", display ? display : "");
        return;
    }
    kit::UseGtkQuestions();
    if (!web::UseWebKitProvider())
        std::fprintf(stderr, "zolvex32: no web browser engine: the online map is not available\n");
}

// The end when no window is left to wait for: as on a quit event, without
// question; an application that still runs then (a start that did not
// finish) is destroyed all the same.
void EndHeadless()
{
    if (!kit::IsAppRunning())
        return;
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    EVENT quit{};
    quit.type = E_QUIT;
    if (task)
        xvt_win_dispatch_event(task, &quit);
    if (kit::IsAppRunning()) {
        if (gApplState.InitFinished)
            ShutdownApplication();
        xvt_app_destroy();
    }
}

// 0, or 1 after a line on standard error when a batch run calculated
// nothing, its calculation failed or its export failed, so that a calling
// script can tell; an automatic test run of the command line ends with its
// own status.
int ExitStatus()
{
    if (const int tests = CommandLineAutoTestStatus(); tests >= 0)
        return tests;
    if (const char* exportName = FailedBatchExport()) {
        std::fprintf(stderr, "zolvex32: the export \"%s\" failed: the old file is kept\n", exportName);
        return 1;
    }
    if (BatchCalcMissed()) {
        std::fprintf(stderr, "zolvex32: the batch run's calculation did not run: nothing was calculated\n");
        return 1;
    }
    if (BatchCalcFailed()) {
        if (const char* why = BatchCalcFailedReason())
            std::fprintf(stderr, "zolvex32: %s\n", why);
        std::fprintf(stderr, "zolvex32: the batch run's calculation failed: its results are not valid\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    StartGlobalThreaders();
    InstallProgramHooks();
    ShowQuestionsOnTerminal();
    if (SelectLanguageDll() == 0) {
        // The standard button labels of every question come from the
        // language library just chosen.
        LoadButtonTexts();
        gArgc = argc;
        gArgv = argv;
        ReadCommandLine(argc, argv);
        // An instance still in its own start-up declines this one.
        if (CheckRunningInstance() != 0) {
            gMultiThreader.Stop();
            gMeasureThreader.Stop();
            return 0;
        }
        // From here this instance answers the others, also while it starts.
        (void)StartInstanceChannel();
        gApplState.InitFinished = 0;
        gApplWin.GrafWin = NULL_WIN;
        gStartTimeMs = GetLocalTimeMs();
        // LC_CTYPE stays "C": program text is code page 1252, classified
        // and folded with the program's own tables.
        SetKitAttributes();
        ChooseKit();
        const std::string title = std::string(GetStr1(kTxtTaskTitle)).substr(0, kMaxTitle);
        XVT_CONFIG config;
        config.menu_bar_ID = 9001;
        config.about_box_ID = 505;
        config.base_appl_name = "ZOLVEX_82";
        config.appl_name = "ZOLVEX_82";
        config.taskwin_title = title.c_str();
        xvt_app_create(argc, argv, 0, MainTaskWinHandler, &config);
        (void)WaitForOutsideCalc();
        EndHeadless();
        StopInstanceChannel();
    }
    gMultiThreader.Stop();
    gMeasureThreader.Stop();
    return ExitStatus();
}
