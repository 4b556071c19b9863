// Point transformations: scaling about a point and the two similarity
// modes (checked against PROJ's 2D Helmert transformation), the Helmert
// point list, and the transformation preview drawn on a dialog control.
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/objects/HelmPointList.h"
#include "SOURCE/objects/PointTransform.h"
#include "SOURCE/objects/TransformDrawer.h"
#include "SOURCE/objects/WorldView.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

class PointTransforms : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        saved = gWorldView;
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
    }
    void TearDown() override
    {
        gWorldView = saved;
        BaseFixture::TearDown();
    }
    // p moved by its displacement under t.
    static CWorldPoint Moved(const CWorldPoint& p, const CPointTransform& t)
    {
        CWorldPoint d;
        TransformPoint(&d, p, t);
        CWorldPoint q = p;
        q += d;
        return q;
    }
    static CWorldPoint AtWorld(double x, double y)
    {
        CWorldPoint p;
        p.SetWorld(x, y);
        return p;
    }
    CViewTransform saved;
};

TEST_F(PointTransforms, ScaleAboutAReferencePoint)
{
    CPointTransform t(0);
    t.mA = 1;
    t.mB = 1;
    for (const CWorldPoint& p : {CWorldPoint(0.0, 0.0), CWorldPoint(123.25, -7.5), CWorldPoint(-4000.0, 9000.0)}) {
        CWorldPoint d(5.0, 5.0);
        d.SetRaw(1);
        TransformPoint(&d, p, t);
        EXPECT_EQ(d.x, 0);
        EXPECT_EQ(d.y, 0);
        EXPECT_EQ(d.IsRaw(), 0) << "the displacement never carries the raw flag";
    }

    // Twice in x, half in y, about (10, 20): (30, 40) goes to (50, 30).
    t.mRef.SetDev(10.0, 20.0);
    t.mA = 2;
    t.mB = 0.5f;
    CWorldPoint d;
    TransformPoint(&d, CWorldPoint(30.0, 40.0), t);
    EXPECT_DOUBLE_EQ(d.x, 20);
    EXPECT_DOUBLE_EQ(d.y, -10);
}

TEST_F(PointTransforms, ShiftAndOppositeRotations)
{
    const CPointTransform shift(10.0, 0.0, 1.0, 0.0);
    EXPECT_EQ(shift.mMode, 2u);
    const CWorldPoint q = Moved(AtWorld(3, 4), shift);
    EXPECT_DOUBLE_EQ(q.WorldX(), 13);
    EXPECT_DOUBLE_EQ(q.WorldY(), 4);

    // A quarter turn: mode 2 turns (1, 0) to (0, 1), mode 1 to (0, -1).
    CPointTransform turn(0.0, 0.0, 0.0, 1.0);
    CWorldPoint left = Moved(AtWorld(1, 0), turn);
    EXPECT_NEAR(left.WorldX(), 0, 1e-12);
    EXPECT_NEAR(left.WorldY(), 1, 1e-12);
    turn.mMode = 1;
    CWorldPoint right = Moved(AtWorld(1, 0), turn);
    EXPECT_NEAR(right.WorldX(), 0, 1e-12);
    EXPECT_NEAR(right.WorldY(), -1, 1e-12);
}

TEST_F(PointTransforms, WorksInWorldCoordinatesUnderAnyView)
{
    // A scaled, shifted and turned view: the image is still the world image.
    gWorldView = CViewTransform{2, 3, 10, -4, 0.6, 0.8};
    const CPointTransform t(5.0, -2.0, 0.5, 0.25);
    CWorldPoint p = AtWorld(7, 11);
    const CWorldPoint q = Moved(p, t);
    EXPECT_NEAR(q.WorldX(), 0.5 * 7 - 0.25 * 11 + 5, 1e-9);
    EXPECT_NEAR(q.WorldY(), 0.25 * 7 + 0.5 * 11 - 2, 1e-9);

    // The displacement may be written over the point itself.
    CWorldPoint d = p;
    TransformPoint(&d, d, t);
    p += d;
    EXPECT_NEAR(p.WorldX(), q.WorldX(), 1e-9);
    EXPECT_NEAR(p.WorldY(), q.WorldY(), 1e-9);
}

TEST_F(PointTransforms, UnknownModeIsAnInternalErrorAndMovesNothing)
{
    CPointTransform t(3);
    t.mA = 2;
    t.mB = 2;
    CWorldPoint d(1.0, 1.0);
    TransformPoint(&d, CWorldPoint(5.0, 5.0), t);
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_NE(TraceText().find("\"Case Invalid\" (3)"), std::string::npos);
}

