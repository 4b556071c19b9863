// The main graphic window's events: the repaint (the network, or the start
// picture without one), mouse events to the current interaction mode, the
// scroll bars and the scroll controls.
#include "SOURCE/shell/TaskWinEvents.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/edit/InputMenus.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/UndoStep.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/StartPicture.h"
#include "SOURCE/views/ViewCommands.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"

#include <string>

namespace {

constexpr COLOR kWhite = COLOR_WHITE;
constexpr int kTxtUndoStandardMode = 3339;
constexpr int kTxtUndoOtherMode = 3338;
constexpr int kCtlHScroll = 1001;
constexpr int kCtlVScroll = 1002;

COLOR ClearColor()
{
    if (gModes.OptnPreview)
        return kWhite;
    const int index = gColors.PictBg;
    return index >= 0 && index < int(xColorMap.size()) ? COLOR(xColorMap[size_t(index)]) : kWhite;
}

void OnUpdate(WINDOW win)
{
    if (gApplState.NetBusy || win != gApplWin.GrafWin) {
        xvt_dwin_clear(win, ClearColor());
        return;
    }
    if (IsNetworkOpen() && !gApplState.ReadingNetz && !gApplState.ReadingNetzFile) {
        CHandleLock lock;
        CalcViewTransform();
        (void)PaintGrafWin(0); // a paint that cannot be done has said so
        return;
    }
    xvt_dwin_clear(win, ClearColor());
    ShowStartPicture();
}

void OnMouse(WINDOW win, EVENT* ev)
{
    if (!gApplState.InitFinished || gApplState.NetBusy || !IsNetworkOpen())
        return;
    gDigiInput = 0;
    if (!CurModeTakesAllButtons() && ev->v.mouse.button != 0)
        return;
    if (ev->type == E_MOUSE_DOWN)
        EndAllEdiCellEdits(0, 0);
    if (ev->type == E_MOUSE_DOWN || ev->type == E_MOUSE_DBL) {
        const std::string title = CurOpModeName();
        BeginUndoStepTitle(!title.empty() ? title.c_str()
                                          : GetStr1(gModes.CurOpMode == d_None ? kTxtUndoStandardMode
                                                                               : kTxtUndoOtherMode));
    }
    CurModeMouseHandler(win, ev);
    if (ev->type == E_MOUSE_UP || ev->type == E_MOUSE_DBL)
        EndUndoStep(1); // rebuilds the menus when the step recorded changes
}

} // namespace

long GrafWinEvents(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_UPDATE:
        OnUpdate(win);
        break;
    case E_MOUSE_MOVE:
    case E_MOUSE_DBL:
        if (!IsApplBusy())
            OnMouse(win, ev);
        break;
    case E_MOUSE_DOWN:
    case E_MOUSE_UP:
        OnMouse(win, ev);
        break;
    case E_VSCROLL:
    case E_HSCROLL:
        if (IsLButtonDown()) {
            if (ev->type == E_VSCROLL)
                OnVScroll(ev->v.scroll.what, ev->v.scroll.pos, gModes.OptnPreview);
            else
                OnHScroll(ev->v.scroll.what, ev->v.scroll.pos, gModes.OptnPreview);
        }
        ClearDirNotReachableWarned();
        break;
    case E_CONTROL:
        if (ev->v.ctl.id == kCtlHScroll)
            OnHScroll(ev->v.ctl.ci.v.scroll.what, ev->v.ctl.ci.v.scroll.pos, 0);
        else if (ev->v.ctl.id == kCtlVScroll)
            OnVScroll(ev->v.ctl.ci.v.scroll.what, ev->v.ctl.ci.v.scroll.pos, 0);
        break;
    default:
        break;
    }
    return 0;
}
