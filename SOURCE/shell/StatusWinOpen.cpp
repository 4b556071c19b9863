// The global status window: opening it with a first text, closing it, and
// the watch-folder display flags of its persistent layout.
#include "SOURCE/shell/StatusWinOpen.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

namespace {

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

// The status line is cut at 511 bytes, as the window keeps it.
std::string Format(const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    return text;
}

int OpenWithText(int cancelMode, int maximum, int placement, int layout, std::string text)
{
    if (!IsApplThread()) {
        TraceMsg(0, "StatusWinOpen off the GUI thread: \"%s\" not shown\n", text.c_str());
        return -1;
    }
    if (gLanguage == 0)
        OemUmlautsToAnsi(text.data());
    if (!gStatusWindow) {
        auto window = std::make_unique<CStatusWindow>();
        if (window->OpenEx(cancelMode, maximum, placement, layout, 0, "%s", text.c_str()) != 0)
            return -1;
        OwnedStatusWindow() = std::move(window);
        gStatusWindow = OwnedStatusWindow().get();
    }
    gStatusWindow->mStatusLine = text;
    if (const WINDOW dlg = gStatusWindow->mDlgWin; dlg != NULL_WIN) {
        if (const WINDOW line = xvt_win_get_ctl(dlg, STATUS_CTL_LINE); line != NULL_WIN)
            xvt_vobj_set_title(line, text.c_str());
        xvt_scr_set_focus_vobj(dlg);
    }
    return 0;
}

} // namespace

int StatusWinOpen(int cancelMode, int maximum, int placement, int layout, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    return OpenWithText(cancelMode, maximum, placement, layout, std::move(text));
}

int StatusWinText(int cancelMode, int maximum, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    return OpenWithText(cancelMode, maximum, 0, 0, std::move(text));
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

int WatchDisplayFlag(int index)
{
    return index >= 0 && index < 3 ? WatchFlags()[size_t(index)] : 0;
}

void SetWatchDisplayFlag(int index, int on)
{
    if (index >= 0 && index < 3)
        WatchFlags()[size_t(index)] = on ? 1 : 0;
}
