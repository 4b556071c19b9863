// The overview map: slider positions and scales, the slider's movements
// through the native hook into a zoom, the end of a drag, the map's
// geometry and marked view, its picture cache, a drag on the map that
// zooms there, and the size of a large network.
#include "SOURCE/views/MapWin.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/netmodel/ImageLoadThread.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/MapWinPict.h"
#include "SOURCE/views/WinMetrics.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DrawPict.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Slider.h"
#include "platform/kit/Window.h"
#include "tests/views/ZoomFixture.h"

#include <cmath>
#include <string>

namespace {

// Slider position k stands for 1:(250 * 1.1^k); in single precision the
// tenth step is about 1:648.
TEST(MapSliderScale, PositionsAndScalesRoundTrip)
{
    EXPECT_FLOAT_EQ(250.0f, ScaleOfSliderPos(0));
    EXPECT_NEAR(250.0 * std::pow(1.1, 10), ScaleOfSliderPos(10), 1e-3);
    EXPECT_EQ(648, int(ScaleOfSliderPos(10)));
    const struct {
        double denominator;
        int pos;
    } cases[] = {{0, 0}, {-5, 0}, {250, 0}, {250.5, 1}, {275, 1}, {276, 2}, {648, 10}, {649, 11}, {7400, 36}};
    for (const auto& c : cases)
        EXPECT_EQ(c.pos, SliderPosOfScale(c.denominator)) << c.denominator;
    for (int k = 0; k <= MAP_SLIDER_MAX; ++k)
        ASSERT_EQ(k, SliderPosOfScale(ScaleOfSliderPos(k))) << k;
    EXPECT_EQ(0, SliderPosOfScale(std::nan(""))) << "no scale: the first position";
}

// A headless kit with the map window over the small open network of the
// zoom tests; the native hook routes the slider's movements.
class MapWin : public zlxtest::ZoomFixture {
protected:
    void SetUp() override
    {
        ZoomFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config));
        OpenTraceFile();
        gTraceLevel = 1;
        mKeptBorder = mNetz->Data()->Border;
        mNetz->Data()->Border.Set(100, 300, 500, 700, GSS);
        RegisterMapWin();
        InstallNativeMsgHook();
        gModes.OutDev = 1;
        kit::ResetPictCounters();
        mMap = dynamic_cast<CMapWin*>(gSubWinMgr.CreateSub(MAPWIN));
        ASSERT_NE(nullptr, mMap);
        mMap->mRect.Set(0, 0, 200, 300, XVT);
        mMap->Place();
        xvt_app_process_pending_events();
    }
    void TearDown() override
    {
        gSubWinMgr.DeleteAll();
        SetSubWinFactory(MAPWIN, nullptr);
        xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
        ResetNativeMsgHookState();
        (void)FreeMapWinPict();
        mNetz->Data()->Border = mKeptBorder;
        gOptnGraf.XtoY = mKeptXtoY;
        xvt_app_destroy();
        ZoomFixture::TearDown();
    }
    static long TaskHandler(WINDOW, EVENT*) { return 0; }

    WINDOW Win() const { return mMap->mWin; }
    int Denominator() const { return ScaleDenominatorOf(gWorldView.Scalx); }
    static int FrameWidth()
    {
        int w = 0;
        GetFrameMetrics(nullptr, &w, nullptr, nullptr, nullptr, nullptr);
        return w;
    }
    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }
    void Paint()
    {
        xvt_dwin_invalidate_rect(Win(), nullptr);
        xvt_app_process_pending_events();
    }
    void Mouse(EVENT_TYPE type, int h, int v, short button = MOUSE_BUTTON_PRIMARY)
    {
        kit::InjectMouse(Win(), type, PNT{short(v), short(h)}, button);
        xvt_app_process_pending_events();
    }

    CMapWin* mMap = nullptr;
    CWRect mKeptBorder{GSS};
};