TEST_F(PointTransforms, CopyTakesEveryField)
{
    CPointTransform a(0);
    a.mRef.SetDev(4.0, 5.0);
    a.mA = 1.5f;
    a.mB = 0.5f;
    a.mOx = 7;
    a.mOy = 8;
    CPointTransform b(2);
    b.mRef.SetRaw(1);
    b = a;
    EXPECT_EQ(b.mMode, 0u);
    EXPECT_EQ(b.mRef.x, 4);
    EXPECT_EQ(b.mRef.y, 5);
    EXPECT_EQ(b.mRef.IsRaw(), 1) << "the reference point takes over the position only";
    EXPECT_EQ(b.mA, 1.5f);
    EXPECT_EQ(b.mB, 0.5f);
    EXPECT_EQ(b.mOx, 7);
    EXPECT_EQ(b.mOy, 8);
}

// Mode 2 is the similarity transformation that PROJ's 2D Helmert
// transformation computes with scale hypot(a, b) and the angle of (a, b)
// taken the other way round (PROJ turns clockwise for a positive angle).
TEST_F(PointTransforms, SimilarityAgreesWithProj)
{
    ZLX_REQUIRE_ORACLE("cct");
    struct Case {
        double ox, oy, a, b;
    };
    const std::vector<Case> cases = {
        {10, 0, 1, 0}, {-250.5, 1200.25, 0.8, 0.6}, {3.5e5, 5.8e6, 1.0000123, -0.0000456}, {0, 0, -0.3, 2.1}};
    const std::vector<std::pair<double, double>> points = {{0, 0}, {1, 2}, {-350.75, 99.5}, {4.5e5, 5.5e6}};
    const std::string input = (mScratch.path() / "points.txt").string();
    {
        std::ofstream out(input);
        out.precision(17);
        for (const auto& [x, y] : points)
            out << x << ' ' << y << " 0 0\n";
    }
    for (const Case& c : cases) {
        const CPointTransform t(c.ox, c.oy, c.a, c.b);
        const double a = t.mA;
        const double b = t.mB;
        const double theta = -std::atan2(b, a) * 180 / std::numbers::pi * 3600;
        std::ostringstream s, th, x, y;
        s.precision(17);
        th.precision(17);
        x.precision(17);
        y.precision(17);
        s << std::hypot(a, b);
        th << theta;
        x << c.ox;
        y << c.oy;
        std::string out;
        ASSERT_EQ(zlxtest::RunCapture({"cct", "-d", "9", "+proj=helmert", "+x=" + x.str(), "+y=" + y.str(),
                                       "+s=" + s.str(), "+theta=" + th.str(), input},
                                      out),
                  0);
        std::istringstream lines(out);
        for (const auto& [px, py] : points) {
            double ex = 0, ey = 0, ez = 0, et = 0;
            ASSERT_TRUE(lines >> ex >> ey >> ez >> et) << out;
            const CWorldPoint q = Moved(AtWorld(px, py), t);
            const double tol = 1e-9 * (1 + std::fabs(ex) + std::fabs(ey));
            EXPECT_NEAR(q.WorldX(), ex, tol) << "a " << a << " b " << b << " at " << px << ", " << py;
            EXPECT_NEAR(q.WorldY(), ey, tol) << "a " << a << " b " << b << " at " << px << ", " << py;
        }
    }
}

TEST_F(PointTransforms, HelmertListHoldsAtMost127Pairs)
{
    CHelmPointList list;
    EXPECT_EQ(list.mTrans.mMode, 1u);
    for (int i = 1; i <= MAX_HELM_POINTS - 1; ++i)
        ASSERT_EQ(list.AddHelmPair(AtWorld(i, -i), AtWorld(2 * i, 3 * i)), 0);
    EXPECT_EQ(list.HelmPairCount(), 127);
    EXPECT_EQ(TraceText().find("pntcount < MAX_HELM_POINTS"), std::string::npos);

    EXPECT_EQ(list.AddHelmPair(AtWorld(1000, 1000), AtWorld(2000, 2000)), -1);
    EXPECT_EQ(list.HelmPairCount(), 127);
    EXPECT_NE(TraceText().find("pntcount < MAX_HELM_POINTS"), std::string::npos);
    // The pairs are kept at 1 .. 127, in world coordinates.
    EXPECT_DOUBLE_EQ(list.mSrc[1].x, 1);
    EXPECT_DOUBLE_EQ(list.mSrc[1].y, -1);
    EXPECT_DOUBLE_EQ(list.mSrc[127].x, 127);
    EXPECT_DOUBLE_EQ(list.mDst[127].x, 254);
    EXPECT_DOUBLE_EQ(list.mDst[127].y, 381);
    EXPECT_EQ(list.mSrc[0].x, 0);
}

