// Keys, characters, commands and mouse messages injected into the
// program's own windows, and the waits between them.
#include "SOURCE/autotest/KeyInput.h"

#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/DlgNavigate.h"
#include "platform/kit/FileDialogIdle.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <cctype>
#include <cstring>

namespace autotest {

namespace {

short LetterOrDigitKey(int vk, bool shift)
{
    // Shift+7 is the slash of the German layout.
    if (vk == '7' && shift)
        return '/';
    if (vk >= '0' && vk <= '9')
        return static_cast<short>(vk);
    if (vk >= 'A' && vk <= 'Z')
        return static_cast<short>(shift ? vk : vk - 'A' + 'a');
    return -1;
}

// The kit key of the navigation and editing keys; -1 for others.
short NavigationKey(int vk, bool shift)
{
    switch (vk) {
    case VK_BACK: return K_BS;
    case VK_TAB: return shift ? K_BTAB : K_TAB;
    case VK_RETURN: return K_ENTER;
    case VK_ESCAPE: return K_ESC;
    case VK_PRIOR: return K_PREV;
    case VK_NEXT: return K_NEXT;
    case VK_END: return K_LEND;
    case VK_HOME: return K_LHOME;
    case VK_LEFT: return K_LEFT;
    case VK_UP: return K_UP;
    case VK_RIGHT: return K_RIGHT;
    case VK_DOWN: return K_DOWN;
    default: return -1;
    }
}

bool IsModifier(int vk)
{
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU;
}

// The control's title has the kit's mnemonic sign "~" before the letter
// (not "~~").
bool HasAccessLetter(WINDOW ctl, int letter)
{
    char title[256] = {};
    xvt_vobj_get_title(ctl, title, sizeof title);
    for (const char* p = std::strchr(title, '~'); p != nullptr && p[1] != '\0'; p = std::strchr(p + 2, '~')) {
        if (p[1] != '~' && std::toupper(static_cast<unsigned char>(p[1])) == std::toupper(letter))
            return true;
    }
    return false;
}

} // namespace

short KitKeyOfVirtualKey(int vk, bool shift, bool control, bool alt)
{
    if (IsModifier(vk))
        return -1;
    if (const short nav = NavigationKey(vk, shift); nav >= 0)
        return nav;
    if (const short key = LetterOrDigitKey(vk, shift); key >= 0)
        return key;
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_OEM_PERIOD: return shift ? ':' : '.';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    // The key right of the zero: the sharp s, with AltGr (Ctrl+Alt) the
    // backslash.
    case VK_OEM_4: return control && alt ? '\\' : static_cast<short>(0xDF);
    default: return -1;
    }
}

namespace {
// The innermost shown modal dialog, the one that waits for input while the
// dialogs it was opened from wait for it; NULL_WIN when none is shown.
WINDOW InnermostModalDialog()
{
    WINDOW innermost = NULL_WIN;
    for (WINDOW w : kit::OpenDialogs())
        if (xvt_vobj_get_type(w) == WD_MODAL && xvt_vobj_is_visible(w))
            innermost = w;
    return innermost;
}
} // namespace

WINDOW ActiveWindow()
{
    // The dialog that holds the focus, else the innermost shown modal
    // dialog. A modal dialog below the innermost one takes no input, even
    // when the focus fell back to it as a nested dialog closed.
    const WINDOW modal = InnermostModalDialog();
    for (WINDOW w = xvt_scr_get_focus_vobj(); w != NULL_WIN; w = xvt_vobj_get_parent(w)) {
        const WIN_TYPE type = xvt_vobj_get_type(w);
        if (type == WD_MODAL && modal != NULL_WIN)
            return modal;
        if (type == WD_MODAL || type == WD_MODELESS)
            return w;
    }
    return modal != NULL_WIN ? modal : reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
}

WINDOW OkWindow()
{
    // A modeless window without a shown OK button (a progress window, or a
    // status window that shows a warning) takes no OK while a modal dialog
    // waits; the panel of a file dialog is part of that dialog, whose OK
    // ends it.
    const WINDOW active = ActiveWindow();
    const WINDOW modal = InnermostModalDialog();
    if (modal == NULL_WIN || xvt_vobj_get_type(active) != WD_MODELESS)
        return active;
    const WINDOW ok = xvt_win_get_ctl(active, 1);
    const bool takesOk = active != kit::ShownFileDialogPanel() && ok != NULL_WIN && xvt_vobj_is_visible(ok) &&
                         xvt_vobj_is_enabled(ok);
    return takesOk ? active : modal;
}

WINDOW FocusedWindow()
{
    const WINDOW focus = xvt_scr_get_focus_vobj();
    return focus != NULL_WIN ? focus : ActiveWindow();
}

