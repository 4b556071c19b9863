// Bringing an object into view: the view first fits the network, then the
// object's rectangle grown by the margin fills the use area, or with the
// no-zoom option (inverted while Ctrl is held) the zoom level stays and the
// object is only centred. The online-map flag and the scroll flag come
// back on every way out. The object is then highlighted: by its circle
// when its type keeps a table, else by a frame.
#include "SOURCE/draw/ShowObject.h"

#include "SOURCE/draw/HiLight.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/ScrollBars.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/NativeHook.h"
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
        kit::ReleaseAllKeys();
        FreeHiLight();
        ResetStrPartCache();
        Mngr(zlxtest::kNoTable).mDB = nullptr;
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

TEST_F(ShowObjectTest, CtrlInvertsTheNoZoomOption)
{
    double wx = 0, wy = 0;
    WorldAfterFit(150, 325, &wx, &wy);
    const CViewTransform start = gWorldView;
    const double before = gWorldView.Scalx;
    const struct {
        int noZoom;
        bool ctrl;
        bool keepsZoom;
    } cases[] = {{0, false, false}, {0, true, true}, {1, false, true}, {1, true, false}};
    for (const auto& c : cases) {
        gWorldView = start;
        kit::ReleaseAllKeys();
        if (c.ctrl) {
            kit::RawMsg down;
            down.kind = kit::RawKind::KeyDown;
            down.key = kit::VK_CONTROL;
            (void)kit::RunNativeHook(down);
        }
        gOptn.ShowObjNoZoom = c.noZoom;
        ASSERT_EQ(0, ShowObjectInGrafWin(mObj, 0, 0, 0));
        const bool kept = std::fabs(gWorldView.Scalx - before) <= 1e-6 * before;
        EXPECT_EQ(kept, c.keepsZoom) << c.noZoom << " " << c.ctrl;
        EXPECT_NEAR(ViewX(wx), CentreX(), 0.01) << c.noZoom << " " << c.ctrl;
    }
}

TEST_F(ShowObjectTest, TableTypesGetTheCircleOthersAFrame)
{
    CKyxDbObj table;
    CKyxObjArr& mngr = Mngr(zlxtest::kNoTable);
    const int32_t inMem = mngr.mInMem;
    for (const bool withTable : {false, true}) {
        mngr.mDB = withTable ? &table : nullptr;
        mngr.mInMem = 1;
        FreeHiLight();
        (void)TakeDrawRecord();
        ASSERT_EQ(0, ShowObjectInGrafWin(mObj, 0, 0, 0));
        const std::vector<std::string> rec = TakeDrawRecord();
        EXPECT_EQ(Recorded(rec, "BuildHiLightCircle"), withTable) << withTable;
        // Either way the object is the highlighted one.
        EXPECT_EQ(gGraphxState.HiLiteOn, 1);
        EXPECT_EQ(gGraphxState.HiLiteObj.ObjNo, mObj->ArrNo());
    }
    mngr.mInMem = inMem;
}

TEST_F(ShowObjectTest, TheEditorIsAskedForTheRecordOnlyOnRequest)
{
    const std::string call = "OpenEdiWin(1, " + std::to_string(mObj->ArrNo() - 1) + ", 7)";
    ASSERT_EQ(0, ShowObjectInGrafWin(mObj, 0, 0, 7));
    EXPECT_EQ(Trace().find(call), std::string::npos);
    ASSERT_EQ(0, ShowObjectInGrafWin(mObj, 0, 1, 7));
    EXPECT_NE(Trace().find(call), std::string::npos);
}

TEST_F(ShowObjectTest, AHiddenProjectOfTheObjectIsOfferedToBeShown)
{
    CProjectMap& map = mNetz->Data()->ProjectMap();
    map.Add(5, "Versteckt")->mFlags = PRJ_ACTIVE;
    mObj->mLayerKey = 5;
    // Unattended, the question is answered with its first button: yes.
    const int batch = gBatchMode;
    gBatchMode = 1;
    EXPECT_EQ(0, ShowObjectInGrafWin(mObj, 0, 0, 0));
    EXPECT_NE(map.FindID(5)->mFlags & PRJ_VISIBLE, 0u);
    EXPECT_NE(Trace().find("\"Versteckt\" ist ausgeblendet"), std::string::npos);
    gBatchMode = batch;
    mObj->mLayerKey = 0;
    map.Clear();
}

