// The native message hook and its rules for keys, mouse buttons, the
// wheel, menus and the sizing and moving of windows.
#include "SOURCE/shell/NativeMsgHook.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/StatusHints.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/HtmlHelp.h"
#include "SOURCE/shell/MenuIcons.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OwnerLists.h"
#include "SOURCE/shell/OwnerPaint.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/elemdlg/LayerWindow.h"
#include "SOURCE/imex/ImexDefWin.h"
#include "SOURCE/views/DockLayout.h"
#include "SOURCE/views/HintWindow.h"
#include "SOURCE/views/MapWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinMetrics.h"
#include "SOURCE/views/Zoom.h"
#include "SOURCE/watch/WatchFolder.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Pointer.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>

using kit::RawKind;
using kit::RawMsg;

namespace {

inline constexpr int kMiddleButtonMode = 135;
inline constexpr int kCtrlShiftMode = 136;
inline constexpr int kCtrlShiftPreviewMode = 140;
inline constexpr int kMinTrackSize = 100;

struct HookState {
    int CtrlDown = 0;
    int ShiftDown = 0;
    int LButtonDown = 0;
    PNT LastMouse{-1, -1};
};

HookState& State()
{
    static HookState state;
    return state;
}

CKyxChildWin* SubWinOf(WINDOW win)
{
    for (int i = 0; i < gSubWinMgr.WinCount(); ++i) {
        CKyxChildWin* sub = gSubWinMgr.At(i);
        if (sub->mWin != NULL_WIN && kit::IsWindowWithin(win, sub->mWin))
            return sub;
    }
    return nullptr;
}

bool IsMainGrafWin(WINDOW win)
{
    return win != NULL_WIN && win == gApplWin.GrafWin;
}

// Ctrl and Shift choose a temporary interaction mode: both the Ctrl-Shift
// mode, Ctrl alone the standard mode, neither (or Shift alone) ends it.
void ModifierModes(const RawMsg& msg)
{
    auto& s = State();
    const int down = msg.kind == RawKind::KeyDown ? 1 : 0;
    if (msg.key == kit::VK_CONTROL)
        s.CtrlDown = down;
    else if (msg.key == kit::VK_SHIFT)
        s.ShiftDown = down;
    else
        return;
    if (s.CtrlDown && s.ShiftDown)
        PushOpMode(gModes.OptnPreview ? kCtrlShiftPreviewMode : kCtrlShiftMode);
    else if (s.CtrlDown)
        PushOpMode(0);
    else
        PopOpMode();
}

int KeyRules(const RawMsg& msg)
{
    CloseHintWindow();
    if (msg.kind == RawKind::KeyUp && msg.key == kit::VK_F1)
        (void)ShowHtmlHelp(); // without a help viewer it only traces
    int pass = 1;
    if (msg.kind == RawKind::KeyDown && StepCompanionCtl(msg.key, msg.win))
        pass = 0;
    ModifierModes(msg);
    return msg.kind == RawKind::KeyUp ? 1 : pass;
}

// Alt in a text or chart window opens the main menu: the task window is
// activated and gets the key.
int SysKeyRule(const RawMsg& msg, long* result)
{
    const CKyxChildWin* sub = SubWinOf(msg.win);
    if (sub == nullptr)
        return 1;
    switch (sub->WinType()) {
    case TEXTWIN:
    case RESULTTEXTWIN:
    case READMETEXTWIN:
    case OPTICHARTWIN:
    case 12: // the spatial chart
    case RESULTTEXTWIN2:
    case 14: { // the time chart
        const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        xvt_vobj_raise(task);
        xvt_scr_set_focus_vobj(task);
        RawMsg forTask = msg;
        forTask.win = task;
        (void)kit::InjectRawMsg(forTask);
        *result = 0x10000;
        return 0;
    }
    default: return 1;
    }
}

int MiddleButtonDown(const RawMsg& msg)
{
    CloseHintWindow();
    if (!IsMainGrafWin(msg.win))
        return 1;
    PushOpMode(kMiddleButtonMode);
    PNT where = msg.screen;
    xvt_vobj_translate_points(WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)), msg.win, &where, 1);
    EVENT ev = MakeEvent(E_MOUSE_DOWN);
    ev.v.mouse.where = where;
    ev.v.mouse.button = MOUSE_BUTTON_PRIMARY;
    xvt_win_dispatch_event(msg.win, &ev);
    return 0;
}

bool HasVerticalBar(WINDOW win)
{
    return (kit::GetWindowFlags(win) & WSF_VSCROLL) || (xvt_vobj_get_attr(win, ATTR_WIN_STYLE_HOOK) & WSTYLE_VSCROLL);
}

// The wheel acts on the window under the pointer, not the focus window.
void WheelRule(const RawMsg& msg)
{
    CloseHintWindow();
    const WINDOW win = kit::WindowAtScreenPoint(msg.screen);
    if (win == NULL_WIN || !IsNetworkOpen() || IsApplBusy())
        return;
    if (IsMainGrafWin(win)) {
        (void)(msg.delta < 0 ? ZoomOutAtCursor() : ZoomInAtCursor());
        return;
    }
    if (!HasVerticalBar(win))
        return;
    EVENT ev = MakeEvent(E_VSCROLL);
    ev.v.scroll.what = msg.delta <= 0 ? SC_LINE_DOWN : SC_LINE_UP;
    xvt_win_dispatch_event(win, &ev);
}

