// The overview map window: its slider beside the map, the paint, the
// mouse (drag to zoom, the context menu, the views dialog) and the
// commands of the saved views.
#include "SOURCE/views/MapWin.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/KyxViewMenu.h"
#include "SOURCE/draw/RubberRect.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/MapWinPict.h"
#include "SOURCE/views/WinMetrics.h"
#include "SOURCE/views/Zoom.h"
#include "SOURCE/views/WindowMenu.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Slider.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <memory>

namespace {

constexpr int kMapCursor = 12;
constexpr int kMapFlags = 3;
constexpr int kRubberColour = 2;
constexpr int kSurfaceColour = 3;
// The panel commands of the context menu, and the list of saved views.
constexpr int kViewListCommand = 20009;

// The slider strip at the right edge: as wide as the frame plus three.
RCT SliderRect(WINDOW win)
{
    RCT c{};
    xvt_vobj_get_client_rect(win, &c);
    int frameW = 0;
    GetFrameMetrics(nullptr, &frameW, nullptr, nullptr, nullptr, nullptr);
    const int left = c.right - frameW;
    return RCT{c.top, short(left), c.bottom, short(left + frameW + 3)};
}

void ShowContextMenu(WINDOW win, EVENT* ev)
{
    MENU_ITEM* items = nullptr;
    (void)AddKyxViewMenuItems(items); // no views: the menu starts with the separator
    (void)PopupMenuAddItem(items, nullptr);
    for (int command : PANEL_WINDOW_COMMANDS)
        (void)PopupMenuAddCommand(items, command); // a missing command is reported there
    (void)PopupMenuAddItem(items, nullptr);
    (void)PopupMenuAddCommand(items, kViewListCommand);
    PopupMenuAtMouse(win, ev, items);
}

} // namespace

CMapWin::CMapWin() : CKyxChildWin(0, W_DOC, kMapFlags, kMapCursor) {}

CMapWin::~CMapWin()
{
    if (gMapPict) {
        xvt_pict_unlock(gMapPict);
        xvt_pict_destroy(gMapPict);
        gMapPict = nullptr;
    }
}

void CMapWin::PlaceSlider(WINDOW win, bool create)
{
    RCT r = SliderRect(win);
    if (!create) {
        if (mSlider != NULL_WIN && xvt_vobj_is_valid(mSlider))
            xvt_vobj_move(mSlider, &r);
        return;
    }
    mSlider = xvt_ctl_create(WC_SLIDER, &r, "", win, 0, MAP_SLIDER_ID);
    if (mSlider == NULL_WIN) {
        AssertFailed("mSlider", __FILE__, __LINE__);
        return;
    }
    kit::SliderSetRange(mSlider, 0, MAP_SLIDER_MAX);
    kit::SliderSetPageSize(mSlider, MAP_SLIDER_PAGE);
    SetMapSliderNotify(mSlider);
    UpdateMapSlider();
}

long CMapWin::EventHandler(EVENT* ev, WINDOW win)
{
    if (ev->type == E_CREATE || ev->type == E_SIZE) {
        mWin = win;
        PlaceSlider(win, ev->type == E_CREATE);
    } else if (ev->type == E_COMMAND) {
        if (RunViewMenuCommand(ev->v.cmd.tag))
            return 0;
    }
    return CKyxChildWin::EventHandler(ev, win);
}

void CMapWin::Paint(EVENT*)
{
    if (!gApplState.ReadingPictures && !gApplState.ReadingNetz && IsNetworkOpen())
        DrawMap(mWin, 0);
    else
        xvt_dwin_clear(mWin, COLOR(GetUIColor(kSurfaceColour)));
}

int CMapWin::UpdateWin()
{
    UpdateMapSlider();
    return 0;
}

int CMapWin::MouseDown(const CWorldPoint&, EVENT* ev)
{
    mMoved = 0;
    if (PressedButton() != MOUSE_BUTTON_SECONDARY + 1)
        return 0;
    mButton = 0;
    xvt_win_release_pointer();
    ShowContextMenu(mWin, ev);
    return -1;
}

int CMapWin::MouseMove(const CWorldPoint& pnt, EVENT*)
{
    if (!PressedButton())
        return 0;
    DrawRubberRect(mWin, mDownPnt.IntX(), mDownPnt.IntY(), pnt.IntX(), pnt.IntY(), kRubberColour);
    mMoved = 1;
    return 0;
}

int CMapWin::MouseUp(const CWorldPoint& pnt, EVENT*)
{
    const MapGeometry& g = gMapGeom;
    if (!mMoved || g.MapFx == 0 || g.MapFy == 0)
        return 0;
    mMoved = 0;
    const auto viewX = [&](int x) { return float((x - g.MapX1) / g.MapFx + g.Bx1); };
    const auto viewY = [&](int y) { return float((y - g.MapY1) / g.MapFy + g.By1); };
    return ZoomToWorldCoords(viewX(mDownPnt.IntX()), viewY(mDownPnt.IntY()), viewX(pnt.IntX()), viewY(pnt.IntY()),
                             0);
}

int CMapWin::MouseDouble(const CWorldPoint&, EVENT*)
{
    OpenKyxViewList();
    return 0;
}

void InvalidateMapWin()
{
    if (gModes.OutDev == HcDev) {
        AssertFailed("gModes.OutDev != HcDev", __FILE__, __LINE__);
        return;
    }
    if (CKyxChildWin* map = gSubWinMgr.GetSub(MAPWIN))
        map->Invalidate();
}

void RegisterMapWin()
{
    SetSubWinFactory(MAPWIN, [](int) { return std::make_unique<CMapWin>(); });
}
