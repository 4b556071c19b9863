// Views and extents: the network's border from the managers' objects
// (union of their extents, unplaced objects ignored, pictures only when
// nothing else is placed), new positions after a zoom, the visibility of
// all managers and the grid of the graphic window.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzViews.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KnoLink.h"
#include "SOURCE/objects/ObjRescale.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/shell/ApplWin.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/GrafWinView.h"
#include "tests/objects/GraficObjFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using zlxtest::CTestObj;
using zlxtest::kNoTable;
using zlxtest::kWithTable;

// A picture: a point object at its position.
class CPicTestObj : public CCorePntObj {
public:
    using CCorePntObj::CCorePntObj;
    int16_t Typ() override { return 1022; }
};

// A consumer hanging on a node.
class CConsumerTestObj : public CKnoDependentObj {
public:
    using CKnoDependentObj::CKnoDependentObj;
    int16_t Typ() override { return 1005; }
};

class NetzViews : public zlxtest::GraficObjFixture {
protected:
    void SetUp() override
    {
        GraficObjFixture::SetUp();
        gMultiThreader.Stop();
        gMultiThreader.Start(2);
        // Placeholders up to the picture manager 22.
        mTypes->Add(-1, std::make_unique<CElementDesc>("DREI", 0, 1018, nullptr));
        for (int i = 4; i < PICMNGR; ++i)
            mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes->Add(-1, std::make_unique<CElementDesc>("ACCUPICTURE", 0, 1022, nullptr));
        gNetzMngr = nullptr; // arrays are made before the manager is published
        mPics = std::make_unique<CPicArr>(mTypes->Get(PICMNGR), uint16_t(PICMNGR));
        mPics->Allocate(std::make_unique<CPicTestObj>(mPics.get()));
        gNetzMngr = mNetz.get();
        mNetz->mMaxObj = PICMNGR;
        mNetz->mObjects[PICMNGR] = mPics.get();
        mNetz->mLengthInMetres = 1;
        *mTypes->Get(kNoTable)->ViewFlagsRef() = 1; // manager 1 counts shown objects only
        gTraceLevel = 1;
        WorldToDev(0, 0, &mOriginX, &mOriginY, 0);
    }
    void TearDown() override
    {
        gMultiThreader.Stop();
        mNetz->mObjects[PICMNGR] = nullptr;
        mNetz->mMaxObj = 2;
        mPics.reset();
        GraficObjFixture::TearDown();
    }

    // A shown object of manager 1 with this view rectangle.
    CTestObj* AddRect(float x1, float y1, float x2, float y2)
    {
        CTestObj* o = AddObjs(kNoTable, 1);
        o->mRect[0] = x1;
        o->mRect[1] = y1;
        o->mRect[2] = x2;
        o->mRect[3] = y2;
        o->SetShown(1);
        return o;
    }
    // A shown picture at this view position.
    void AddPicture(double x, double y)
    {
        auto* p = static_cast<CPicTestObj*>(mPics->AddObj(std::make_unique<CPicTestObj>(mPics.get())));
        p->mPos.SetDev(x, y);
        p->SetShown(1);
    }
    std::vector<double> Border()
    {
        DblRect r;
        mNetz->Data()->Border.GetDblRect(&r);
        return {r.x1, r.y1, r.x2, r.y2};
    }

    std::unique_ptr<CKyxObjArr> mPics;
    double mOriginX = 0;
    double mOriginY = 0;
};

TEST_F(NetzViews, BorderIsTheUnionOfAllExtents)
{
    AddRect(10, 20, 30, 40);
    AddRect(100, 200, 110, 210); // disjoint: an intersection would be empty
    AddRect(-5, 25, 0, 30);
    AddPicture(500, 500); // pictures do not count beside other objects
    mNetz->GetExtrem();
    EXPECT_EQ((std::vector<double>{-5, 20, 110, 210}), Border());
    EXPECT_NE(Trace().find("CNetzManager::GetExtrem:"), std::string::npos);
}