void MouseMoveRules(const RawMsg& msg)
{
    auto& s = State();
    if (msg.screen.h != s.LastMouse.h || msg.screen.v != s.LastMouse.v)
        StartWatchFolderTimer();
    s.LastMouse = msg.screen;
    if (msg.win != NULL_WIN)
        (void)LayerRowTooltip(msg.win, msg.screen);
    const bool anyDown = s.LButtonDown || kit::IsMouseButtonDown(MOUSE_BUTTON_SECONDARY)
                         || kit::IsMouseButtonDown(MOUSE_BUTTON_MIDDLE) || IsCtrlDown() || IsShiftDown() || IsAltDown();
    if (gOptn.ShowToolTips && !anyDown && msg.win != NULL_WIN) {
        const int ctlId = kit::ControlIdOf(msg.win);
        if (CKyxChildWin* sub = SubWinOf(msg.win); sub && ctlId != 0) {
            PNT where = msg.screen;
            xvt_vobj_translate_points(WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)), sub->mWin, &where, 1);
            sub->ShowCtlHint(ctlId, where);
        }
    }
}

// An accelerator ends the temporary mode; in a document window, one that
// is not a control of it reaches the window as a control event.
void CommandRule(const RawMsg& msg)
{
    CloseHintWindow();
    if (!msg.accelerator)
        return;
    State().CtrlDown = 0;
    State().ShiftDown = 0;
    PopOpMode();
    if (msg.win == NULL_WIN || xvt_vobj_get_type(msg.win) != W_DOC || xvt_win_get_ctl(msg.win, msg.command) != NULL_WIN)
        return;
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(msg.command);
    xvt_win_dispatch_event(msg.win, &ev);
}

// A slider's movement in the overview map goes to the map's scale
// handling and is consumed there with result 1; others pass on.
int ScrollRule(const RawMsg& msg, long* result)
{
    CKyxChildWin* sub = SubWinOf(msg.win);
    if (!sub || sub->WinType() != MAPWIN)
        return 1;
    (void)MapSliderScroll(msg.key, msg.delta); // without a network the movement changes nothing
    *result = 1;
    return 0;
}

int SizeMoveRules(RawMsg& msg, long* result)
{
    CKyxChildWin* sub = gSubWinMgr.FindWin(msg.win);
    switch (msg.kind) {
    case RawKind::MinMaxInfo:
        msg.rect.right = std::min(msg.rect.right, kMinTrackSize);
        msg.rect.bottom = std::min(msg.rect.bottom, kMinTrackSize);
        return 1;
    case RawKind::Sizing:
        // Windows that are not docked size freely.
        *result = LimitSizing(sub, msg.edge, &msg.rect);
        return *result ? 0 : 1;
    case RawKind::Moving:
        *result = GetDockedScreenRect(sub, &msg.rect);
        return *result ? 0 : 1;
    case RawKind::ThemeChanged: ForgetWinMetrics(); return 1;
    case RawKind::Moved:
        // The dialog of a definition window stays beside it.
        if (auto* def = dynamic_cast<CIMEXDefWin*>(sub))
            def->PlaceDialogBeside();
        return 1;
    default: return 1;
    }
}

} // namespace

int NativeMsgHook(RawMsg& msg, long* result)
{
    auto& s = State();
    switch (msg.kind) {
    case RawKind::KeyDown:
    case RawKind::KeyUp: return KeyRules(msg);
    case RawKind::SysKeyDown: return SysKeyRule(msg, result);
    case RawKind::Char: return TypeAheadSelect(msg.win, msg.key);
    case RawKind::Activate: CloseHintWindow(); return 1;
    case RawKind::RButtonDown:
        CloseHintWindow();
        (void)LayerListRightButton(msg.win, msg.screen);
        return 1;
    case RawKind::MouseMove: MouseMoveRules(msg); return 1;
    case RawKind::LButtonDown:
        s.LButtonDown = 1;
        CloseHintWindow();
        return 1;
    case RawKind::LButtonUp: s.LButtonDown = 0; return 1;
    case RawKind::MButtonDown: return MiddleButtonDown(msg);
    case RawKind::MButtonUp: PopOpMode(); return 1;
    case RawKind::Wheel: WheelRule(msg); return 1;
    case RawKind::Command: CommandRule(msg); return 1;
    case RawKind::MenuSelect:
        ShowMenuHint(msg.command);
        CloseHintWindow();
        return 1;
    case RawKind::EnterIdle:
        *result = EventTypistIdle(msg.win);
        return 1;
    case RawKind::InitMenuPopup: SetMenuItemIcons(msg.menu); return 1;
    case RawKind::VScroll: return ScrollRule(msg, result);
    case RawKind::DrawItem:
    case RawKind::MeasureItem: return OwnerDrawMsg(msg);
    default: return SizeMoveRules(msg, result);
    }
}

void InstallNativeMsgHook()
{
    kit::NATIVE_HOOK hook = &NativeMsgHook;
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(hook));
}

void ResetNativeMsgHookState()
{
    State() = HookState{};
    kit::ReleaseAllKeys();
}

int IsLButtonDown()
{
    return State().LButtonDown;
}

int IsAltDown() { return kit::IsVirtualKeyDown(kit::VK_ALT) ? 1 : 0; }
int IsCtrlDown() { return kit::IsVirtualKeyDown(kit::VK_CONTROL) ? 1 : 0; }
int IsShiftDown() { return kit::IsVirtualKeyDown(kit::VK_SHIFT) ? 1 : 0; }
