// Zoom, pan and fit: what a view change does to the world view, checked by
// where world points land on the view.
#include "SOURCE/views/Zoom.h"

#include "SOURCE/edit/LastMousePt.h"
#include "SOURCE/objects/MoveAnchor.h"
#include "tests/views/ZoomFixture.h"

#include "platform/kit/Pointer.h"

#include <climits>

namespace {

using Zoom = zlxtest::ZoomFixture;

TEST_F(Zoom, StepInThenOutRestoresTheViewAndKeepsTheCentre)
{
    const CViewTransform before = gWorldView;
    const double wx = WorldX(CentreX());
    const double wy = WorldY(CentreY());
    ASSERT_EQ(0, ZoomInStep());
    EXPECT_NEAR(gWorldView.Scalx, 0.5 * kZoomStep, 1e-12);
    EXPECT_NEAR(ViewX(wx), CentreX(), 1e-9) << "the centre stays where it is";
    EXPECT_NEAR(ViewY(wy), CentreY(), 1e-9);
    ASSERT_EQ(0, ZoomOutStep());
    ExpectSameView(gWorldView, before, 1e-9);
}

// A zoom that the 1:1 limit cuts to factor 1 leaves the view as it was.
TEST_F(Zoom, StepInAtOneToOneChangesNothing)
{
    gWorldView.Scalx = gWorldView.Scaly = double(gSize.PixPerMm) * 1000; // 1:1 in a metre network
    const CViewTransform before = gWorldView;
    ASSERT_EQ(0, ZoomInStep());
    ExpectSameView(gWorldView, before, 1e-12);
    // Just below the limit the factor is cut to the rest, the centre kept.
    gWorldView.Scalx = gWorldView.Scaly = 3000;
    const double wx = WorldX(CentreX());
    ASSERT_EQ(0, ZoomInStep());
    EXPECT_NEAR(gWorldView.Scalx, double(gSize.PixPerMm) * 1000, 1e-9);
    EXPECT_NEAR(ViewX(wx), CentreX(), 1e-6);
}

TEST_F(Zoom, CursorZoomKeepsThePointUnderTheCursor)
{
    // No kit window: the graphic window's points are the screen's; kit y
    // 724 is GSS y 300.
    kit::SetPointerScreenPos(PNT{1024 - 300, 200});
    const double wx = WorldX(200);
    const double wy = WorldY(300);
    ASSERT_EQ(0, ZoomInAtCursor());
    EXPECT_NEAR(ViewX(wx), 200, 1e-9);
    EXPECT_NEAR(ViewY(wy), 300, 1e-9);
    ASSERT_EQ(0, ZoomOutAtCursor());
    EXPECT_NEAR(gWorldView.Scalx, 0.5, 1e-12);
}

// With equal scales a rectangle twice as wide as high is fitted by its
// width: the whole rectangle stays visible.
TEST_F(Zoom, XtoYFitsAWideRectangleWithTheSmallerFactor)
{
    CWRect r(GSS);
    r.Set(100, 300, 500, 500, GSS);
    const double wx2 = WorldX(500);
    const double wy2 = WorldY(500);
    ASSERT_EQ(0, ZoomToWorldRect(r, 0));
    const double f = mUse.xWidth() / 400.0;
    ASSERT_LT(f, mUse.yWidth() / 200.0);
    EXPECT_NEAR(gWorldView.Scalx, 0.5 * f, 1e-9);
    EXPECT_NEAR(gWorldView.Scaly, 0.5 * f, 1e-9);
    // The rectangle's far corner on the view: inside the use area.
    EXPECT_NEAR(ViewX(wx2), mUse.x2, 1e-6);
    EXPECT_LE(ViewY(wy2), mUse.y2);
    CWRect flat(GSS);
    flat.Set(100, 100, 500, 100, GSS);
    const CViewTransform before = gWorldView;
    EXPECT_EQ(-1, ZoomToWorldRect(flat, ZOOM_PREVIEW));
    ExpectSameView(gWorldView, before, 0);
    EXPECT_EQ(gApplWin.UseRect.x1, mUse.x1) << "nothing changes, not even the use area";
}

// A network with nothing placed is fitted as 1124 by 768 metres.
TEST_F(Zoom, EmptyBorderIsFittedAsTheDefaultArea)
{
    const double b = gWorldView.Scalx;
    const double wx1 = WorldX(100 * b);
    const double wy1 = WorldY(100 * b);
    ASSERT_EQ(0, ZoomToBorder(0));
    const double s = std::min(mUse.xWidth() / 1124, mUse.yWidth() / 768);
    ASSERT_LT(mUse.xWidth() / 1124, mUse.yWidth() / 768);
    EXPECT_NEAR(gWorldView.Scalx, s, 1e-9) << "1124 metres fill the width";
    EXPECT_NEAR(ViewX(wx1), mUse.x1, 1e-6) << "fitted by its width";
    // The fit centres in single precision.
    EXPECT_NEAR(ViewY(wy1), mUse.y1 + (mUse.yWidth() - 768 * s) / 2, 1e-4) << "centred in height";
}

// A border without width fits by its height: FitRect's 1e20 for the width
// gives way to the smaller factor.
TEST_F(Zoom, ZeroWidthBorderFitsByHeight)
{
    AddRect(500, 400, 500, 500);
    ASSERT_EQ(0, ZoomToBorder(0));
    EXPECT_NEAR(gWorldView.Scaly, 0.5 * mUse.yWidth() / 100, 1e-9);
    EXPECT_NEAR(gWorldView.Scalx, gWorldView.Scaly, 1e-12);
}

TEST_F(Zoom, ZoomToScale)
{
    const CViewTransform before = gWorldView;
    EXPECT_EQ(0, ZoomToScale(7400)) << "the current scale: 3700 / 0.5";
    ExpectSameView(gWorldView, before, 0);
    EXPECT_EQ(0, ZoomToScale(0));
    ExpectSameView(gWorldView, before, 0);
    const double wx = WorldX(CentreX());
    ASSERT_EQ(0, ZoomToScale(740));
    EXPECT_NEAR(gWorldView.Scalx, 5, 1e-6) << "the device density is a float";
    EXPECT_NEAR(ViewX(wx), CentreX(), 1e-6) << "the centre stays";
    EXPECT_EQ(740, ScaleDenominatorOf(gWorldView.Scalx));
}

TEST_F(Zoom, PanByKind)
{
    struct Case {
        int kind;
        double dx;
        double dy;
    };
    // Halves and tenths of the use area's integer width and height.
    const int W = int(mUse.xWidth());
    const int H = int(mUse.yWidth());
    for (const Case c : {Case{1, 0, double(H / 2)}, Case{2, 0, double(-H / 2)}, Case{3, double(-W / 2), 0},
                         Case{4, double(W / 2), 0}, Case{5, double(W / 2), 0}, Case{11, 0, double(H / 10)},
                         Case{12, 0, double(-H / 10)}, Case{13, double(-W / 10), 0}, Case{14, double(W / 10), 0}}) {
        const double x = ViewX(0);
        const double y = ViewY(0);
        ASSERT_EQ(0, PanView(c.kind, 0)) << c.kind;
        EXPECT_NEAR(ViewX(0) - x, c.dx, 1e-9) << c.kind;
        EXPECT_NEAR(ViewY(0) - y, c.dy, 1e-9) << c.kind;
    }
    // An unknown kind is an internal error and moves nothing.
    const CViewTransform before = gWorldView;
    PanView(7, 0);
    ExpectSameView(gWorldView, before, 0);
    EXPECT_NE(Trace().find("PanView"), std::string::npos);
}

// In the print preview a step zoom first only takes the preview zoom back.
TEST_F(Zoom, PreviewStepZoomOnlyRemovesThePreviewZoom)
{
    gModes.OptnPreview = 1;
    gPreviewView.Scalx = gPreviewView.Scaly = 2;
    ASSERT_EQ(0, ZoomInStep());
    EXPECT_NEAR(gPreviewView.Scalx, 1, 1e-9);
    EXPECT_NEAR(gPreviewView.Scaly, 1, 1e-9);
    EXPECT_EQ(0, UndoPreviewZoom()) << "nothing left to undo";
}

// Many steps out never leave the int range for the scale denominator, and
// a change that would leave no view is refused.
TEST_F(Zoom, ZoomOutStaysInsideTheIntRange)
{
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(0, ZoomOutStep()) << i;
        const int n = ScaleDenominatorOf(gWorldView.Scalx);
        ASSERT_GT(n, 0) << i;
        ASSERT_LE(n, INT_MAX) << i;
        ASSERT_TRUE(std::isfinite(gWorldView.Scalx) && gWorldView.Scalx > 0) << i;
    }
    EXPECT_EQ(INT_MAX, ScaleDenominatorOf(gWorldView.Scalx));
    EXPECT_EQ(0, ScaleDenominatorOf(0));
    EXPECT_EQ(0, ScaleDenominatorOf(-1));
    const CViewTransform before = gWorldView;
    CViewTransform nothing;
    nothing.Scalx = nothing.Scaly = 0;
    EXPECT_EQ(-1, ReflowWorldView(nothing, 0));
    ExpectSameView(gWorldView, before, 0);
}

