// The global status window: opening it with a first text, closing it, and
// the watch-folder display flags of its persistent layout.
#include "SOURCE/shell/StatusWinOpen.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kCtlOk = 1;
constexpr int kCtlResult = 51;

// The global status window when the shell made it.
std::unique_ptr<CStatusWindow>& OwnedStatusWindow()
{
    static std::unique_ptr<CStatusWindow> owned;
    return owned;
}

std::array<int, 3>& WatchFlags()
{
    static std::array<int, 3> flags{1, 1, 1};
    return flags;
}

bool& ReuseAll()
{
    static bool reuse = false;
    return reuse;
}

// The status line is cut at 511 bytes, as the window keeps it.
std::string Format(const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    return text;
}

void ShowLine(CStatusWindow& window, std::string text)
{
    if (gLanguage == 0)
        OemUmlautsToAnsi(text.data());
    window.mStatusLine = text;
    if (const WINDOW line = xvt_win_get_ctl(window.mDlgWin, STATUS_CTL_LINE); line != NULL_WIN)
        xvt_vobj_set_title(line, text.c_str());
}

void Reuse(CStatusWindow& window, int owner, int maximum, bool keepMessages, std::string text)
{
    if (!keepMessages)
        ExtStatusReset(&window);
    window.mMaximum = maximum;
    window.mBasePos = 0;
    window.mNoAnimation = 0; // a new run: shown in progress until it finishes
    window.mCountStart = kit::ClockNow();
    if (!gApplState.QelaRunning && window.mLayout != 2)
        ShowLine(window, std::move(text));
    if (window.mDlgWin != NULL_WIN)
        xvt_scr_set_focus_vobj(window.mDlgWin);
    if (owner != 0 && window.mCancelMode != 0)
        window.mCancelMode = owner;
}

int OpenNew(int owner, int maximum, int mode, int listOnly, std::string text)
{
    ClearPendingLine();
    auto window = std::make_unique<CStatusWindow>();
    window->mListOnly = listOnly;
    if (window->OpenEx(owner, maximum, 0, mode, 0, "%s", text.c_str()) != 0)
        return -1;
    OwnedStatusWindow() = std::move(window);
    gStatusWindow = OwnedStatusWindow().get();
    ShowLine(*gStatusWindow, std::move(text));
    if (const WINDOW dlg = gStatusWindow->mDlgWin; dlg != NULL_WIN) {
        // The result and its OK button appear when the run is finished.
        for (const int id : {kCtlOk, kCtlResult})
            if (const WINDOW ctl = xvt_win_get_ctl(dlg, id); ctl != NULL_WIN)
                xvt_vobj_set_visible(ctl, false);
        xvt_scr_set_focus_vobj(dlg);
    }
    return 0;
}

int OpenWithText(int owner, int maximum, int mode, int listOnly, bool keepMessages, std::string text)
{
    if (!IsApplThread()) {
        TraceMsg(0, "StatusWinOpen off the GUI thread: \"%s\" not shown\n", text.c_str());
        return -1;
    }
    if (CStatusWindow* window = gStatusWindow) {
        if (ReuseAll() || window->mShownClass == 0 || window->mLayout == mode) {
            Reuse(*window, owner, maximum, keepMessages, std::move(text));
            return 0;
        }
        CloseStatusWin(1);
        xvt_app_process_pending_events();
    }
    return OpenNew(owner, maximum, mode, listOnly, std::move(text));
}

} // namespace

int StatusWinOpen(int owner, int maximum, int mode, int listOnly, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    return OpenWithText(owner, maximum, mode, listOnly, false, std::move(text));
}

int StatusWinText(int owner, int maximum, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    return OpenWithText(owner, maximum, 0, 0, true, std::move(text));
}

void CloseStatusWin(int force)
{
    CStatusWindow* window = gStatusWindow;
    if (!window || (window->mLayout == 2 && !force))
        return;
    gStatusWindow = nullptr;
    window->Close();
    if (OwnedStatusWindow().get() == window)
        OwnedStatusWindow().reset();
}

void CloseStatusWinIfTemp()
{
    CloseStatusWin(0);
}

void SetStatusWinReuseAll(bool on)
{
    ReuseAll() = on;
}

int WatchDisplayFlag(int index)
{
    return index >= 0 && index < 3 ? WatchFlags()[size_t(index)] : 0;
}

void SetWatchDisplayFlag(int index, int on)
{
    if (index >= 0 && index < 3)
        WatchFlags()[size_t(index)] = on ? 1 : 0;
}
