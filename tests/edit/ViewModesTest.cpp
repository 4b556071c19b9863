// The zoom, pan and measure modes in a headless graphic window: a click
// without a rectangle keeps the view, the print preview's zoom is kept
// apart, the plan follows a pan unless a progress window is open, and the
// measure mode puts back the pixels under its text.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/GeoNetwork.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/views/HintWindow.h"
#include "SOURCE/views/ViewTransform.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/WinState.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

class ViewModesTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mWorld = gWorldView;
        mPreview = gPreviewView;
        OpenNet('W', {NodeRow("K1", 100, 100), NodeRow("K2", 200, 150)}, {PipeRow("K1", "K2")});
        ASSERT_FALSE(HasFatalFailure());
        Window();
        ASSERT_FALSE(HasFatalFailure());
        gApplWin.GrafWin = gDrawWin;
        gApplWin.GSSyMax = mH;
        SetView();
        mRects = {gApplWin.GrafRect, gApplWin.UseRect};
        gApplWin.GrafRect.Set(0, 0, mW, mH, GSS);
        gApplWin.UseRect.Set(0, 0, mW, mH, GSS);
        Place(1, 100, 100);
        Place(2, 200, 150);
        ASSERT_EQ(0, CreateOpModes());
    }
    void TearDown() override
    {
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false);
        if (gStatusWindow)
            CloseStatusWin(1);
        if (gModes.CurMode)
            SetOpMode(d_None);
        DeleteOpModes();
        gApplWin.GrafWin = NULL_WIN;
        gApplWin.GrafRect = mRects[0];
        gApplWin.UseRect = mRects[1];
        gWorldView = mWorld;
        gPreviewView = mPreview;
        DrawWindowFixture::TearDown();
    }
    // One primary-button event at view position (x, y) into the mode.
    static void Send(EVENT_TYPE type, int x, int y)
    {
        EVENT ev = MakeEvent(type);
        ev.v.mouse.where = PNT{int32_t(gApplWin.GSSyMax - y), int32_t(x)};
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, type != E_MOUSE_UP);
        gModes.CurMode->MouseHandler(NULL_WIN, &ev);
    }
    static void Drag(int x1, int y1, int x2, int y2)
    {
        Send(E_MOUSE_DOWN, x1, y1);
        Send(E_MOUSE_MOVE, (x1 + x2) / 2, (y1 + y2) / 2);
        Send(E_MOUSE_MOVE, x2, y2);
        Send(E_MOUSE_UP, x2, y2);
    }

    CViewTransform mWorld;
    CViewTransform mPreview;
    std::array<CWRect, 2> mRects;
};

TEST_F(ViewModesTest, AZoomClickWithoutMovementKeepsTheViewAndARectangleZooms)
{
    SetOpMode(136);
    ASSERT_EQ(136, gModes.CurOpMode);
    const CWorldPoint before = Kno(2)->mPos;
    Send(E_MOUSE_DOWN, 150, 120);
    Send(E_MOUSE_UP, 150, 120);
    EXPECT_EQ(before.IntX(), Kno(2)->mPos.IntX());
    EXPECT_EQ(before.IntY(), Kno(2)->mPos.IntY());
    // A rectangle around both nodes spreads them apart: the view zoomed in.
    Drag(90, 90, 210, 160);
    const int spread = Kno(2)->mPos.IntX() - Kno(1)->mPos.IntX();
    EXPECT_GT(spread, 100);
    EXPECT_TRUE(gPreviewView.Scalx == mPreview.Scalx) << "the window's zoom is no preview zoom";
}

// Over a geographic network the zoom rectangle's latitudes are moved back
// out of the latitude stretch: a view of 50 to 60 degrees north, a drag
// from 52 to 58 degrees zooms to 52.1152 .. 58.1728.
TEST_F(ViewModesTest, AZoomOverAGeographicNetworkFollowsTheLatitudeStretch)
{
    const CViewArea area = gCurViewArea;
    gOptnGraf.XtoY = 0;
    for (const int geo : {0, 1}) {
        gGeoNetwork = geo;
        gWorldView.Scalx = gWorldView.Scaly = double(mH) / 10000;
        gWorldView.AxisxOff = 0;
        gWorldView.AxisyOff = -50000 * gWorldView.Scaly;
        gWorldView.Cos = 1;
        gWorldView.Sin = 0;
        gCurViewArea = {0, 0, double(mW), double(mH)};
        SetOpMode(136);
        ASSERT_EQ(136, gModes.CurOpMode);
        // The zoom fits the rectangle into the use area it finds (the view
        // lays the window out anew afterwards).
        const CWRect use = gApplWin.UseRect;
        Drag(30, mH / 5, 270, mH * 4 / 5);
        const double pixel = 10000.0 / mH;
        EXPECT_NEAR(DevToWorldY(use.y1), geo ? 52115.2 : 52000, pixel) << geo;
        EXPECT_NEAR(DevToWorldY(use.y2), geo ? 58172.8 : 58000, pixel) << geo;
        SetOpMode(d_None);
    }
    gGeoNetwork = 0;
    gCurViewArea = area;
}