// The remembered mouse point and the start of an object move follow the
// view.
TEST_F(Zoom, LastMousePointAndMoveAnchorFollowTheView)
{
    gLastMousePt = {int(CentreX()) + 100, int(CentreY())};
    const double wx = WorldX(gLastMousePt.x);
    const double wy = WorldY(gLastMousePt.y);
    gMoveAnchor.SetDev(CentreX() - 40.5, CentreY() + 30.25);
    const double ax = WorldX(gMoveAnchor.x);
    const double ay = WorldY(gMoveAnchor.y);
    ASSERT_EQ(0, ZoomInStep());
    EXPECT_NEAR(gLastMousePt.x, ViewX(wx), 1.0);
    EXPECT_NEAR(gLastMousePt.y, ViewY(wy), 1.0);
    EXPECT_NEAR(gMoveAnchor.x, ViewX(ax), 1e-9);
    EXPECT_NEAR(gMoveAnchor.y, ViewY(ay), 1e-9);
    ASSERT_EQ(0, PanView(13, 0));
    EXPECT_NEAR(gMoveAnchor.x, ViewX(ax), 1e-9) << "a pan moves it with the network";
}

// A window without area keeps the view; commands without a network say so.
TEST_F(Zoom, NoAreaOrNoNetworkKeepsTheView)
{
    AddRect(0, 0, 100, 100);
    const CViewTransform before = gWorldView;
    gApplWin.UseRect.Set(14, 238, 14, 238, GSS); // a window without area
    EXPECT_EQ(-1, ZoomToBorder(0));
    ExpectSameView(gWorldView, before, 0);
    mNetz->mIsOpen = 0;
    EXPECT_EQ(-1, ZoomInStep());
    EXPECT_NE(Trace().find("ZoomInStep: no network is open"), std::string::npos);
    mNetz->mIsOpen = 1;
}

TEST_F(Zoom, ByKindFitsForPrintAndRestoresAfterIt)
{
    gModes.OptnPreview = 1;
    gApplWin.SheetRect.Set(100, 100, 900, 700, GSS);
    gApplWin.LegendLeft = 700;
    gApplWin.WinRect.Set(0, 0, 1000, 800, GSS);
    const CViewTransform before = gWorldView;
    ZoomByKind(2);
    // The plot rectangle (600 by 600) fills the window rectangle.
    EXPECT_NEAR(gLastFitChange.Scalx, 1000.0 / 600, 1e-9);
    EXPECT_NEAR(gLastFitChange.Scaly, 800.0 / 600, 1e-9);
    ZoomByKind(5);
    ExpectSameView(gWorldView, before, 1e-9);
    ZoomByKind(9);
    EXPECT_NE(Trace().find("ZoomByKind"), std::string::npos);
}

} // namespace
