// The status window: opening and closing, the progress steps, the remaining
// time, the minimised task title, the busy animation and the event pump.
#include "SOURCE/dialogs/StatusWindow.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/WinEventMask.h"
#include "platform/kit/App.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

StatusWindowHooks sgHooks;

// A printf text of any length.
std::string VFormat(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return {};
    std::string text(size_t(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(size_t(n));
    return text;
}

bool TaskMinimised()
{
    const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    return task != NULL_WIN && kit::GetWindowShowState(task) == kit::ShowState::Minimised;
}

} // namespace

CStatusWinCloser::~CStatusWinCloser()
{
    if (mArmed)
        CloseStatusWinIfTemp();
}

void SetStatusWindowHooks(const StatusWindowHooks& hooks)
{
    sgHooks = hooks;
}

const StatusWindowHooks& CurrentStatusWindowHooks()
{
    return sgHooks;
}

CStatusWindow::~CStatusWindow()
{
    Close();
    if (gStatusWindow == this)
        gStatusWindow = nullptr;
}

int CStatusWindow::Open(int cancelMode, int maximum, int placement, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string title = VFormat(format, args);
    va_end(args);
    return OpenFormatted(cancelMode, maximum, placement, std::move(title));
}

int CStatusWindow::OpenEx(int cancelMode, int maximum, int placement, int layout, int extra, const char* format,
                          ...)
{
    mExtra = extra;
    mLayout = layout;
    va_list args;
    va_start(args, format);
    std::string title = VFormat(format, args);
    va_end(args);
    return OpenFormatted(cancelMode, maximum, placement, std::move(title));
}

int CStatusWindow::OpenFormatted(int cancelMode, int maximum, int placement, std::string title)
{
    if (!kit::IsGuiThread()) {
        AssertFailed("isMainThread()", __FILE__, __LINE__);
        return -1;
    }
    mTitle = std::move(title);
    mMaximum = maximum;
    mWinStart = mCountStart = kit::ClockNow();
    mCancelMode = cancelMode;
    mPlacement = placement;
    const int res = mLayout == 2 ? STATUS_DLG_PERSISTENT_RES : STATUS_DLG_RES;
    if (mDlgWin == NULL_WIN) {
        const WINDOW dlg = CreateResDlg(res, WD_MODELESS, EM_ALL, EventHandler, long(reinterpret_cast<intptr_t>(this)));
        if (dlg == NULL_WIN) {
            TraceMsg(0, "Unable to create Dialog!\n");
            return -1;
        }
        mDlgWin = dlg;
    }
    if (mCancelMode != 0 && mCancelMode != -1)
        SetAllWinsEventMask(STATUS_RESTRICTED_MASK, STATUS_BUSY_CURSOR);
    StatusBarDefault();
    return 0;
}

int CStatusWindow::Close()
{
    if (!kit::IsGuiThread())
        return 0;
    if (mDlgWin != NULL_WIN) {
        const WINDOW dlg = mDlgWin;
        mDlgWin = NULL_WIN;
        if (xvt_vobj_is_valid(dlg))
            xvt_vobj_destroy(dlg);
        if (sgHooks.TaskTitle)
            sgHooks.TaskTitle(nullptr);
        if (mCancelMode != -1 && mCancelMode != 0)
            SetAllWinsEventMask(-1, 0);
    }
    return 0;
}

// The close box: the global window is closed and handed to the shell,
// which deletes it; any other one is only closed.
void CStatusWindow::CloseByUser()
{
    Close();
    if (gStatusWindow == this && sgHooks.CloseGlobal)
        sgHooks.CloseGlobal();
}

void CStatusWindow::SetStatusLine(const char* text, int showCount, long current, long total)
{
    std::string line = text ? text : "";
    if (current > 1 && showCount) {
        char counts[64];
        std::snprintf(counts, sizeof counts, " (%ld/%ld)", current, total);
        line += counts;
    }
    // The line was a 512-byte buffer; it keeps that length.
    if (line.size() > 511)
        line.resize(511);
    mStatusLine = std::move(line);
    mPosition = current;
    mTotal = total;
}

void CStatusWindow::ForecastRemaining(long current)
{
    const long long elapsed = kit::ClockNow() - mCountStart;
    const long done = mBasePos + current;
    const bool calc = sgHooks.CalcRunning && sgHooks.CalcRunning();
    // In floating point: the integer quotient is 1 for most of a run.
    if (elapsed > STATUS_FORECAST_MS && mMaximum > 0 && done > 0 && !calc)
        mRemaining = (double(mMaximum) / double(done) - 1.0) * double(elapsed);
    else
        mRemaining = 0;
}

int CStatusWindow::ShowProgress(long every, int showCount, long current, long total, const char* text)
{
    if (every != 0 && current > 1 && current % every != 0)
        return mCancel;
    SetStatusLine(text, showCount, current, total);
    if (mDlgWin == NULL_WIN)
        return mCancel;
    const long max = std::max<long>(mMaximum, total);
    mPercent = max == 0 ? -1 : int((mBasePos + current) * 100L / max);
    TraceMsg(1, "...%s\n", mStatusLine.c_str());
    ForecastRemaining(current);
    DoEvents(0);
    if (gStatusWindow == this || gStatusWindow == nullptr)
        ShowTaskTitle();
    Animate();
    return mCancel;
}

void CStatusWindow::ShowTaskTitle()
{
    const long long now = kit::ClockNow();
    if (!sgHooks.TaskTitle || !TaskMinimised() || now - gStatusAnimation.LastTitle < STATUS_TITLE_MS)
        return;
    gStatusAnimation.LastTitle = now;
    char elapsed[64];
    FormatDurationMs(double(now - mWinStart), elapsed);
    char title[160];
    if (mPercent < 0)
        std::snprintf(title, sizeof title, "ZOLVEX-%s", elapsed);
    else
        std::snprintf(title, sizeof title, "ZOLVEX-%s-%02d%%", elapsed, mPercent);
    sgHooks.TaskTitle(title);
}

void CStatusWindow::Animate()
{
    const long long now = kit::ClockNow();
    if (now - gStatusAnimation.LastFrame < STATUS_FRAME_MS || mNoAnimation)
        return;
    gStatusAnimation.LastFrame = now;
    if (gStatusAnimation.Pause > 0) {
        --gStatusAnimation.Pause;
        return;
    }
    if (mDlgWin != NULL_WIN && xvt_vobj_is_valid(mDlgWin))
        ShowStatusIcon(mDlgWin, STATUS_CTL_ANIMATION, STATUS_FIRST_FRAME_ICON + NextStatusFrame(gStatusAnimation));
}

void CStatusWindow::DoEvents(int force)
{
    if (mDlgWin == NULL_WIN)
        return;
    EVENT update = MakeEvent(E_UPDATE);
    xvt_win_dispatch_event(mDlgWin, &update);
    if (sgHooks.ExportDrawing && sgHooks.ExportDrawing())
        return;
    const long long now = kit::ClockNow();
    const bool input = kit::InputPending();
    if (!force && now - gStatusAnimation.LastPump < STATUS_PUMP_MS && !input)
        return;
    if (gStatusAnimation.TracePumps && !force && !input)
        TraceMsg(-1, "xvt_app_process_pending_events for Timeout\n");
    if (mCancelMode == -1)
        kit::ProcessPendingEventsOf(mDlgWin);
    else
        xvt_app_process_pending_events();
    gStatusAnimation.LastPump = kit::ClockNow();
}
