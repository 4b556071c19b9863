// The menu command dispatcher and its busy rule: every command, from the
// menu bar, a context menu, a key, another instance or an automatic test,
// runs through DoMenuCommand, which finds the command's entry in the menu
// tables, times it, traces it and keeps gRunningMenuCommand for nested
// commands.
#include "SOURCE/shell/TaskWinEvents.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcJobTimers.h"
#include "SOURCE/calcrun/CalcSwitches.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/UndoStep.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "platform/kit/KitConst.h"

#include <algorithm>
#include <array>
#include <string>

int gMenuCommandLock = 0;
int gMenuShift = 0;
int gMenuControl = 0;

namespace {

constexpr int kNoRunningCommand = -9999;

// Commands that always go to AllWinEvents, never to a sub window.
constexpr std::array kTaskWinCommands{20007, 20009, 20211, 20345, 20422, 20427, 20467,
                                      20801, 20802, 20803, 20804, 32017};

const std::string& Separator()
{
    static const std::string sLine(76, '=');
    return sLine;
}

// Restores gRunningMenuCommand on every way out of DoMenuCommand, and with
// it the running command of the application state, so that an exception
// of a handler leaves no command marked as running.
class RunningCommandScope {
public:
    explicit RunningCommandScope(int command) : mSaved(gRunningMenuCommand)
    {
        if (command != kNoRunningCommand)
            gRunningMenuCommand = command;
    }
    ~RunningCommandScope()
    {
        gRunningMenuCommand = mSaved;
        if (mEntered)
            gApplState.CurMenuCommand = 0;
    }
    RunningCommandScope(const RunningCommandScope&) = delete;
    RunningCommandScope& operator=(const RunningCommandScope&) = delete;

    void Entered() { mEntered = true; }

private:
    int mSaved;
    bool mEntered = false;
};

void RunEntry(MenuItemDef* item)
{
    if (item->ItemHandler)
        item->ItemHandler(item);
    else if (item->IntHandler)
        item->IntHandler(item->Arg);
}

} // namespace

bool IsApplBusy()
{
    const ApplState& s = gApplState;
    return s.Calculating || s.NetBusy || s.IMEXAutoRun || s.QelaRunning || s.ReadingNetz || s.ReadingPictures ||
           s.WatchFolderRunning || s.BatchJobRunning || gCalcJobState == 1 || gFireFlowJobState == 1 ||
           gRunningMenuCommand != 0 || gImexBusy != 0;
}

bool IsTaskWinCommand(const EVENT* ev)
{
    return ev->type == E_COMMAND &&
           std::find(kTaskWinCommands.begin(), kTaskWinCommands.end(), int(ev->v.cmd.tag)) != kTaskWinCommands.end();
}

void OnMenuCommand(WINDOW win, EVENT* ev)
{
    if (IsApplBusy())
        return;
    if (gModes.CurOpMode == POLYINPUT_MODE)
        (void)FinishPolygon(); // the command goes on whatever the polygon gave
    const int command = ev->v.cmd.tag;
    TraceMsg(1, "Command %d(%x) Entered win = %lx\n", command, unsigned(command), reinterpret_cast<unsigned long>(win));
    CHandleLock lock;
    CMenuFlagsScope flags(ev->v.cmd.shift, ev->v.cmd.control);
    EndAllEdiCellEdits(0, 0);
    DoMenuCommand(command);
}

void DoMenuCommand(int command)
{
    if (gRunningMenuCommand != 0 && !gAutoTestRunning && gStatusWindow) {
        TraceMsg(1, "Skipping menu command %d: Alread busiy with\n", command);
        return;
    }
    RunningCommandScope running(command);
    if (gMenuCommandLock)
        return;
    // A command the installation hides from this user stays hidden from
    // keys, the command line and other instances too.
    if (IsMenuItemHiddenForUser(command)) {
        TraceMsg(0, "DoMenuCommand %d: hidden by MenuItems.ini for this user, not run\n", command);
        return;
    }
    MenuItemDef* item = FindMenuItem(command);
    if (!item) {
        TraceMsg(1, "SubMenu NOT found for cmnd %d\n", command);
        return;
    }
    const std::string title = MenuItemTitle(*item);
    TraceMsg(0, "\n%s\n", Separator().c_str());
    TraceMsg(-1, "==>> DoMenuCommand %d(%x) = \"%s\"...\n", command, unsigned(command), title.c_str());
    if (gAutoTestRunning)
        AutoTestLog(gAutoTest, "    Do MenuCommand \"%s\"", title.c_str());
    const double start = GetLocalTimeMs();
    BeginUndoStepTitle(title.c_str());
    gApplState.HelpContext = item->HelpContext;
    gApplState.CurMenuCommand = command;
    running.Entered();
    RunEntry(item);
    TraceMsg(-1, "<<==   MenuCommand %d(%x) = \"%s\" done after %.3lf Seconds\n", command, unsigned(command),
             title.c_str(), (GetLocalTimeMs() - start) / 1000.0);
    TraceMsg(0, "%s\n\n", Separator().c_str());
    gApplState.HelpContext = CurModeHelpContext();
    gApplState.CurMenuCommand = 0;
    UpdateMenu();
    EndUndoStep(0);
}
