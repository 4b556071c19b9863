// Views and extents: the network's border from the managers' objects
// (union of their extents, unplaced objects ignored, pictures only when
// nothing else is placed) and the grid of the graphic window.
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzViews.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "tests/objects/GraficObjFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using zlxtest::CTestObj;
using zlxtest::kNoTable;

constexpr int kPicMngr = 22;

// A picture: a point object at its position.
class CPicTestObj : public CCorePntObj {
public:
    using CCorePntObj::CCorePntObj;
    int16_t Typ() override { return 1022; }
};

class NetzViews : public zlxtest::GraficObjFixture {
protected:
    void SetUp() override
    {
        GraficObjFixture::SetUp();
        gMultiThreader.Stop();
        gMultiThreader.Start(2);
        // Placeholders up to the picture manager 22.
        for (int i = 3; i < kPicMngr; ++i)
            mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes->Add(-1, std::make_unique<CElementDesc>("ACCUPICTURE", 0, 1022, nullptr));
        gNetzMngr = nullptr; // arrays are made before the manager is published
        mPics = std::make_unique<CKyxObjArr>(mTypes->Get(kPicMngr), uint16_t(kPicMngr));
        mPics->Allocate(std::make_unique<CPicTestObj>(mPics.get()));
        gNetzMngr = mNetz.get();
        mNetz->mMaxObj = kPicMngr;
        mNetz->mObjects[kPicMngr] = mPics.get();
        mNetz->mLengthInMetres = 1;
        *mTypes->Get(kNoTable)->ViewFlagsRef() = 1; // manager 1 counts shown objects only
        gTraceLevel = 1;
        WorldToDev(0, 0, &mOriginX, &mOriginY, 0);
    }
    void TearDown() override
    {
        gMultiThreader.Stop();
        mNetz->mObjects[kPicMngr] = nullptr;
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
    AddRect(300, 300, 310, 310)->SetShown(0);
    mNetz->GetExtrem();
    EXPECT_EQ((std::vector<double>{1, 1, 1, 1}), Border());
    // With view bit 0 of the node type clear, hidden nodes count too.
    *mTypes->Get(kNoTable)->ViewFlagsRef() = 0;
    mNetz->GetExtrem();
    EXPECT_EQ((std::vector<double>{300, 300, 310, 310}), Border());
}

TEST_F(NetzViews, PicturesGiveTheBorderOfANetworkWithNothingElse)
{
    AddPicture(50, 50);
    AddPicture(80, 20);
    AddPicture(mOriginX, mOriginY); // unplaced
    mNetz->GetExtrem();
    EXPECT_EQ((std::vector<double>{50, 20, 80, 50}), Border());
}

TEST_F(NetzViews, LargeManagersAreCollectedInSlices)
{
    for (int i = 0; i < 1500; ++i)
        AddRect(float(i), 0, float(i) + 1, 1);
    AddRect(0, -7, 1, 2000);
    mNetz->GetExtrem();
    EXPECT_EQ((std::vector<double>{0, -7, 1500, 2000}), Border());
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
    gGridWidth = 14; // closer than 15 drawing units
    mNetz->DrawGrid(0);
    EXPECT_EQ(0, Crosses());
    gWorldView.Scalx = scalx;
    gWorldView.Scaly = scaly;
}

} // namespace
