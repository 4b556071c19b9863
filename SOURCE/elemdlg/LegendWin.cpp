// The legend window: painting the legend of the active styles, paging it
// with the scroll bar, the right-button menu and the edit dialog of a
// style on a double click; and the legend text metrics.
#include "SOURCE/elemdlg/LegendWin.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/conflists/StyleDlog.h"
#include "SOURCE/elemdlg/KnoSymbolSizes.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/CtlLayout.h"
#include "SOURCE/views/WinPlace.h"
#include "SOURCE/views/WindowMenu.h"
#include "platform/kit/Draw.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kStylePopup = 8;
constexpr int kLegendCommands[] = {20225, 20004};
// The edit item of the style under the mouse: text 2528 with its name.
constexpr int kEditItemText = 2528;
constexpr int kEditItemTag = 20526;
// The interface grey of the background and the row of the empty pen.
constexpr int kBackgroundUIColor = 3;
constexpr int kEmptyPenRow = 9;
// The title names the window in the window list.
constexpr int kTitleText = 1832;

// The window y of an event counted from the window's top.
int TopY(const EVENT* ev)
{
    return ev ? ev->v.mouse.where.v : 0;
}

bool NetworkShown()
{
    return IsNetworkOpen() && !gApplState.ReadingNetz;
}

} // namespace

CLegendWin::CLegendWin() : CKyxChildWin(kTitleText, W_DOC, WSF_VSCROLL, 0) {}

int CLegendWin::StyleAt(int y) const
{
    if (!NetworkShown() || mWin == NULL_WIN)
        return -1;
    return gStyleMngr.DrawStyleLegend(mWin, 0, 1, 0, &y);
}

int CLegendWin::MouseDown(const CWorldPoint&, EVENT* ev)
{
    if (PressedButton() != MOUSE_BUTTON_SECONDARY + 1)
        return 0;
    mButton = 0;
    xvt_win_release_pointer();
    MENU_ITEM* items = nullptr;
    if (MenuItemDef* styles = gMenuPopups[kStylePopup].Items)
        (void)PopupMenuAddTable(items, styles);
    (void)PopupMenuAddItem(items, nullptr);
    for (int command : kLegendCommands)
        (void)PopupMenuAddCommand(items, command);
    (void)PopupMenuAddItem(items, nullptr);
    for (int command : PANEL_WINDOW_COMMANDS)
        (void)PopupMenuAddCommand(items, command);
    const int hit = StyleAt(TopY(ev));
    if (hit >= 0) {
        char title[256];
        std::snprintf(title, sizeof title, GetStr1(kEditItemText), gStyleMngr.Name(hit));
        (void)PopupMenuAddItem(items, nullptr);
        MenuItemDef edit{};
        edit.Title = title;
        edit.Id = kEditItemTag;
        (void)PopupMenuAddItem(items, &edit);
    }
    PopupMenuAtMouse(mWin, ev, items);
    return -1;
}

int CLegendWin::MouseDouble(const CWorldPoint&, EVENT* ev)
{
    const int hit = StyleAt(TopY(ev));
    if (hit < 0)
        return 0;
    SetDlgPosFromEvent(mWin, ev);
    (void)EditStyle(gStyleMngr.Style(hit));
    SetDlgPosFromEvent(NULL_WIN, nullptr);
    return 0;
}

long CLegendWin::EventHandler(EVENT* ev, WINDOW win)
{
    const long rc = CKyxChildWin::EventHandler(ev, win);
    switch (ev->type) {
    case E_VSCROLL:
        switch (ev->v.scroll.what) {
        case SC_LINE_UP: mFirstStyle = gStyleMngr.StepCurStyle(0, 1); break;
        case SC_LINE_DOWN: mFirstStyle = gStyleMngr.StepCurStyle(0, 0); break;
        case SC_PAGE_UP: mFirstStyle = gStyleMngr.StepCurStyle(1, 1); break;
        case SC_PAGE_DOWN: mFirstStyle = gStyleMngr.StepCurStyle(1, 0); break;
        default: return 0; // the thumb is not followed
        }
        (void)UpdateWin();
        break;
    case E_CREATE:
    case E_SIZE:
    case E_MOUSE_UP: UpdateScrollBar(*this); break;
    default: break;
    }
    return rc;
}

void CLegendWin::Paint(EVENT*)
{
    if (mWin == NULL_WIN)
        return;
    xvt_dwin_clear(mWin, COLOR(GetUIColor(kBackgroundUIColor)));
    SetLegendMetrics(mWin);
    if (NetworkShown()) {
        (void)gStyleMngr.DrawStyleLegend(mWin, 0, 1, 0, nullptr);
        return;
    }
    SetWinBrush(mWin, COLOR(GetRowColor(kEmptyPenRow)), PAT_HOLLOW);
    SetWinPen(mWin, COLOR(GetRowColor(kEmptyPenRow)), 1, P_SOLID);
}

int CLegendWin::UpdateWin()
{
    UpdateScrollBar(*this);
    Invalidate();
    return 0;
}

void UpdateScrollBar(CLegendWin& win)
{
    if (win.mWin == NULL_WIN || !NetworkShown())
        return;
    RCT client{};
    xvt_vobj_get_client_rect(win.mWin, &client);
    // The y below the last block: negative when the legend is taller.
    const int below = gStyleMngr.DrawStyleLegend(win.mWin, 0, 1, 1, nullptr);
    if (below < 0) {
        const int shown = std::max(1, gStyleMngr.LegendCount());
        xvt_sbar_set_range(win.mWin, VSCROLL, 0, shown - 1);
        xvt_sbar_set_pos(win.mWin, VSCROLL, gStyleMngr.CurLegendPos());
    } else {
        gStyleMngr.ResetCurStyle();
    }
}

void SetLegendMetrics(WINDOW win)
{
    if (win == NULL_WIN)
        return;
    SetStndXvtFont(win);
    MeasureGrafWinFont(win);
}

void RegisterLegendWin()
{
    SetSubWinFactory(LEGENDWIN, [](int) { return std::make_unique<CLegendWin>(); });
}