TEST_F(NetzViews, UnplacedAndHiddenObjectsLeaveTheBorderAtOneOne)
{
    const float ox = float(mOriginX);
    const float oy = float(mOriginY);
    AddRect(ox, oy, ox + 10, oy + 10);
    AddRect(ox, oy, ox + 50, oy + 50);
    AddRect(300, 300, 310, 310)->SetDeleted(1);
    mNetz->GetExtrem();
    EXPECT_EQ((std::vector<double>{1, 1, 1, 1}), Border());
    // With view bit 0 of the node type clear, hidden nodes count too.
    *mTypes->Get(kNoTable)->ViewFlagsRef() = 0;
    mNetz->GetExtrem();
    EXPECT_EQ((std::vector<double>{300, 300, 310, 310}), Border());
}

TEST_F(NetzViews, ObjectsOutsideTheCurrentViewCountForTheBorder)
{
    // Right after opening, or zoomed in, the view shows part of the network
    // or none of it: the border is still that of the whole network.
    AddRect(10, 20, 30, 40);
    AddRect(3000, 2000, 3010, 2010)->SetShown(0);
    mNetz->GetExtrem();
    EXPECT_EQ((std::vector<double>{10, 20, 3010, 2010}), Border());
}

TEST_F(NetzViews, PicturesGiveTheBorderOfANetworkWithNothingElse)
{
    AddPicture(50, 50);
    AddPicture(80, 20);
    AddPicture(mOriginX, mOriginY); // unplaced
    mNetz->GetExtrem();
    EXPECT_EQ((std::vector<double>{50, 20, 80, 50}), Border());
}

// A picture placed by its corner points has no position of its own: it
// counts by its rectangle, so that the border of a network of pictures
// alone holds them whole.
TEST_F(NetzViews, PicturesPlacedByTheirCornersCountByTheirRectangles)
{
    for (const auto& r : {std::vector<float>{10, 20, 60, 70}, std::vector<float>{60, 20, 110, 70}}) {
        auto* p = static_cast<CTestObj*>(mPics->AddObj(std::make_unique<CTestObj>(mPics.get())));
        p->mCode = 1022;
        std::copy(r.begin(), r.end(), p->mRect);
        p->SetShown(1);
    }
    mNetz->GetExtrem();
    EXPECT_EQ((std::vector<double>{10, 20, 110, 70}), Border());
}

TEST_F(NetzViews, LargeManagersAreCollectedInSlices)
{
    for (int i = 0; i < 1500; ++i)
        AddRect(float(i), 0, float(i) + 1, 1);
    AddRect(0, -7, 1, 2000);
    mNetz->GetExtrem();
    EXPECT_EQ((std::vector<double>{0, -7, 1500, 2000}), Border());
}

TEST_F(NetzViews, BorderUnitesTheExtentsOfSeveralManagers)
{
    // A second placed type at manager 3, made before it is published.
    gNetzMngr = nullptr;
    auto third = std::make_unique<CKyxObjArr>(mTypes->Get(3), uint16_t(3));
    third->mObjSize = 64;
    third->Allocate(std::make_unique<CTestObj>(third.get()));
    gNetzMngr = mNetz.get();
    mNetz->mObjects[3] = third.get();
    AddRect(10, 20, 30, 40);
    auto* far = static_cast<CTestObj*>(third->AddObj(std::make_unique<CTestObj>(third.get())));
    far->mRect[0] = 400;
    far->mRect[1] = 500;
    far->mRect[2] = 450;
    far->mRect[3] = 600;
    far->SetShown(1);
    mNetz->GetExtrem();
    // Disjoint extents: their union, where an intersection would be empty.
    EXPECT_EQ((std::vector<double>{10, 20, 450, 600}), Border());
    mNetz->mObjects[3] = nullptr;
}

TEST_F(NetzViews, PowerBusBarsCountByBothEndsInAnElectricNetwork)
{
    mNetz->mMedium = 'E';
    auto* bus = static_cast<CPwrBusObj*>(Mngr(kNoTable).AddObj(std::make_unique<CPwrBusObj>(&Mngr(kNoTable))));
    bus->mPos.SetDev(10.0, 10.0);
    bus->mSecondPos.SetDev(200.0, 40.0);
    bus->SetShown(1);
    ASSERT_EQ(1, bus->IsBar());
    mNetz->GetExtrem();
    EXPECT_EQ((std::vector<double>{10, 10, 200, 40}), Border());
}

