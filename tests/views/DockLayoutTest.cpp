// The docked layout: default places of the window types, the arrangement
// after a window was sized or closed, the editor stack, and the limits
// while an edge is dragged.
#include "tests/views/WinFixture.h"

#include "SOURCE/shell/InputHelpers.h"
#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/DockLayout.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Inject.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/VobjPoints.h"

#include <gtest/gtest.h>

using namespace zlxtest;

namespace {

class DockLayoutTest : public WinFixture {
protected:
    void SetUp() override
    {
        WinFixture::SetUp();
        gOptn.DockWindows = 1;
        xvt_vobj_get_client_rect(Task(), &mClient);
    }
    static CKyxChildWin* Make(int type)
    {
        CKyxChildWin* w = gSubWinMgr.CreateSub(type);
        EXPECT_NE(nullptr, w) << type;
        return w;
    }
    static void Resize(CKyxChildWin* w, RCT r)
    {
        w->SetKitRect(r);
        ArrangeAround(w);
    }
    // The panel width: twice the text "8888888.88" on the graphic window.
    static int PanelWidth(CKyxChildWin* graf)
    {
        return 2 * xvt_dwin_get_text_width(graf->mWin, "8888888.88", -1);
    }
    RCT mClient{};
};

TEST_F(DockLayoutTest, DefaultRectanglesOfTheTypes)
{
    gOptn.ToolWin = 1;
    CKyxChildWin* graf = Make(GRAFSUBWIN);
    CKyxChildWin* tool = Make(TOOLWIN);
    CKyxChildWin* map = Make(MAPWIN);
    gSubWinMgr.ArrangeAll(1, 1, nullptr, 0);
    const int W = PanelWidth(graf);
    ASSERT_GT(W, 0);
    const RCT t = tool->KitRect();
    EXPECT_EQ(0, t.top);
    EXPECT_EQ(0, t.left);
    EXPECT_EQ(24, t.bottom);
    EXPECT_EQ(mClient.right, t.right);
    const RCT m = map->KitRect();
    EXPECT_EQ(mClient.right, m.right);
    EXPECT_EQ(mClient.right - W, m.left);
    EXPECT_EQ(mClient.top + 24, m.top) << "below the tool bar";
    EXPECT_EQ(m.top + W, m.bottom);
    const RCT g = graf->KitRect();
    EXPECT_EQ(mClient.top + 24 - 1, g.top);
    EXPECT_EQ(mClient.right - W + 1, g.right);
    EXPECT_EQ(mClient.left - 1, g.left);
}

TEST_F(DockLayoutTest, WithoutTheStatusBarWindowsReachTheClientBottom)
{
    for (int messBar : {0, 1}) {
        gOptn.MessBar = messBar;
        CKyxChildWin* graf = Make(GRAFSUBWIN);
        CKyxChildWin* editor = Make(EDIWIN);
        gSubWinMgr.ArrangeAll(1, 1, nullptr, 0);
        const LayoutMetrics lm = ComputeLayoutMetrics(nullptr, 0);
        const int bottom = messBar ? mClient.bottom - lm.StatusBarHeight : mClient.bottom;
        EXPECT_EQ(bottom, lm.MainBottom);
        EXPECT_EQ(bottom, editor->KitRect().bottom) << messBar;
        EXPECT_EQ(editor->KitRect().top + 1, graf->KitRect().bottom) << "the graphic window ends at the editors";
        EXPECT_GE(editor->KitRect().bottom - editor->KitRect().top, 100);
        gSubWinMgr.DeleteAll();
    }
}

TEST_F(DockLayoutTest, ALegendDraggedTallerPushesTheMapUpToAHundredPixels)
{
    CKyxChildWin* graf = Make(GRAFSUBWIN);
    CKyxChildWin* map = Make(MAPWIN);
    CKyxChildWin* legend = Make(LEGENDWIN);
    gSubWinMgr.ArrangeAll(1, 1, nullptr, 0);
    ASSERT_EQ(map->KitRect().bottom, legend->KitRect().top) << "the legend starts below the map";
    const int mapTop = map->KitRect().top;
    RCT r = legend->KitRect();
    r.top = mapTop + 150;
    Resize(legend, r);
    EXPECT_EQ(mapTop + 150, map->KitRect().bottom);
    EXPECT_EQ(mapTop + 150, legend->KitRect().top);
    r.top = mapTop + 20;
    Resize(legend, r);
    EXPECT_EQ(mapTop + 100, map->KitRect().bottom) << "the map keeps 100 pixels";
    EXPECT_EQ(mapTop + 100, legend->KitRect().top);
    EXPECT_EQ(legend->KitRect().left + 1, graf->KitRect().right);
}

TEST_F(DockLayoutTest, ClosingPanelsMovesTheLegendUpAndWidensTheGraphicWindow)
{
    CKyxChildWin* graf = Make(GRAFSUBWIN);
    CKyxChildWin* map = Make(MAPWIN);
    CKyxChildWin* layer = Make(LAYERWIN);
    CKyxChildWin* legend = Make(LEGENDWIN);
    gSubWinMgr.ArrangeAll(1, 1, nullptr, 0);
    EXPECT_EQ(layer->KitRect().bottom, legend->KitRect().top);
    EXPECT_EQ(map->KitRect().bottom, layer->KitRect().top);
    gSubWinMgr.CloseSubByWin(layer, 0);
    EXPECT_EQ(map->KitRect().bottom, legend->KitRect().top) << "the legend moves up to the map";
    gSubWinMgr.CloseSubByWin(map, 0);
    EXPECT_LT(graf->KitRect().right, mClient.right);
    gSubWinMgr.CloseSubByWin(legend, 0);
    EXPECT_EQ(mClient.right + 1, graf->KitRect().right) << "no panel left: to the client's right edge";
}

TEST_F(DockLayoutTest, TenEditorsInASmallTaskWindowKeepAHundredPixelsEach)
{
    kit::InjectSize(Task(), 600, 400);
    xvt_app_process_pending_events();
    xvt_vobj_get_client_rect(Task(), &mClient);
    Make(GRAFSUBWIN);
    std::vector<CKyxChildWin*> editors;
    for (int i = 0; i < 10; ++i)
        editors.push_back(Make(EDIWIN));
    gSubWinMgr.ArrangeAll(0, 0, nullptr, 1);
    for (CKyxChildWin* e : editors) {
        const RCT r = e->KitRect();
        EXPECT_GE(r.bottom - r.top, 100);
    }
}

TEST_F(DockLayoutTest, ANewEditorGoesOnTopOfTheStackAndTheGraphicWindowMakesRoom)
{
    CKyxChildWin* graf = Make(GRAFSUBWIN);
    CKyxChildWin* lowest = Make(EDIWIN);
    const int mainBottom = ComputeLayoutMetrics(nullptr, 0).MainBottom;
    EXPECT_EQ(mainBottom, lowest->KitRect().bottom);
    EXPECT_EQ(lowest->KitRect().top + 1, graf->KitRect().bottom) << "opening made the graphic window end at it";
    CKyxChildWin* upper = Make(EDIWIN);
    EXPECT_EQ(lowest->KitRect().top, upper->KitRect().bottom);
    EXPECT_EQ(upper->KitRect().top + 1, graf->KitRect().bottom);

    // The lowest closed: the other one moves down. A new editor takes the
    // closed one's place at the bottom, and still goes on top of the stack.
    gSubWinMgr.CloseSubByWin(lowest, 0);
    ASSERT_EQ(mainBottom, upper->KitRect().bottom);
    CKyxChildWin* added = Make(EDIWIN);
    EXPECT_EQ(mainBottom, upper->KitRect().bottom);
    EXPECT_EQ(upper->KitRect().top, added->KitRect().bottom);
    EXPECT_GE(added->KitRect().bottom - added->KitRect().top, 100);
    EXPECT_EQ(added->KitRect().top + 1, graf->KitRect().bottom);
    EXPECT_EQ(1, CTypedWin::sDeleted) << "the closed one made way";
}

TEST_F(DockLayoutTest, TheGraphicWindowsLastTextFontLeavesTheMetricsAlone)
{
    gOptn.MessBar = 1;
    CKyxChildWin* graf = Make(GRAFSUBWIN);
    Make(MAPWIN);
    const LayoutMetrics before = ComputeLayoutMetrics(nullptr, 0);
    ASSERT_GT(before.StatusBarHeight, 5);
    // The network's labels leave a small font in the drawing context.
    xvt_dwin_set_font_size(graf->mWin, 3);
    const LayoutMetrics after = ComputeLayoutMetrics(nullptr, 0);
    EXPECT_EQ(before.StatusBarHeight, after.StatusBarHeight);
    EXPECT_EQ(before.MainBottom, after.MainBottom);
    EXPECT_EQ(before.PanelWidth, after.PanelWidth);
    EXPECT_EQ(3, xvt_dwin_get_font_size(graf->mWin)) << "the drawing context keeps its font";
}

TEST_F(DockLayoutTest, LayoutBitTwoSplitsAtTheMiddleForANarrowGraphicWindow)
{
    gSubWinMgr.mLayoutFlags = 2;
    CKyxChildWin* graf = Make(GRAFSUBWIN);
    CKyxChildWin* editor = Make(EDIWIN);
    RCT g = graf->KitRect();
    g.left = 50;
    graf->SetKitRect(g);
    const LayoutMetrics lm = ComputeLayoutMetrics(editor, 0);
    EXPECT_EQ(mClient.right / 2, lm.MainLeft);
    editor->SetDefaultRect(0);
    EXPECT_EQ(mClient.right / 2, editor->KitRect().right);
    EXPECT_EQ(lm.MainTop + 1, editor->KitRect().top) << "the only editor takes the full height";
    graf->SetDefaultRect(0);
    EXPECT_EQ(mClient.right / 2 - 1, graf->KitRect().left);
}

TEST_F(DockLayoutTest, SizingKeepsTheFixedEdgesAndTheMinima)
{
    CKyxChildWin* graf = Make(GRAFSUBWIN);
    CKyxChildWin* map = Make(MAPWIN);
    gSubWinMgr.ArrangeAll(1, 1, nullptr, 0);
    const RCT m = map->KitRect();
    // The map dragged at its bottom-left corner: top and right stay, and it
    // keeps 100 pixels in both directions.
    RCT r{m.top - 30, m.right - 20, m.top + 10, m.right + 40};
    LimitDockedRect(*map, 7, r);
    EXPECT_EQ(m.top, r.top);
    EXPECT_EQ(m.right, r.right);
    EXPECT_EQ(m.top + 100, r.bottom);
    EXPECT_EQ(m.right - 100, r.left);
    // The graphic window's left edge stays at the client's left.
    RCT gr = graf->KitRect();
    gr.left += 80;
    LimitDockedRect(*graf, kit::EDGE_LEFT, gr);
    EXPECT_EQ(mClient.left - 1, gr.left);
    // A free window is not limited.
    CKyxChildWin* text = Make(TEXTWIN);
    RCT screen{0, 0, 10, 10};
    EXPECT_EQ(0, LimitSizing(text, kit::EDGE_LEFT, &screen));
}

TEST_F(DockLayoutTest, ADockedWindowDraggedAwayReturnsToItsPlace)
{
    Make(GRAFSUBWIN);
    CKyxChildWin* map = Make(MAPWIN);
    gSubWinMgr.ArrangeAll(1, 1, nullptr, 0);
    const RCT m = map->KitRect();
    PNT corner{m.top, m.left};
    xvt_vobj_translate_points(Task(), Screen(), &corner, 1);
    RCT proposed{corner.v + 200, corner.h - 300, corner.v + 400, corner.h - 100};
    EXPECT_EQ(1, GetDockedScreenRect(map, &proposed));
    EXPECT_EQ(corner.v, proposed.top);
    EXPECT_EQ(corner.h, proposed.left);
    EXPECT_EQ(m.right - m.left, proposed.right - proposed.left);
    CKyxChildWin* text = Make(TEXTWIN);
    RCT free{1, 2, 3, 4};
    EXPECT_EQ(0, GetDockedScreenRect(text, &free));
    EXPECT_EQ(1, free.top);
}

// The same limits reach the native hook's sizing and moving messages: a
// docked window's rectangle is answered (the message consumed), a free
// window's passes unchanged.
TEST_F(DockLayoutTest, TheHookLimitsSizingAndMovingOfDockedWindows)
{
    InstallNativeMsgHook();
    Make(GRAFSUBWIN);
    CKyxChildWin* map = Make(MAPWIN);
    CKyxChildWin* text = Make(TEXTWIN);
    gSubWinMgr.ArrangeAll(1, 1, nullptr, 0);
    // A free window is cascaded away from the others only, not from itself.
    const RCT t = text->KitRect();
    gSubWinMgr.ArrangeAll(1, 1, nullptr, 0);
    EXPECT_EQ(t.left, text->KitRect().left);
    EXPECT_EQ(t.top, text->KitRect().top);
    const RCT m = map->KitRect();
    PNT corner{m.top, m.left};
    xvt_vobj_translate_points(Task(), Screen(), &corner, 1);
    kit::RawMsg moving;
    moving.kind = kit::RawKind::Moving;
    moving.win = map->mWin;
    moving.rect = {corner.v + 200, corner.h - 300, corner.v + 400, corner.h - 100};
    long result = 0;
    EXPECT_EQ(0, kit::RunNativeHook(moving, &result));
    EXPECT_EQ(1, result);
    EXPECT_EQ(corner.v, moving.rect.top) << "dragged away, it returns to its place";
    EXPECT_EQ(corner.h, moving.rect.left);

    kit::RawMsg sizing;
    sizing.kind = kit::RawKind::Sizing;
    sizing.win = map->mWin;
    sizing.edge = kit::EDGE_BOTTOM;
    sizing.rect = {corner.v, corner.h, corner.v + 20, corner.h + (m.right - m.left)};
    EXPECT_EQ(0, kit::RunNativeHook(sizing, &result));
    EXPECT_EQ(corner.v + 100, sizing.rect.bottom) << "the map keeps 100 pixels";

    for (kit::RawKind kind : {kit::RawKind::Moving, kit::RawKind::Sizing}) {
        kit::RawMsg free;
        free.kind = kind;
        free.win = text->mWin;
        free.edge = kit::EDGE_LEFT;
        free.rect = {1, 2, 3, 4};
        EXPECT_EQ(1, kit::RunNativeHook(free, &result)) << "a free window moves and sizes freely";
        EXPECT_EQ(2, free.rect.left);
    }
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
}

// Alt in a text window goes to the task window, so that it opens the main
// menu; in the graphic window it is the window's own.
TEST_F(DockLayoutTest, AltInATextWindowGoesToTheTaskWindow)
{
    InstallNativeMsgHook();
    CKyxChildWin* graf = Make(GRAFSUBWIN);
    CKyxChildWin* text = Make(TEXTWIN);
    kit::RawMsg alt;
    alt.kind = kit::RawKind::SysKeyDown;
    alt.key = 'F';
    alt.win = text->mWin;
    long result = 0;
    EXPECT_EQ(0, kit::RunNativeHook(alt, &result));
    EXPECT_EQ(0x10000, result);
    alt.win = graf->mWin;
    result = 0;
    EXPECT_EQ(1, kit::RunNativeHook(alt, &result));
    EXPECT_EQ(0, result);
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
    kit::ReleaseAllKeys();
}

// A point of an event of the graphic window that lies over the map belongs
// to the map: the sub window under it, with the point in its coordinates.
TEST_F(DockLayoutTest, TheSubWindowUnderAnEventsPosition)
{
    CKyxChildWin* graf = Make(GRAFSUBWIN);
    CKyxChildWin* map = Make(MAPWIN);
    gSubWinMgr.ArrangeAll(1, 1, nullptr, 0);
    PNT inMap{30, 20};
    xvt_vobj_translate_points(map->mWin, graf->mWin, &inMap, 1);
    EVENT ev = MakeEvent(E_MOUSE_MOVE);
    ev.v.mouse.where = inMap;
    PNT where{};
    EXPECT_EQ(map, SubWinAtEventPos(graf->mWin, &ev, &where));
    EXPECT_EQ(30, where.v);
    EXPECT_EQ(20, where.h);
    EXPECT_EQ(0, IsEventPosInWin(graf->mWin, &ev)) << "the map lies over it there";
    ev.v.mouse.where = {15, 25};
    EXPECT_EQ(graf, SubWinAtEventPos(graf->mWin, &ev, &where));
    EXPECT_EQ(1, IsEventPosInWin(graf->mWin, &ev));
    // A control stands for its window.
    const RCT r{10, 10, 40, 80};
    xvt_ctl_create(WC_PUSHBUTTON, &r, "b", map->mWin, 0, 5);
    PNT onButton{20, 20};
    xvt_vobj_translate_points(map->mWin, graf->mWin, &onButton, 1);
    ev.v.mouse.where = onButton;
    EXPECT_EQ(map, SubWinAtEventPos(graf->mWin, &ev, &where));
    EXPECT_EQ(20, where.v);
}

} // namespace