TEST_F(MapWin, SliderLiesAtTheRightEdgeAndFollowsTheScale)
{
    const WINDOW slider = mMap->Slider();
    ASSERT_NE(NULL_WIN, slider);
    EXPECT_EQ(MAP_SLIDER_ID, kit::ControlIdOf(slider));
    EXPECT_EQ(MAP_SLIDER_PAGE, kit::SliderGetPageSize(slider));
    RCT client{}, bar{};
    xvt_vobj_get_client_rect(Win(), &client);
    xvt_vobj_get_outer_rect(slider, &bar);
    const int w = FrameWidth();
    EXPECT_EQ(client.right - w, bar.left);
    EXPECT_EQ(w + 3, bar.right - bar.left);
    EXPECT_EQ(client.bottom - client.top, bar.bottom - bar.top);
    EXPECT_EQ(SliderPosOfScale(7400), kit::SliderGetPos(slider)) << "1:7400 at the start";
    kit::InjectSize(Win(), 160, 250);
    xvt_app_process_pending_events();
    xvt_vobj_get_client_rect(Win(), &client);
    xvt_vobj_get_outer_rect(slider, &bar);
    EXPECT_EQ(client.right - w, bar.left) << "moved along with the size";
    EXPECT_EQ(client.bottom, bar.bottom);
}

// Each code of the slider moves the view's scale to its slider position,
// counted from the position of the scale it finds; the background
// pictures are held back only for the zoom.
TEST_F(MapWin, SliderCodesZoomToTheirPosition)
{
    const WINDOW slider = mMap->Slider();
    const struct {
        int code;
        int pos;
        int step; // from the position found; with pos: none
    } cases[] = {{kit::SLIDER_LINE_UP, 0, -1},         {kit::SLIDER_LINE_DOWN, 0, 1},
                 {kit::SLIDER_PAGE_DOWN, 0, 10},       {kit::SLIDER_PAGE_UP, 0, -10},
                 {kit::SLIDER_THUMB_POSITION, 20, 0},  {kit::SLIDER_THUMB_TRACK, 3, 0},
                 {kit::SLIDER_END_TRACK, 0, 0}};
    for (const auto& c : cases) {
        const int k = SliderPosOfScale(Denominator());
        const int expected = c.pos ? c.pos : k + c.step;
        ASSERT_EQ(0, kit::SliderAction(slider, c.code, c.pos)) << "consumed by the map: " << c.code;
        EXPECT_NEAR(ScaleOfSliderPos(expected), Denominator(), 1.0) << c.code;
        EXPECT_EQ("1:" + std::to_string(int(ScaleOfSliderPos(expected))), kit::SliderTipText(slider));
        EXPECT_EQ(0, gNoPictureReload) << "set back after the zoom";
        EXPECT_EQ(std::min(expected, MAP_SLIDER_MAX), kit::SliderGetPos(slider)) << "the slider follows";
    }
    EXPECT_TRUE(kit::SliderTipShown(slider));
}

TEST_F(MapWin, ReleasingTheSliderClosesTheTipAndRedraws)
{
    const WINDOW slider = mMap->Slider();
    ASSERT_EQ(0, kit::SliderAction(slider, kit::SLIDER_LINE_DOWN));
    ASSERT_TRUE(kit::SliderTipShown(slider));
    TakeDrawRecord();
    ASSERT_TRUE(kit::SliderRelease(slider));
    EXPECT_FALSE(kit::SliderTipShown(slider));
    EXPECT_TRUE(Recorded(TakeDrawRecord(), "InvalidateGrafWin"));
}

TEST_F(MapWin, WithoutANetworkTheSliderChangesNothing)
{
    mNetz->mIsOpen = 0;
    const CViewTransform before = gWorldView;
    EXPECT_EQ(0, MapSliderScroll(kit::SLIDER_PAGE_DOWN, 0));
    ExpectSameView(gWorldView, before, 0);
    mNetz->mIsOpen = 1;
}