void KeybdEvent(int vk, bool up)
{
    kit::RawMsg msg;
    const bool alt = kit::IsVirtualKeyDown(VK_MENU) || vk == VK_MENU;
    msg.kind = up ? kit::RawKind::KeyUp : (alt ? kit::RawKind::SysKeyDown : kit::RawKind::KeyDown);
    msg.win = FocusedWindow();
    msg.key = vk;
    if (kit::RunNativeHook(msg) == 0 || up)
        return;
    const bool shift = kit::IsVirtualKeyDown(VK_SHIFT);
    const bool control = kit::IsVirtualKeyDown(VK_CONTROL);
    if (alt && !control) {
        // A file dialog's own letters first, then those of the program's
        // panel beside it.
        if (!PressAccessLetter(ActiveWindow(), vk) && kit::ShownFileDialogPanel() != NULL_WIN)
            (void)PressAccessLetter(kit::ShownFileDialogPanel(), vk);
        return;
    }
    if (const short key = KitKeyOfVirtualKey(vk, shift, control, alt); key >= 0)
        kit::InjectChar(msg.win, key, shift, control && !alt);
}

void PressKey(int vk)
{
    KeybdEvent(vk, false);
    KeybdEvent(vk, true);
}

void PostChar(WINDOW win, int ch)
{
    if (win != NULL_WIN)
        kit::InjectChar(win, static_cast<short>(ch & 0xFF));
}

void PostControlCommand(WINDOW win, int id)
{
    if (win == NULL_WIN)
        return;
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = static_cast<short>(id);
    ev.v.ctl.ci.win = xvt_win_get_ctl(win, id);
    ev.v.ctl.ci.type = ev.v.ctl.ci.win != NULL_WIN ? xvt_vobj_get_type(ev.v.ctl.ci.win) : WC_PUSHBUTTON;
    kit::InjectEvent(win, ev);
}

bool PressAccessLetter(WINDOW dialog, int letter)
{
    const std::vector<WINDOW> controls = kit::ChildWindows(dialog);
    for (size_t i = 0; i < controls.size(); ++i) {
        // As in a native dialog, a hidden or disabled control's letter
        // does nothing: several dialogs share a template and hide the
        // buttons they do not use.
        if (!xvt_vobj_is_visible(controls[i]) || !xvt_vobj_is_enabled(controls[i])
            || !HasAccessLetter(controls[i], letter))
            continue;
        const WIN_TYPE type = xvt_vobj_get_type(controls[i]);
        if (type == WC_TEXT || type == WC_GROUPBOX) {
            if (i + 1 < controls.size())
                kit::FocusDlgControl(controls[i + 1]);
            return true;
        }
        // A push button is pressed where the typing goes on, as the GTK
        // mnemonic of a button does; a check box or radio button takes the
        // focus as a click would.
        if (type != WC_PUSHBUTTON)
            kit::FocusDlgControl(controls[i]);
        PostControlCommand(dialog, kit::ControlIdOf(controls[i]));
        return true;
    }
    return false;
}

long MousePos(int x, int y)
{
    return static_cast<long>((static_cast<unsigned>(x) & 0xFFFFu) | ((static_cast<unsigned>(y) & 0xFFFFu) << 16));
}

void PostMouseMsg(WINDOW win, const MouseMsg& msg)
{
    if (win == NULL_WIN)
        return;
    EVENT_TYPE type = E_MOUSE_MOVE;
    short button = MOUSE_BUTTON_PRIMARY;
    switch (msg.Msg) {
    case WM_LBUTTONDOWN: type = E_MOUSE_DOWN; break;
    case WM_LBUTTONUP: type = E_MOUSE_UP; break;
    case WM_LBUTTONDBLCLK: type = E_MOUSE_DBL; break;
    case WM_RBUTTONDOWN: type = E_MOUSE_DOWN; button = MOUSE_BUTTON_SECONDARY; break;
    case WM_RBUTTONUP: type = E_MOUSE_UP; button = MOUSE_BUTTON_SECONDARY; break;
    case WM_RBUTTONDBLCLK: type = E_MOUSE_DBL; button = MOUSE_BUTTON_SECONDARY; break;
    default: button = (msg.KeyState & 2) ? MOUSE_BUTTON_SECONDARY : MOUSE_BUTTON_PRIMARY; break;
    }
    kit::InjectMouse(win, type, PNT{msg.Y(), msg.X()}, button, (msg.KeyState & 4) != 0, (msg.KeyState & 8) != 0);
}

void TestSleep(long ms)
{
    kit::WaitOnClock(ms);
}

void ProcessPendingEvents()
{
    xvt_app_process_pending_events();
}

} // namespace autotest