// Inside the print preview, mode 140 keeps the previous view as the
// preview's own zoom, which can be undone.
TEST_F(ViewModesTest, ThePreviewZoomKeepsThePreviousView)
{
    gModes.OptnPreview = 1;
    SetOpMode(140);
    ASSERT_EQ(140, gModes.CurOpMode);
    Drag(90, 90, 210, 160);
    EXPECT_EQ(1, UndoPreviewZoom()) << "a preview zoom to undo";
}

// The plan follows the mouse while panning; with a progress window open
// it stays put and jumps once at the release.
TEST_F(ViewModesTest, PanningShiftsThePlanByTheMouseUnlessAProgressWindowIsOpen)
{
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "progress window" : "free");
        if (held) {
            ASSERT_EQ(0, StatusWinText(-1, 0, "%s", "busy"));
        }
        SetOpMode(135);
        ASSERT_EQ(135, gModes.CurOpMode);
        const CWorldPoint start = Kno(1)->mPos;
        Send(E_MOUSE_DOWN, 50, 50);
        Send(E_MOUSE_MOVE, 70, 60);
        EXPECT_EQ(start.IntX() + (held ? 0 : 20), Kno(1)->mPos.IntX());
        Send(E_MOUSE_MOVE, 100, 80);
        Send(E_MOUSE_UP, 100, 80);
        EXPECT_EQ(start.IntX() + 50, Kno(1)->mPos.IntX());
        EXPECT_EQ(start.IntY() + 30, Kno(1)->mPos.IntY());
        SetOpMode(d_None);
    }
}

// Hovering over an object in the zoom and pan modes asks for its hint, as
// the standard mode does; with the button held the gesture asks nothing.
TEST_F(ViewModesTest, ZoomAndPanModesOfferTheObjectHintWithoutAButton)
{
    const int tips = gOptn.ShowToolTips;
    gOptn.ShowToolTips = 1;
    // The node drawn as a box, which the search hits.
    Kno(1)->SetDisplayClass(2);
    Kno(1)->SetShown(1);
    for (int mode : {136, 135}) {
        SCOPED_TRACE(mode);
        SetOpMode(mode);
        ASSERT_EQ(mode, gModes.CurOpMode);
        CloseHintWindow();
        Send(E_MOUSE_MOVE, 101, 100);
        EXPECT_EQ(static_cast<CKyxDrawObj*>(Kno(1)), gHintInfo.PendingObj.GetObj(1));
        CloseHintWindow();
        gHintInfo.PendingObj = CObjRef();
        Send(E_MOUSE_DOWN, 300, 300);
        Send(E_MOUSE_MOVE, 100, 101);
        EXPECT_EQ(nullptr, gHintInfo.PendingObj.GetObj(1));
        // Back to the press, so that neither zoom nor pan changes the view.
        Send(E_MOUSE_MOVE, 300, 300);
        Send(E_MOUSE_UP, 300, 300);
        SetOpMode(d_None);
    }
    CloseHintWindow();
    gOptn.ShowToolTips = tips;
}

// A new click puts back the pixels under the old distance text before
// the next measurement is drawn.
TEST_F(ViewModesTest, TheMeasureModeRestoresThePixelsUnderItsText)
{
    SetOpMode(161);
    ASSERT_EQ(161, gModes.CurOpMode);
    auto& mode = dynamic_cast<CMeasureMode&>(*gModes.CurMode);
    const std::vector<uint32_t> clean = Pixels();
    Send(E_MOUSE_DOWN, 50, 150);
    Send(E_MOUSE_UP, 50, 150);
    ASSERT_EQ(1, mode.mMeasuring);
    kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false);
    mode.MouseMove(CWorldPoint(250, 150), nullptr);
    EXPECT_EQ(1, mode.mSaved);
    EXPECT_STREQ("m", mode.mMeasureText + std::strlen(mode.mMeasureText) - 1);
    EXPECT_NE(clean, Pixels()) << "line, circle and text are drawn";
    Send(E_MOUSE_DOWN, 60, 60);
    Send(E_MOUSE_UP, 60, 60);
    EXPECT_EQ(0, mode.mSaved);
    EXPECT_EQ(clean, Pixels()) << "the old text's pixels are back";
}

} // namespace
