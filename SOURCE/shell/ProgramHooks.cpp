// The hooks of the base services, filled with the program's own functions:
// the shell's status progress, option records and error-report helpers
// here, the other parts' functions from their own hook files.
#include "SOURCE/shell/ProgramHooks.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CalcStepHook.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/SettingsHooks.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusEmail.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/dialogs/StructArrDlg.h"
#include "SOURCE/draw/DrawHookFns.h"
#include "SOURCE/netfiles/NetName.h"
#include "SOURCE/netfiles/NetRecovery.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetworkHookFns.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/MessageRows.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusProgressFmt.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/views/StatusHintFns.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

namespace {

int Progress(long every, int showCounts, long position, long total, const char* text)
{
    return StatusProgressFmt(every, showCounts, position, total, "%s", text);
}

int WindowProgress(CStatusWindow* win, long every, int showCounts, long position, long total, const char* text)
{
    return win ? win->ShowProgress(every, showCounts, position, total, text)
               : StatusProgress(every, showCounts, position, total, "%s", text);
}

BaseSettings LiveSettings()
{
    BaseSettings s;
    s.UseLocalNumFormat = gOptnGraf.UseLocalNumFormat;
    s.UseThousandSeparators = gOptnGraf.UseThousandSeparators;
    s.ResolveTagFields = gOptnEdi.ResolveTagFields;
    s.DenyNewElements = gOptn.DenyNewElements;
    s.EdiReadOnly = gOptn.EdiReadOnly;
    s.ZevReadOnly = gOptn.KyxReadOnly;
    s.PicReadOnly = gOptn.PicReadOnly;
    return s;
}

StatusHooks ProgramStatusHooks()
{
    StatusHooks hooks;
    hooks.Progress = Progress;
    hooks.ResetPos = StatusResetPos;
    hooks.SetMax = StatusSetMax;
    hooks.AddPos = StatusAddPos;
    hooks.WindowProgress = WindowProgress;
    StatusBarHooks(hooks);
    return hooks;
}

int SendErrorReport(const char* text)
{
    return SendInternalErrorEmail("%s", text);
}

InternalErrorHooks ProgramErrorHooks()
{
    InternalErrorHooks hooks;
    hooks.WriteNetName = WriteNetNameFile;
    hooks.SaveRecoveryCopy = SaveNetworkRecoveryCopy;
    hooks.SendReport = SendErrorReport;
    hooks.CloseTempStatusWin = CloseStatusWinIfTemp;
    return hooks;
}

// The status window's title of the minimised task window; null gives the
// program's own title back.
void StatusTaskTitle(const char* title)
{
    const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    if (!title)
        SetTaskWinTitle();
    else if (task != NULL_WIN)
        xvt_vobj_set_title(task, title);
}

bool CalcOrSimulationRunning()
{
    return gApplState.Calculating != 0 || gApplState.QelaRunning != 0;
}

StatusWindowHooks ProgramStatusWindowHooks()
{
    StatusWindowHooks hooks;
    hooks.TaskTitle = StatusTaskTitle;
    hooks.CalcRunning = CalcOrSimulationRunning;
    hooks.CloseGlobal = [] { CloseStatusWin(1); };
    hooks.WatchDisplayFlag = WatchDisplayFlag;
    hooks.SetWatchDisplayFlag = SetWatchDisplayFlag;
    hooks.MessageListClick = [](WINDOW dlg, EVENT*) {
        (void)MessageListClick(xvt_win_get_ctl(dlg, STATUS_CTL_MESSAGES), 0);
    };
    return hooks;
}

// The step of the time-dependent calculation the open network's general
// parameters hold.
int CalcStepNo()
{
    const GenFileParams* gen = NetGenData();
    return gen ? gen->QelaStepNo : 0;
}

// The task's keyboard hook: every typed character reaches the list
// dialogs' space-key toggle. Installed once however often the hooks are.

void InstallKeyboardHook()
{
    static const int sWatcher = kit::AddEventWatcher([](WINDOW, const EVENT& Ev) {
        if (Ev.type == E_CHAR)
            CStructArrDlg::ToggleCheckByKey(Ev.v.chr.ch);
    });
    (void)sWatcher;
}

} // namespace

void InstallProgramHooks()
{
    InstallKeyboardHook();
    SetMessageHooks(DialogMessageHooks());
    SetInternalErrorHooks(ProgramErrorHooks());
    SetNetworkHooks(ProgramNetworkHooks());
    SetStatusHooks(ProgramStatusHooks());
    SetStatusWindowHooks(ProgramStatusWindowHooks());
    SetWindowHooks(ProgramWindowHooks());
    SetDrawHooks(ProgramDrawHooks());
    SetSettingsHook(LiveSettings);
    SetNetNameCheckHook(CheckNetName);
    SetCalcStepHook(CalcStepNo);
}