TEST_F(ShowObjectTest, APipeBetweenTwoNodesIsSelectedAloneAndKeptViewShowsItsMiddle)
{
    CKyxObjArr& mngr = Mngr(zlxtest::kNoTable);
    auto* from = static_cast<CKnoObj*>(mngr.AddObj(std::make_unique<CKnoObj>(&mngr)));
    auto* to = static_cast<CKnoObj*>(mngr.AddObj(std::make_unique<CKnoObj>(&mngr)));
    from->Pos()->SetDev(300.0, 300.0);
    to->Pos()->SetDev(500.0, 420.0);
    auto* pipe = static_cast<CLeiObj*>(mngr.AddObj(std::make_unique<CLeiObj>(&mngr)));
    pipe->mStart.mKnoNo = from->ArrNo();
    pipe->mEnd.mKnoNo = to->ArrNo();
    for (CCoreGraficObj* o : std::initializer_list<CCoreGraficObj*>{from, to, pipe})
        o->SetShown(1);
    // The world point halfway between the nodes, and the zoom level.
    const double mx = WorldX(400.0), my = WorldY(360.0);
    const double before = gWorldView.Scalx;

    mObj->Select();
    gOptn.ShowObjNoZoom = 1;
    ASSERT_EQ(0, ShowObjectInGrafWin(pipe, 0, 0, 0));
    EXPECT_NE(pipe->Selected(), 0);
    EXPECT_EQ(mObj->Selected(), 0);
    EXPECT_NEAR(gWorldView.Scalx, before, 1e-6 * before);
    EXPECT_NEAR(ViewX(mx), CentreX(), 0.5);
    EXPECT_NEAR(ViewY(my), CentreY(), 0.5);

    // Other objects are shown but not selected.
    ASSERT_EQ(0, ShowObjectInGrafWin(mObj, 0, 0, 0));
    EXPECT_EQ(mObj->Selected(), 0);
    // A pipe whose end names no node has no extent: nothing is selected
    // and the call ends there.
    pipe->Deselect();
    pipe->mEnd.mKnoNo = 0;
    mObj->Select();
    EXPECT_EQ(-1, ShowObjectInGrafWin(pipe, 0, 0, 0));
    EXPECT_EQ(pipe->Selected(), 0);
    EXPECT_NE(mObj->Selected(), 0);
}

TEST_F(ShowObjectTest, PointObjectEndsAtTheShowScale)
{
    auto* point = static_cast<CMessStellenObj*>(
        Mngr(zlxtest::kNoTable).AddObj(std::make_unique<CMessStellenObj>(&Mngr(zlxtest::kNoTable))));
    point->Pos()->SetDev(400.0, 500.0);
    point->SetShown(1);
    // A scale of 0 from a configuration file would divide by zero: 250
    // is taken and the trace says so.
    const struct {
        int32_t option;
        int denominator;
    } cases[] = {{500, 500}, {0, 250}};
    for (const auto& c : cases) {
        gOptn.ShowObjNoZoom = 0;
        gOptn.ShowObjScale = c.option;
        ASSERT_EQ(0, ShowObjectInGrafWin(point, 0, 0, 0));
        EXPECT_NEAR(ScaleDenominatorOf(gWorldView.Scalx), c.denominator, 1) << c.option;
    }
    EXPECT_NE(Trace().find("ShowObjScale 0 is not a scale; 250 is used"), std::string::npos);

    // A measuring point that belongs to an object shows together with it
    // instead.
    gOptn.ShowObjScale = 500;
    point->mClient.SetObj(mObj);
    ASSERT_EQ(0, ShowObjectInGrafWin(point, 0, 0, 0));
    EXPECT_GT(std::abs(ScaleDenominatorOf(gWorldView.Scalx) - 500), 1);
}

} // namespace