// New positions after a zoom: every stored position, the world view and
// the border follow the additional scaling, so world coordinates stay.
class NetzPositions : public NetzViews {
protected:
    void SetUp() override
    {
        NetzViews::SetUp();
        mView = gWorldView;
        mViewArea = gCurViewArea;
        mUseRect = gApplWin.UseRect;
        gCurViewArea = CViewArea{0, 0, 500, 300};
        gApplWin.UseRect.Set(0, 0, 500, 300, GSS);
        AddPoint(50, 50);
        AddPoint(80, 20);
        AddPicture(60, 60);
        mNetz->GetExtrem();
    }
    // A shown point object of manager 1 at this view position.
    void AddPoint(double x, double y)
    {
        auto* p = static_cast<CPicTestObj*>(Mngr(kNoTable).AddObj(std::make_unique<CPicTestObj>(&Mngr(kNoTable))));
        p->mPos.SetDev(x, y);
        p->SetShown(1);
    }
    void TearDown() override
    {
        gWorldView = mView;
        gCurViewArea = mViewArea;
        gApplWin.UseRect = mUseRect;
        NetzViews::TearDown();
    }
    CWorldPoint& Pos(int n) { return static_cast<CPicTestObj*>(Mngr(kNoTable).GetObj(n))->mPos; }

    CViewTransform mView;
    CViewArea mViewArea;
    CWRect mUseRect;
};

TEST_F(NetzPositions, ZoomMovesObjectsViewAndBorderTogether)
{
    const double wx = Pos(1).WorldX();
    const double wy = Pos(1).WorldY();
    CViewTransform zoom;
    zoom.Scalx = 2;
    zoom.Scaly = 3;
    zoom.AxisxOff = 10;
    zoom.AxisyOff = -5;
    const double scalx = gWorldView.Scalx;
    const std::vector<double> b = Border();
    mNetz->SetNewPositions(zoom);
    EXPECT_DOUBLE_EQ(120, Pos(1).x);
    EXPECT_DOUBLE_EQ(135, Pos(1).y);
    EXPECT_DOUBLE_EQ(180, Pos(2).x);
    EXPECT_DOUBLE_EQ(45, Pos(2).y);
    EXPECT_DOUBLE_EQ(2 * scalx, gWorldView.Scalx);
    EXPECT_NEAR(wx, Pos(1).WorldX(), 1e-9);
    EXPECT_NEAR(wy, Pos(1).WorldY(), 1e-9);
    EXPECT_EQ((std::vector<double>{(b[0] + 10) * 2, (b[1] - 5) * 3, (b[2] + 10) * 2, (b[3] - 5) * 3}), Border());
    // Point clients (pictures) follow their point servers, not the zoom.
    EXPECT_EQ(60, static_cast<CPicTestObj*>(mPics->GetObj(1))->mPos.x);
    EXPECT_NE(Trace().find("CNetzManager::SetNewPositions:"), std::string::npos);
}