// The map area is the client area left of the slider less twice the
// margin; a border of 400 by 400 fills it at the smaller factor.
TEST_F(MapWin, GeometryFitsTheBorderIntoTheArea)
{
    gSize.NumCharW = 3;
    Paint();
    RCT c{};
    xvt_vobj_get_client_rect(Win(), &c);
    const int w = FrameWidth();
    const float top = float(gApplWin.GSSyMax);
    EXPECT_FLOAT_EQ(float(c.left + 6), gMapGeom.MapX1);
    EXPECT_FLOAT_EQ(float(c.right - w - 6), gMapGeom.MapX2);
    EXPECT_FLOAT_EQ(top - float(c.bottom - 1) + 6, gMapGeom.MapY1);
    EXPECT_FLOAT_EQ(top - float(c.top) - 6, gMapGeom.MapY2);
    const float fx = (gMapGeom.MapX2 - gMapGeom.MapX1) / 400;
    const float fy = (gMapGeom.MapY2 - gMapGeom.MapY1) / 400;
    EXPECT_FLOAT_EQ(std::min(fx, fy), gMapGeom.MapFx);
    EXPECT_FLOAT_EQ(std::min(fx, fy), gMapGeom.MapFy);
    gOptnGraf.XtoY = 0;
    Paint();
    EXPECT_FLOAT_EQ(fx, gMapGeom.MapFx);
    EXPECT_FLOAT_EQ(fy, gMapGeom.MapFy);
    // A border without width gets factor 1 and is centred.
    mNetz->Data()->Border.Set(300, 300, 300, 700, GSS);
    Paint();
    EXPECT_FLOAT_EQ(1.0f, gMapGeom.MapFx);
    EXPECT_DOUBLE_EQ(300 - (gMapGeom.MapX2 - gMapGeom.MapX1) / 2, gMapGeom.Bx1);
}

// A view far smaller than the map shows as a mark 8 units wide: the
// gradient's white centre lies at its middle, caption-coloured guides run
// along its edges.
TEST_F(MapWin, ATinyViewIsMarkedEightUnitsWide)
{
    ASSERT_EQ(0, ZoomToScale(20));
    Paint();
    // The middle of the view in map units (GSS of the map window).
    const double cx = (gApplWin.UseRect.x1 + gApplWin.UseRect.x2) / 2;
    const double cy = (gApplWin.UseRect.y1 + gApplWin.UseRect.y2) / 2;
    const int mx = int(std::lround((cx - gMapGeom.Bx1) * gMapGeom.MapFx + gMapGeom.MapX1));
    const int my = gApplWin.GSSyMax - int(std::lround((cy - gMapGeom.By1) * gMapGeom.MapFy + gMapGeom.MapY1));
    const COLOR surface = COLOR(GetUIColor(3));
    ASSERT_FALSE(XVT_COLOR_EQUAL(surface, COLOR_WHITE));
    EXPECT_TRUE(XVT_COLOR_EQUAL(COLOR_WHITE, kit::GetPixel(Win(), mx, my)));
    // The marked square reaches three units from its middle, not six.
    int whiteCols = 0;
    for (int x = mx - 8; x <= mx + 8; ++x)
        if (!XVT_COLOR_EQUAL(surface, kit::GetPixel(Win(), x, my)))
            ++whiteCols;
    EXPECT_GE(whiteCols, 8);
    EXPECT_LE(whiteCols, 11) << "the mark and the two dotted guides across it";
}

// The recorded map is replayed while the map's scale (map units per world
// unit) changes less than 5 %: a zoom of the main view leaves it, a network
// grown by 3 % keeps the picture, one grown by 10 % or another node has it
// drawn anew.
TEST_F(MapWin, PictureIsReusedWithinFivePerCent)
{
    Paint();
    EXPECT_NE(std::string::npos, Trace().find("Drawing Map\n"));
    ASSERT_NE(nullptr, gMapPict);
    const long opened = kit::GetPictCounters().Opened;
    ASSERT_EQ(0, ZoomToScale(7400 / 1.5));
    Paint();
    EXPECT_NE(std::string::npos, Trace().find("Map reused\n"));
    EXPECT_EQ(opened, kit::GetPictCounters().Opened) << "a zoom keeps the map's scale";
    CWRect& border = mNetz->Data()->Border;
    const double x1 = border.x1, y1 = border.y1, size = border.xWidth();
    border.Set(x1, y1, x1 + size * 1.03, y1 + size * 1.03, GSS);
    Paint();
    EXPECT_EQ(opened, kit::GetPictCounters().Opened) << "3 % replayed";
    border.Set(x1, y1, x1 + size * 1.10, y1 + size * 1.10, GSS);
    Paint();
    EXPECT_EQ(opened + 1, kit::GetPictCounters().Opened) << "10 % recorded anew";
    AddRect(0, 0, 1, 1);
    Paint();
    EXPECT_EQ(opened + 2, kit::GetPictCounters().Opened) << "another node";
    EXPECT_EQ(1, FreeMapWinPict());
    EXPECT_EQ(nullptr, gMapPict);
    EXPECT_EQ(0, FreeMapWinPict()) << "none held any more";
}

