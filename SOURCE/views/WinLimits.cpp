// Keeping child windows inside the task window's area for them.
#include "SOURCE/views/WinLimits.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/OpenNetDlg.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>

namespace {

WINDOW TaskWin()
{
    return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
}

// The outer rectangle of the first open window of the type, or null.
bool OpenWinRect(int type, RCT* rct)
{
    for (int i = 0; i < gSubWinMgr.WinCount(); ++i) {
        const CKyxChildWin* w = gSubWinMgr.At(i);
        if (w->WinType() == type && w->IsOpen() && !w->mHidden) {
            xvt_vobj_get_outer_rect(w->mWin, rct);
            return true;
        }
    }
    return false;
}

} // namespace

void GetMaxChildWinRect(RCT* rct, int flags)
{
    RCT area{};
    xvt_vobj_get_client_rect(TaskWin(), &area);
    const auto caption = int32_t(xvt_vobj_get_attr(NULL_WIN, ATTR_TITLE_HEIGHT));
    const auto frame = int32_t(xvt_vobj_get_attr(NULL_WIN, ATTR_FRAME_WIDTH));
    RCT bar{};
    if (OpenWinRect(TOOLWIN, &bar))
        area.top = bar.bottom;
    area.top += caption + frame;
    area.bottom -= frame;
    if (flags & 4)
        area.bottom -= int32_t(xvt_vobj_get_attr(NULL_WIN, ATTR_CTL_HSCROLL_HEIGHT));
    if (OpenWinRect(MESSWIN, &bar))
        area.bottom -= bar.bottom - bar.top;
    *rct = area;
}

int LimitToMaxChildWinRect(RCT* rct, int flags)
{
    RCT area{};
    GetMaxChildWinRect(&area, flags);
    // A task window too small for any child (not laid out yet) limits none.
    if (area.bottom <= area.top)
        return 0;
    int32_t dy = 0;
    if (rct->top < area.top)
        dy = area.top - rct->top;
    else if (rct->bottom > area.bottom)
        dy = -std::min(rct->bottom - area.bottom, rct->top - area.top);
    if (dy == 0)
        return 0;
    TraceMsg(0, "LimitToMaxChildWinRect\n");
    TraceMsg(0, "rct : left = %d, top = %d, right = %d, bottom = %d\n", rct->left, rct->top, rct->right, rct->bottom);
    TraceMsg(0, "rctb: left = %d, top = %d, right = %d, bottom = %d\n", area.left, area.top, area.right, area.bottom);
    rct->top += dy;
    rct->bottom += dy;
    return 1;
}

void LimitChildWin(WINDOW win)
{
    const CKyxChildWin* child = gSubWinMgr.FindWin(win);
    if (child == nullptr || IsTopLevelType(child->WinType()))
        return;
    // Docked windows take their places from the docked layout, which may
    // put a window without caption right below the tool bar.
    if (gOptn.DockWindows && IsDockedType(child->WinType()))
        return;
    RCT outer{};
    xvt_vobj_get_outer_rect(win, &outer);
    RCT client = WinClientFromOuter(win, outer);
    if (LimitToMaxChildWinRect(&client, int(kit::GetWindowFlags(win))) == 1)
        xvt_vobj_move(win, &client);
}

int FindModalDialog(WINDOW* found)
{
    const WINDOW dialog = kit::ShownModalDialog();
    if (found)
        *found = dialog;
    return IsNetDlgOpen() != 0 || dialog != NULL_WIN ? 1 : 0;
}

int IsModalDialogOpen()
{
    return FindModalDialog();
}