// The window's used area starts away from the device origin, and the view
// record lies elsewhere again: stored positions, the world view and the
// border must still agree after the zoom.
// The border and the repositioning split over four workers give what one
// thread gives, over 1500 objects of which some are deleted, hidden or
// unplaced; deleted objects are repositioned too.
TEST_F(NetzPositions, JobsOnWorkersEqualTheSingleThread)
{
    AddPoint(mOriginX, mOriginY);
    for (int i = 0; i < 1500; ++i) {
        AddPoint(double((i * 7919) % 1000) + 0.25, double((i * 104729) % 700) + 0.5);
        CCoreGraficObj* obj = Mngr(kNoTable).GetObj(Mngr(kNoTable).Count());
        if (i % 10 == 3)
            (void)obj->SetDeleted(1);
        if (i % 13 == 5)
            (void)obj->SetShown(0);
    }
    const int32_t count = Mngr(kNoTable).Count();
    std::vector<CWorldPoint> start;
    for (int32_t n = 1; n <= count; ++n)
        start.push_back(Pos(n));
    const CViewTransform view = gWorldView;
    CViewTransform zoom;
    zoom.Scalx = 1.5;
    zoom.Scaly = 0.75;
    zoom.AxisxOff = 7;
    zoom.AxisyOff = -3;
    struct Result {
        std::vector<double> border;
        std::vector<double> zoomedBorder;
        std::vector<double> positions;
    };
    const auto run = [&](int threads) {
        for (int32_t n = 1; n <= count; ++n)
            Pos(n) = start[size_t(n - 1)];
        gWorldView = view;
        gMultiThreader.Stop();
        gSingleThreadMode = threads < 2 ? 1 : 0;
        if (threads > 1) {
            EXPECT_EQ(0, gMultiThreader.Start(threads));
        }
        Result r;
        mNetz->GetExtrem();
        r.border = Border();
        mNetz->SetNewPositions(zoom);
        r.zoomedBorder = Border();
        for (int32_t n = 1; n <= count; ++n) {
            r.positions.push_back(Pos(n).x);
            r.positions.push_back(Pos(n).y);
        }
        return r;
    };
    const Result one = run(1);
    const Result four = run(4);
    gSingleThreadMode = 0;
    EXPECT_EQ(one.border, four.border);
    EXPECT_EQ(one.zoomedBorder, four.zoomedBorder);
    EXPECT_EQ(one.positions, four.positions);
    // Object 7 (i = 3) is deleted and moved with the others.
    ASSERT_TRUE(Mngr(kNoTable).GetObj(7)->IsDeleted());
    EXPECT_DOUBLE_EQ((start[6].x + 7) * 1.5, Pos(7).x);
    EXPECT_DOUBLE_EQ((start[6].y - 3) * 0.75, Pos(7).y);
}

TEST_F(NetzPositions, ZoomInAWindowWithAnOriginKeepsWorldPositions)
{
    gApplWin.UseRect.Set(40, 25, 540, 325, GSS);
    gCurViewArea = CViewArea{7, 3, 500, 300};
    const double wx = Pos(2).WorldX();
    const double wy = Pos(2).WorldY();
    double bx = 0;
    double by = 0;
    const std::vector<double> b = Border();
    DevToWorld(b[0], b[1], &bx, &by, 0);
    CViewTransform zoom;
    zoom.Scalx = 0.5;
    zoom.Scaly = 4;
    zoom.AxisxOff = -30;
    zoom.AxisyOff = 12;
    gTraceLevel = 2;
    mNetz->SetNewPositions(zoom);
    EXPECT_DOUBLE_EQ((80 - 30) * 0.5 + 40, Pos(2).x);
    EXPECT_DOUBLE_EQ((20 + 12) * 4.0 + 25, Pos(2).y);
    EXPECT_NEAR(wx, Pos(2).WorldX(), 1e-9);
    EXPECT_NEAR(wy, Pos(2).WorldY(), 1e-9);
    double nbx = 0;
    double nby = 0;
    const std::vector<double> nb = Border();
    DevToWorld(nb[0], nb[1], &nbx, &nby, 0);
    EXPECT_NEAR(bx, nbx, 1e-9);
    EXPECT_NEAR(by, nby, 1e-9);
    // The overlays computed for the old view are dropped with it.
    const std::string trace = Trace();
    for (const char* reset : {"ResetHeightInterpolation:", "ResetVoronoiCache:", "ResetBgFillCache:"})
        EXPECT_NE(trace.find(reset), std::string::npos) << reset;
}

TEST_F(NetzPositions, OwnPositionsOfLinksFollowTheZoom)
{
    const char medium = mNetz->mMedium;
    mNetz->mMedium = 'E'; // electric links keep an own position
    CConsumerTestObj consumer(&Mngr(kNoTable));
    mNetz->mMedium = medium;
    ASSERT_NE(consumer.mKnoLink.Data(), nullptr);
    consumer.mKnoLink.SetOwnPos(CWorldPoint(10.0, 20.0));
    RescaleObject(&consumer, CZoomRecord{2, 3, 1, -4, 40, 25});
    EXPECT_DOUBLE_EQ((10 + 1) * 2.0 + 40, consumer.mKnoLink.Data()->mPos.x);
    EXPECT_DOUBLE_EQ((20 - 4) * 3.0 + 25, consumer.mKnoLink.Data()->mPos.y);
}

