// Bringing an object into view: the view first fits the network, then the
// object's rectangle grown by the margin fills the use area, or with the
// no-zoom option the zoom level stays and the object is only centred. The
// online-map flag and the scroll flag come back on every way out.
#include "SOURCE/draw/ShowObject.h"

#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/views/ScrollBars.h"
#include "SOURCE/views/Zoom.h"
#include "tests/views/ZoomFixture.h"


namespace {

class ShowObjectTest : public zlxtest::ZoomFixture {
protected:
    void SetUp() override
    {
        ZoomFixture::SetUp();
        mKeptOptn = gOptn;
        mKeptWeb = gWebOptions.useWebMaps;
        AddRect(0, 0, 900, 700);
        mObj = AddRect(100, 300, 200, 350);
    }
    void TearDown() override
    {
        gOptn = mKeptOptn;
        gWebOptions.useWebMaps = mKeptWeb;
        gScrollInProgress = 0;
        ZoomFixture::TearDown();
    }
    // The world point at view (x, y) once the whole network is fitted.
    void WorldAfterFit(double x, double y, double* wx, double* wy)
    {
        const CViewTransform start = gWorldView;
        ASSERT_EQ(0, ZoomToBorder(0));
        *wx = WorldX(x);
        *wy = WorldY(y);
        mFitScale = gWorldView.Scalx;
        gWorldView = start;
    }
    zlxtest::CTestObj* mObj = nullptr;
    double mFitScale = 0;
    Optn mKeptOptn = gOptn;
    int32_t mKeptWeb = 0;
};

TEST_F(ShowObjectTest, ZoomsToTheObjectWithItsMargin)
{
    double wx = 0, wy = 0;
    WorldAfterFit(150, 325, &wx, &wy);
    gOptn.ShowObjNoZoom = 0;
    ASSERT_EQ(0, ShowObjectInGrafWin(mObj, 0, 0, 0));
    // 100 by 50 grown by 50 on every side: 200 by 150 view units fill the
    // use area at one scale.
    const double fit = std::min(mUse.xWidth() / 200, mUse.yWidth() / 150);
    EXPECT_NEAR(gWorldView.Scalx, mFitScale * fit, 1e-6 * gWorldView.Scalx);
    // The width fills the area, centred; the height lies inside it.
    EXPECT_NEAR(ViewX(wx), CentreX(), 0.01);
    const double spare = (mUse.yWidth() - 150 * fit) / 2;
    EXPECT_LE(std::fabs(ViewY(wy) - CentreY()), spare + 0.01);
}

TEST_F(ShowObjectTest, NoZoomOptionKeepsTheZoomLevelAndCentres)
{
    double wx = 0, wy = 0;
    WorldAfterFit(150, 325, &wx, &wy);
    const double before = gWorldView.Scalx;
    gOptn.ShowObjNoZoom = 1;
    ASSERT_EQ(0, ShowObjectInGrafWin(mObj, 0, 0, 0));
    EXPECT_NEAR(gWorldView.Scalx, before, 1e-6 * before);
    EXPECT_NEAR(ViewX(wx), CentreX(), 0.01);
    EXPECT_NEAR(ViewY(wy), CentreY(), 0.01);
}

TEST_F(ShowObjectTest, FlagsComeBackOnEveryPath)
{
    for (const bool withExtent : {true, false}) {
        if (!withExtent)
            std::fill(std::begin(mObj->mRect), std::end(mObj->mRect), 0.0f);
        gWebOptions.useWebMaps = 1;
        gScrollInProgress = 0;
        EXPECT_EQ(ShowObjectInGrafWin(mObj, 0, 0, 0), withExtent ? 0 : -1);
        EXPECT_EQ(gWebOptions.useWebMaps, 1) << withExtent;
        EXPECT_EQ(gScrollInProgress, 0) << withExtent;
    }
}

} // namespace
