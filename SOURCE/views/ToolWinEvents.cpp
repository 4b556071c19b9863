// The tool bar's window: painting the row, pressing and releasing buttons
// with the mouse (a button switches only when released over itself), and
// the events that place the filter field and the simulation controls.
#include "SOURCE/views/ToolWin.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/QelaNavigator.h"
#include "SOURCE/edit/InputMenus.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/CtlLayout.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

namespace {

constexpr int kLabelTextId = 1962;
constexpr int kLabelY = 16;
constexpr int kFilterTop = 5;
constexpr int kFilterBottom = 21;
constexpr int kSimControlsY = 5;
constexpr short kSimStopCtl = 10;
constexpr short kSimStartCtl = 11;

// Modes that switch even while the program is busy: the standard mode and
// the view modes.
bool SwitchesWhileBusy(int mode)
{
    return mode == 0 || mode == 136 || mode == 137 || mode == 138;
}

bool IsModeEntry(int entry)
{
    return entry >= 0 && entry <= MaxOpModes;
}

PNT WhereOf(const EVENT* ev)
{
    return ev ? ev->v.mouse.where : PNT{};
}

// The x range of the filter field's positions and the x of the first
// simulation-control position.
struct ControlPlaces {
    int FilterLeft = -1;
    int FilterRight = -1;
    int SimX = -1;
};

ControlPlaces FindControlPlaces()
{
    ControlPlaces p;
    for (int i = 0; i < ToolButtonCount(); ++i) {
        const int entry = ToolEntry(i);
        if (entry == TOOL_FILTER && p.FilterLeft < 0)
            p.FilterLeft = ToolButtonX(i);
        if (entry != TOOL_FILTER && p.FilterLeft >= 0 && p.FilterRight < 0)
            p.FilterRight = ToolButtonX(i);
        if (entry == TOOL_SIM_SPACE && p.SimX < 0)
            p.SimX = ToolButtonX(i);
    }
    return p;
}

} // namespace

int CToolWin::MouseDown(const CWorldPoint&, EVENT* ev)
{
    mPressed = ToolHitTest(WhereOf(ev));
    if (mPressed >= 0 && !gApplState.IMEXAutoShowDlog) {
        DrawToolButton(mPressed, 1, 0);
        mShownPressed = 1;
        mDragging = 1;
    }
    return 0;
}

int CToolWin::MouseMove(const CWorldPoint&, EVENT* ev)
{
    if (gApplState.IMEXAutoShowDlog)
        return 0;
    const int under = ToolHitTest(WhereOf(ev));
    if (!mButton) {
        const int hot = under >= 0 && ToolEntry(under) != gModes.CurOpMode ? under : 0;
        if (hot == mHot)
            return 0;
        if (mHot > 0 && ToolEntry(mHot) != gModes.CurOpMode)
            DrawToolButton(mHot, 0, 0);
        mHot = hot;
        if (mHot > 0)
            DrawToolButton(mHot, 0, 1);
        return 0;
    }
    if (mPressed < 0)
        return 0;
    const int over = under == mPressed ? 1 : 0;
    if (over != mShownPressed) {
        mShownPressed = over;
        DrawToolButton(mPressed, over, 0);
    }
    return 0;
}

int CToolWin::MouseUp(const CWorldPoint&, EVENT* ev)
{
    const int pressed = mPressed;
    const int shown = mShownPressed;
    mPressed = -1;
    mShownPressed = 0;
    if (pressed < 0 || !shown)
        return 0;
    const int entry = ToolEntry(pressed);
    if (entry == TOOL_SIM_START || entry == TOOL_SIM_STOP) {
        if (IsApplBusy())
            return 0;
        DrawToolButton(pressed, 0, 0);
        EVENT ctl = MakeEvent(E_CONTROL);
        ctl.v.ctl.id = entry == TOOL_SIM_START ? kSimStartCtl : kSimStopCtl;
        (void)QelaTimeCtlEvent(&ctl, mWin);
        return 0;
    }
    if (IsModeEntry(entry) && (!IsApplBusy() || SwitchesWhileBusy(entry)))
        ModeButtonUp(entry, ev);
    return 0;
}

void CToolWin::ModeButtonUp(int mode, EVENT* ev)
{
    mButton = 0;
    const std::string name = GetOpModeName(mode);
    TraceMsg(0, "==>> ToolWin Entered New Mode %d (%s)\n", mode, name.c_str());
    {
        CMenuFlagsScope flags(ev ? ev->v.mouse.shift : 0, ev ? ev->v.mouse.control : 0);
        SetOpMode(mode);
        TraceMsg(0, "<<== ToolWin Done with   Mode %d (%s)\n", mode, name.c_str());
    }
}

void CToolWin::Paint(EVENT*)
{
    if (!mWin)
        return;
    xvt_dwin_clear(mWin, COLOR(GetUIColor(3)));
    SetCtlFontSansSerif8(mWin);
    for (int i = 0; i < ToolButtonCount(); ++i) {
        xvt_dwin_set_fore_color(mWin, COLOR(GetUIColor(0)));
        const int entry = ToolEntry(i);
        DrawToolButton(i, entry == gModes.CurOpMode ? 1 : 0, 0);
        if (entry == TOOL_LABEL && ToolEntry(i - 1) != TOOL_LABEL)
            xvt_dwin_draw_text(mWin, ToolButtonX(i), kLabelY, GetStr1(kLabelTextId), -1);
    }
}

void CToolWin::SizeControls(bool create)
{
    const ControlPlaces p = FindControlPlaces();
    SetCtlFontSansSerif8(mWin);
    if (create && p.FilterLeft >= 0) {
        const RCT rct{kFilterTop, short(p.FilterLeft), kFilterBottom, short(p.FilterRight)};
        xvt_ctl_create(WC_EDIT, &rct, "", mWin, 0, TOOL_FILTER_CTL);
    }
    if (p.SimX >= 0) {
        CreateQelaTimeCtl(mWin, create ? 1 : 0, kSimControlsY, p.SimX, 0);
        UpdateQelaTimeCtls(mWin);
    }
    if (create)
        EnableToolFilter(mWin);
    const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    xvt_vobj_set_attr(task, ATTR_WIN_STYLE_HOOK, 0);
}

long CToolWin::EventHandler(EVENT* ev, WINDOW win)
{
    mWin = win;
    if (ev->type != E_CHAR)
        CKyxChildWin::EventHandler(ev, win);
    if (ev->type == E_CHAR && ev->v.chr.ch == K_ENTER) {
        const WINDOW filter = xvt_win_get_ctl(win, TOOL_FILTER_CTL);
        if (filter == NULL_WIN || xvt_scr_get_focus_vobj() != filter) {
            Activate();
            return 0;
        }
    }
    if (ev->type == E_CREATE || ev->type == E_SIZE)
        SizeControls(ev->type == E_CREATE);
    (void)QelaTimeCtlEvent(ev, win);
    if (ev->type == E_CHAR)
        return CKyxChildWin::EventHandler(ev, win);
    return 0;
}