TEST_F(PointTransforms, HelmertNeedsTwoPairs)
{
    const std::string tooFew = GetStr2(TXT_HELM_TOO_FEW_PAIRS);
    ASSERT_FALSE(tooFew.empty());
    CHelmPointList list;
    ASSERT_EQ(list.AddHelmPair(AtWorld(0, 0), AtWorld(1, 1)), 0);
    EXPECT_EQ(list.ComputeHelmert(), -1);
    std::string trace = TraceText();
    EXPECT_NE(trace.find(tooFew), std::string::npos);
    EXPECT_EQ(trace.find("Schwerpunkt"), std::string::npos) << "the fit is not started";

    // With two pairs the fit runs: a shift by (1, 1).
    ASSERT_EQ(list.AddHelmPair(AtWorld(10, 0), AtWorld(11, 1)), 0);
    EXPECT_EQ(list.ComputeHelmert(), 0);
    EXPECT_NEAR(list.mTrans.mA, 1.0, 1e-9);
    EXPECT_NEAR(list.mTrans.mOx, 1.0, 1e-9);
    EXPECT_NEAR(list.mTrans.mB, 0.0, 1e-9);
}

// The preview on a control of 100 x 80 pixels whose drawing area is
// (top 7, left 2, bottom 78, right 98).
class TransformPreview : public PointTransforms {
protected:
    void SetUp() override
    {
        PointTransforms::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 200, 300};
        mDlg = xvt_win_create(W_DOC, &rct, "Transformation", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        const RCT box{10, 10, 90, 110};
        mCtl = xvt_ctl_create(WC_GROUPBOX, &box, "", mDlg, 0, 301);
        ASSERT_NE(mCtl, NULL_WIN);
    }
    void TearDown() override
    {
        xvt_app_destroy();
        PointTransforms::TearDown();
    }
    COLOR Pixel(int x, int y) const { return kit::GetPixel(mCtl, x, y) & 0xFFFFFF; }
    int Count(COLOR rgb) const
    {
        int n = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                n += Pixel(x, y) == rgb;
        return n;
    }
    WINDOW mDlg = NULL_WIN;
    WINDOW mCtl = NULL_WIN;
};

constexpr COLOR kGrey = 0xC0C0C0;
constexpr COLOR kRed = 0xFF0000;
constexpr COLOR kWhite = 0xFFFFFF;

TEST_F(TransformPreview, DisabledIsOnlyAGreyFill)
{
    const CPointTransform t(10.0, 0.0, 1.0, 0.0);
    int disabled = 1;
    CTransformDrawer drawer(mDlg, 301, &t, &disabled);
    EXPECT_EQ(drawer.GetClientRect(), (RCT{7, 2, 78, 98}));
    drawer.Draw();
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool inside = x >= 2 && x < 98 && y >= 7 && y < 78;
            ASSERT_EQ(Pixel(x, y), inside ? kGrey : kWhite) << "at " << x << ", " << y;
        }
    }
}

TEST_F(TransformPreview, DrawsTheRectangleAndItsImage)
{
    // A shift by 20 to the right: w = 96 * 4 / 10 = 38, h = 71 * 4 / 10 = 28,
    // so the grey rectangle has x 40 .. 60; the red one x 60 .. 80. Upward
    // y 35 .. 50 becomes y 28 .. 43 down from the top of the control.
    const CPointTransform t(20.0, 0.0, 1.0, 0.0);
    int disabled = 0;
    CTransformDrawer drawer(mDlg, 301, &t, &disabled);
    drawer.Draw();
    EXPECT_EQ(Pixel(40, 36), kGrey) << "left edge of the rectangle";
    EXPECT_EQ(Pixel(50, 28), kGrey) << "top edge of the rectangle";
    EXPECT_EQ(Pixel(80, 36), kRed) << "right edge of the image";
    EXPECT_EQ(Pixel(70, 43), kRed) << "bottom edge of the image";
    EXPECT_EQ(Pixel(70, 36), kWhite) << "inside the image";
    EXPECT_EQ(Pixel(45, 60), kWhite) << "below both";
    EXPECT_EQ(Count(kGrey) > 20 && Count(kRed) > 20, true);

    // The identity draws the image over the whole rectangle.
    CPointTransform same(0);
    same.mA = 1;
    same.mB = 1;
    CTransformDrawer again(mDlg, 301, &same, nullptr);
    xvt_dwin_clear(mCtl, kWhite);
    again.Draw();
    EXPECT_EQ(Count(kGrey), 0);
    EXPECT_EQ(Pixel(40, 36), kRed);
}

} // namespace