// A rectangle dragged on the map becomes the main view: its height (the
// tighter side) fills the use area and its width lies inside; a press and
// release without movement zooms nowhere.
TEST_F(MapWin, DragOnTheMapZoomsThereAndAClickDoesNot)
{
    Paint();
    const CViewTransform before = gWorldView;
    Mouse(E_MOUSE_DOWN, 40, 60);
    Mouse(E_MOUSE_UP, 40, 60);
    ExpectSameView(gWorldView, before, 0);
    // Map points back into the main view, then into world coordinates.
    const auto worldX = [](int h) { return WorldX((h - gMapGeom.MapX1) / gMapGeom.MapFx + gMapGeom.Bx1); };
    const auto worldY = [](int v) {
        return WorldY((gApplWin.GSSyMax - v - gMapGeom.MapY1) / gMapGeom.MapFy + gMapGeom.By1);
    };
    const double left = worldX(40), right = worldX(100), top = worldY(60), bottom = worldY(120);
    Mouse(E_MOUSE_DOWN, 40, 60);
    Mouse(E_MOUSE_MOVE, 70, 90);
    Mouse(E_MOUSE_MOVE, 100, 120);
    Mouse(E_MOUSE_UP, 100, 120);
    EXPECT_GT(gWorldView.Scalx, before.Scalx) << "zoomed in";
    EXPECT_NEAR(mUse.y1, ViewY(bottom), 1.0) << "the dragged height fills the view";
    EXPECT_NEAR(mUse.y2, ViewY(top), 1.0);
    EXPECT_GE(ViewX(left), mUse.x1 - 1.0) << "the dragged width lies inside";
    EXPECT_LE(ViewX(right), mUse.x2 + 1.0);
}

TEST_F(MapWin, RightButtonCancelsThePress)
{
    const CViewTransform before = gWorldView;
    Mouse(E_MOUSE_DOWN, 40, 60, MOUSE_BUTTON_SECONDARY);
    EXPECT_EQ(0, mMap->PressedButton()) << "the press is cancelled";
    Mouse(E_MOUSE_MOVE, 100, 120, MOUSE_BUTTON_SECONDARY);
    Mouse(E_MOUSE_UP, 100, 120, MOUSE_BUTTON_SECONDARY);
    ExpectSameView(gWorldView, before, 0);
}

// More than 5000 nodes make a large network: the map then shows nodes
// only, and the picture is dropped for the size it was asked for.
TEST_F(MapWin, FiveThousandNodesAreSmallFiveThousandAndOneLarge)
{
    AddObjs(zlxtest::kNoTable, 5000 - Mngr(zlxtest::kNoTable).Count());
    EXPECT_FALSE(IsLargeNetwork());
    Paint();
    ASSERT_NE(nullptr, gMapPict);
    FreeMapPictIfSize(1);
    EXPECT_NE(nullptr, gMapPict) << "kind 1 frees only for a large network";
    AddObjs(zlxtest::kNoTable, 1);
    EXPECT_TRUE(IsLargeNetwork());
    FreeMapPictIfSize(2);
    EXPECT_NE(nullptr, gMapPict) << "kind 2 frees only for a small network";
    FreeMapPictIfSize(1);
    EXPECT_EQ(nullptr, gMapPict);
}

TEST_F(MapWin, InvalidatingWhilePrintingIsRefused)
{
    gModes.OutDev = HcDev;
    InvalidateMapWin();
    gModes.OutDev = 1;
    EXPECT_NE(std::string::npos, Trace().find("gModes.OutDev != HcDev"));
}

} // namespace