TEST_F(NetzPositions, OverlaysKeptWhileThePictureIsRecorded)
{
    CViewTransform zoom;
    zoom.Scalx = 2;
    zoom.Scaly = 2;
    gTraceLevel = 2;
    gRecordingPicture = 1;
    mNetz->SetNewPositions(zoom);
    gRecordingPicture = 0;
    EXPECT_EQ(Trace().find("ResetHeightInterpolation:"), std::string::npos);
    EXPECT_DOUBLE_EQ(100, Pos(1).x);
}

TEST_F(NetzPositions, ZeroOrNegativeFactorsChangeNothing)
{
    struct Case {
        double viewScalx;
        double scalx;
        double scaly;
        const char* report;
    };
    const Case cases[] = {
        {1, 0, 1, "addScale.Scalx != d_f0"},  {1, 1, 0, "addScale.Scaly != d_f0"},
        {1, -2, 1, "addScale.Scalx >= d_f0"}, {1, 1, -0.5, "addScale.Scaly >= d_f0"},
        {0, 1, 1, "gWorldView.Scalx != d_f0"},
    };
    const std::vector<double> border = Border();
    for (const Case& c : cases) {
        gWorldView = mView;
        gWorldView.Scalx = c.viewScalx;
        CViewTransform zoom;
        zoom.Scalx = c.scalx;
        zoom.Scaly = c.scaly;
        zoom.AxisxOff = 10;
        mNetz->SetNewPositions(zoom);
        EXPECT_EQ(50, Pos(1).x) << c.report;
        EXPECT_EQ(20, Pos(2).y) << c.report;
        EXPECT_EQ(c.viewScalx, gWorldView.Scalx) << c.report;
        EXPECT_EQ(mView.AxisxOff, gWorldView.AxisxOff) << c.report;
        EXPECT_EQ(border, Border()) << c.report;
        EXPECT_NE(Trace().find(c.report), std::string::npos) << c.report;
    }
    EXPECT_EQ(Trace().find("CNetzManager::SetNewPositions:"), std::string::npos);
}

TEST_F(NetzViews, VisibilityOfEveryManagerFollowsTheWindow)
{
    const CWRect win = gApplWin.WinRect;
    gApplWin.WinRect.Set(0, 0, 50, 50, GSS);
    AddRect(10, 10, 20, 20);
    AddRect(300, 300, 310, 310);
    // Links (manager 2) are computed before the other managers.
    CTestObj* link = AddObjs(kWithTable, 2);
    link->mRect[0] = link->mRect[1] = 5;
    link->mRect[2] = link->mRect[3] = 30;
    mNetz->SetVisibles();
    EXPECT_EQ(1, Mngr(kNoTable).VisibleCount());
    EXPECT_EQ(2, Mngr(kWithTable).VisibleCount());
    EXPECT_EQ(0, Mngr(kNoTable).GetObj(2)->IsShown());
    const std::string trace = Trace();
    EXPECT_NE(trace.find("CNetzManager::SetVisibles():"), std::string::npos);
    EXPECT_NE(trace.find("StorageMngr skipped"), std::string::npos);
    const auto rec = TakeDrawRecord();
    EXPECT_NE(std::find(rec.begin(), rec.end(), "InvalidateGrafWinRect 0 0 50 50"), rec.end());
    // Pictures are re-read for the new view.
    AddPicture(20, 20);
    mNetz->SetVisibles();
    EXPECT_NE(Trace().find("Bilder nachlesen"), std::string::npos);
    gApplWin.WinRect = win;
}

