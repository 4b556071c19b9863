// The task window's event handler: the start on create, the close and quit
// decisions, the menu refresh on focus, the layout on size, the timers,
// and the hand-over of every other event to the frontmost sub window or to
// AllWinEvents. Every event is traced on the way in and out, and an
// exception of its handling is reported while the program goes on.
#include "SOURCE/shell/TaskWinEvents.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"

#include <array>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <typeinfo>
#include <utility>

int gQuitRequested = 0;

namespace {

constexpr int kTxtAskExit = 2414;
constexpr std::size_t kExceptionTextSize = 260;

// The event names of the trace, 16 bytes a slot.
constexpr std::array<const char*, 27> kEventNames = {
    "E_CREATE     ", "E_DESTROY    ", "E_FOCUS      ", "E_SIZE       ", "E_UPDATE     ", "E_CLOSE      ",
    "E_MOUSE_DOWN ", "E_MOUSE_UP   ", "E_MOUSE_MOVE ", "E_MOUSE_DBL  ", "E_MOUSE_SCROLL", "E_CHAR       ",
    "E_VSCROLL    ", "E_HSCROLL    ", "E_COMMAND    ", "E_FONT       ", "E_CONTROL    ", "E_TIMER      ",
    "E_QUIT       ", "E_HELP       ", "E_USER       ", "E_USER+1/E_CXO", "E_USER + 2   ", "E_USER + 3   ",
    "E_???        ", "E_!??        ", "E_!!?        "};

unsigned long WinNo(WINDOW win)
{
    return reinterpret_cast<unsigned long>(win);
}

// The task window's show state: 1 maximised, -1 minimised, 0 otherwise.
// The kit reports neither state, so the window counts as normal.
int TaskWinShowState()
{
    return 0;
}

// The sub-window manager's close check: the program has finished its start,
// is not busy and every window agrees.
bool CloseCheckPasses()
{
    return gApplState.InitFinished && !IsApplBusy() && gSubWinMgr.CanCloseAll();
}

void OnClose()
{
    if (IsApplBusy() || !CloseCheckPasses())
        return;
    // The windows have agreed (and asked their questions) just now.
    if (gQuitRequested || !IsLastInstance()) {
        EndApplication();
        return;
    }
    if (AskDlog(GetStr1(kTxtAskExit), 0) == 1 && !IsApplBusy())
        EndApplication();
}

// The start (the task window's create event) and a quit that arrived
// while it ran. Start dialogs run event loops of their own, in which the end
// of the session can arrive; ending the program there would leave the rest
// of the start working on what the end has deleted, so the quit is held and
// answered once the start has returned.
struct StartState {
    bool running = false;
    bool quitHeld = false;
    int heldQuery = 0;
};

StartState& Start()
{
    static StartState state;
    return state;
}

// Marks the start as running while it lasts, also when a step throws.
class StartGuard {
public:
    StartGuard() { Start().running = true; }
    ~StartGuard() { Start().running = false; }
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;
};

void OnQuit(const EVENT* ev)
{
    if (Start().running) {
        Start().quitHeld = true;
        Start().heldQuery = ev->v.query.query;
        TraceMsg(1, "OnQuit: the quit waits for the end of the start\n");
        return;
    }
    if (IsApplBusy())
        return;
    if (ev->v.query.query) {
        if (CloseCheckPasses())
            xvt_app_allow_quit();
        return;
    }
    gQuitRequested = 1;
    ExitApplication();
}

// The start; a quit held during it is answered now.
void OnCreate()
{
    {
        StartGuard guard;
        ApplInit();
    }
    const bool held = std::exchange(Start().quitHeld, false);
    // A start that ended the program (a finished batch run, a cancelled
    // login) leaves no window to title and no quit to answer.
    if (!kit::IsAppRunning())
        return;
    SetTaskWinTitle();
    if (!held)
        return;
    EVENT quit{};
    quit.type = E_QUIT;
    quit.v.query.query = Start().heldQuery;
    OnQuit(&quit);
}

void OnFocus(const EVENT* ev)
{
    if (ev->v.active.active && gApplState.InitFinished && !gApplState.ShuttingDown)
        UpdateCheckMarksAllWins(nullptr, PasteDisabled);
}

void OnSize()
{
    if (!gApplState.InitFinished || gApplState.ReadingNetz || gApplState.ReadingNetzFile)
        return;
    gSubWinMgr.ArrangeAll(0, 0, nullptr, 1);
    SetTaskWinTitle();
    if (!IsNetworkOpen())
        InvalidateGrafWin();
}

// Every other event: to AllWinEvents for the task window's own commands,
// else to the frontmost sub window, else to AllWinEvents.
void PassOn(WINDOW win, EVENT* ev)
{
    if (IsTaskWinCommand(ev)) {
        AllWinEvents(win, ev);
        return;
    }
    if (CKyxChildWin* top = gSubWinMgr.GetTopSub(1)) {
        top->EventHandler(ev, top->mWin);
        return;
    }
    AllWinEvents(win, ev);
}

void HandleTaskEvent(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        OnCreate();
        break;
    case E_DESTROY:
        break;
    case E_FOCUS:
        OnFocus(ev);
        break;
    case E_SIZE:
        OnSize();
        break;
    case E_CLOSE:
        OnClose();
        break;
    case E_TIMER:
        TaskWinTimer(ev->v.timer.id);
        break;
    case E_QUIT:
        OnQuit(ev);
        break;
    default:
        PassOn(win, ev);
        break;
    }
}

} // namespace

const char* TaskWinEventName(int type)
{
    if (type < 0 || type > 25)
        type = 25;
    return kEventNames[std::size_t(type)];
}

void LogTaskWinEvent(WINDOW win, const EVENT* ev, int entering)
{
    const char* prefix = entering ? "\n ## ==> TASK_WIN EVENT:" : "\n ## <== TASK_WIN EVENT:";
    if (ev->type == E_SIZE)
        TraceMsg(0, "%s E_SIZE, Minimized = %d, win = %lx\n", prefix, TaskWinShowState(), WinNo(win));
    else if (ev->type == E_MOUSE_MOVE)
        TraceMsg(2, entering ? "^\n" : ".\n");
    else
        TraceMsg(1, "%s %s, win = %lx\n", prefix, TaskWinEventName(int(ev->type)), WinNo(win));
}

std::string CaughtExceptionText(std::exception_ptr caught)
{
    char text[kExceptionTextSize];
    try {
        std::rethrow_exception(caught);
    } catch (const char* what) {
        std::snprintf(text, sizeof text, "%s", what ? what : "");
    } catch (const std::bad_cast& e) {
        std::snprintf(text, sizeof text, "BadCast, %s", e.what());
    } catch (const std::bad_alloc& e) {
        std::snprintf(text, sizeof text, "bad_alloc, %s", e.what());
    } catch (const std::exception& e) {
        std::snprintf(text, sizeof text, "Exception, %s", e.what());
    } catch (...) {
        std::snprintf(text, sizeof text, "Exception, %s", "unknown");
    }
    return text;
}

long TaskWinEventHandler(WINDOW win, EVENT* ev)
{
    LogTaskWinEvent(win, ev, 1);
    try {
        HandleTaskEvent(win, ev);
    } catch (...) {
        ReportCaughtException(CaughtExceptionText(std::current_exception()).c_str());
        return 0;
    }
    LogTaskWinEvent(win, ev, 0);
    return 0;
}