TEST_F(NetzViews, SecondPassOfTheViewComputesTheLinksAgain)
{
    AddRect(10, 10, 20, 20);
    CTestObj* link = AddObjs(kWithTable, 1);
    link->mRect[2] = link->mRect[3] = 30;
    mNetz->Data()->ProjectMap().MarkLayerWinUpdate();
    gTraceLevel = 2;
    const std::string linkPass = std::string("SetVisibles() of ") + Mngr(kWithTable).Name();
    const auto passes = [&linkPass](const std::string& t) {
        int n = 0;
        for (size_t at = t.find(linkPass); at != std::string::npos; at = t.find(linkPass, at + 1))
            ++n;
        return n;
    };
    mNetz->SetVisibles();
    std::string trace = Trace();
    EXPECT_EQ(1, passes(trace));
    EXPECT_NE(trace.find("CalcViewTransform: no graphic window"), std::string::npos);
    EXPECT_NE(trace.find("UpdateLayerWin: no layer window"), std::string::npos);
    gViewSecondPass = 1;
    mNetz->SetVisibles();
    gViewSecondPass = 0;
    trace = Trace().substr(trace.size());
    EXPECT_EQ(2, passes(trace));
    // The layer window is updated only when the project map asked for it.
    EXPECT_EQ(trace.find("UpdateLayerWin:"), std::string::npos);
}

TEST_F(NetzViews, OnlineMapIsRefreshedWithTheBorder)
{
    AddRect(10, 10, 20, 20);
    mNetz->GetExtrem();
    EXPECT_EQ(Trace().find("BrowserMapZoom:"), std::string::npos);
    gWebOptions.useWebMaps = 1;
    mNetz->GetExtrem();
    gWebOptions.useWebMaps = 0;
    // The map is requested again; this system has no browser for it.
    EXPECT_NE(Trace().find("BrowserMapZoom: no web browser is available"), std::string::npos);
}

class NetzGrid : public NetzViews {
protected:
    void SetUp() override
    {
        NetzViews::SetUp();
        mGridWidth = gGridWidth;
        mViewArea = gCurViewArea;
        gCurViewArea = CViewArea{0, 0, 500, 300};
        gOptnGraf.Grid = 0;
        TakeDrawRecord();
    }
    void TearDown() override
    {
        gGridWidth = mGridWidth;
        gCurViewArea = mViewArea;
        gOptnGraf.Grid = 0;
        NetzViews::TearDown();
    }
    static long Crosses()
    {
        const auto rec = TakeDrawRecord();
        return long(std::count_if(rec.begin(), rec.end(),
                                  [](const std::string& l) { return l.rfind("HcDevDrawPolyline 2", 0) == 0; })) /
               2;
    }

    float mGridWidth = 0;
    CViewArea mViewArea;
};

TEST_F(NetzGrid, GridOfNoSizeIsNotSwitchedOn)
{
    gGridWidth = 0;
    mNetz->ToggleGrid();
    EXPECT_EQ(0, gOptnGraf.Grid);
    EXPECT_NE(Trace().find("Das Raster hat keine"), std::string::npos);
    EXPECT_EQ(0, Crosses());
}

TEST_F(NetzGrid, CrossesAtEveryGridPointUnlessTooDense)
{
    const double scalx = gWorldView.Scalx;
    const double scaly = gWorldView.Scaly;
    gWorldView.Scalx = gWorldView.Scaly = 1;
    gGridWidth = 100; // 100 device units apart: 7 columns by 5 rows cover the view
    mNetz->ToggleGrid();
    EXPECT_EQ(1, gOptnGraf.Grid);
    EXPECT_EQ(35, Crosses());
    mNetz->ToggleGrid();
    EXPECT_EQ(0, gOptnGraf.Grid);
    EXPECT_EQ(35, Crosses()); // erased again
    // Showing the grid ends the window's wait for a redraw; hiding it
    // does not.
    gGrafWinRedrawPending = 1;
    mNetz->ToggleGrid();
    EXPECT_EQ(0, gGrafWinRedrawPending);
    gGrafWinRedrawPending = 1;
    mNetz->ToggleGrid();
    EXPECT_EQ(1, gGrafWinRedrawPending);
    gGrafWinRedrawPending = 0;
    TakeDrawRecord();
    gGridWidth = 14; // closer than 15 drawing units
    mNetz->DrawGrid(0);
    EXPECT_EQ(0, Crosses());
    gWorldView.Scalx = scalx;
    gWorldView.Scaly = scaly;
}

} // namespace
