// The network's selection over a small network: the summary state, the
// box around stacked objects, moving in bulk mode, deleting from arrays
// whose objects shift, the cursor over the selection (none over pictures
// while they are read-only), the selection's rectangle and the commands
// that select everything or drop what is hidden.
#include "tests/netmodel/NetzManagerFixture.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/PointTransform.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zlxtest;

namespace {

constexpr int kLabels = 1;
constexpr int kPoints = 2;
constexpr int kLevel5 = 3;
constexpr int kLevel0 = 4;
constexpr int kLevel1 = 5;
constexpr int kLevel0High = 6;
constexpr int kUnselectable = 7;
constexpr int kPointSrvrs = 19;
constexpr int kPictPoints = 21;
constexpr int kPictures = 22;
constexpr uint16_t kLabelCode = 1018;
constexpr uint32_t kGrafFileType = 0x20;
constexpr uint32_t kNotSelectable = 0x10;

// A free-movable point object at its own position.
class CTestPnt : public CCorePntObj {
public:
    CTestPnt(CKyxObjArr* mngr, int x, int y) : CCorePntObj(mngr)
    {
        mPos = CWorldPoint(x, y);
        mState |= OBJSTATE_SHOWN;
    }
    int16_t Typ() override { return int16_t(Manager()->Desc()->TypeCode()); }
};

// A stacked object that offers its manager index as its cursor.
class CCursorObj : public CStackObj {
public:
    using CStackObj::CStackObj;
    int HitCode(const CWorldPoint* p) override { return HitTest(p) ? MngrIndex() : 0; }
};

int Marks(const std::vector<std::string>& record)
{
    return int(std::count_if(record.begin(), record.end(),
                             [](const std::string& l) { return l.rfind("DrawSelectionMark", 0) == 0; }));
}

class SelectionTest : public NetzManagerFixture {
protected:
    void SetUp() override
    {
        NetzManagerFixture::SetUp();
        gTraceLevel = 2;
        gSize = SizeRec{};
        Build(kPictures, {{kLabels, kLabelCode, 0, kGrafFileType},
                          {kPoints, kLabelCode, 0, kGrafFileType},
                          {kLevel5, kLabelCode, 5},
                          {kLevel0, kLabelCode, 0},
                          {kLevel1, kLabelCode, 1},
                          {kLevel0High, kLabelCode, 0},
                          {kUnselectable, kLabelCode, 0, kNotSelectable},
                          {kPointSrvrs, 1019},
                          {kPictPoints, 1021},
                          {kPictures, 1030}});
    }

    void TearDown() override
    {
        gOptn.PicReadOnly = 0;
        gBulkUpdate = 0;
        NetzManagerFixture::TearDown();
    }

    CKyxObjArr& Mngr(int typ) { return *mNetz->Obj(uint16_t(typ)); }
    CDrawGraficObj* Obj(int typ, int n) { return static_cast<CDrawGraficObj*>(Mngr(typ).GetObj(n)); }
    CTestPnt* Pnt(int n) { return static_cast<CTestPnt*>(Mngr(kPoints).GetObj(n)); }

    // Manager kPoints with count selected points at (n, 100).
    void SelectedPoints(int count)
    {
        CKyxObjArr& mngr = Mngr(kPoints);
        mngr.Allocate(std::make_unique<CTestPnt>(&mngr, 0, 0));
        mngr.ClearSelectCount();
        mngr.mMovedCount = 0;
        for (int n = 1; n <= count; ++n)
            mngr.AddObj(std::make_unique<CTestPnt>(&mngr, n, 100));
        for (int n = 1; n <= count; ++n)
            Pnt(n)->SetSelected(1);
    }
    void FillCursors(int typ, int x, int y)
    {
        CKyxObjArr& mngr = Mngr(typ);
        mngr.Allocate(std::make_unique<CCursorObj>(&mngr, -1000, -1000));
        mngr.AddObj(std::make_unique<CCursorObj>(&mngr, x, y));
    }
};

TEST_F(SelectionTest, SummaryGoesFromNoneToOneToSeveral)
{
    Fill(kLabels, {{5, 5}, {50, 50}});
    mNetz->UpdateSelection();
    EXPECT_EQ(mNetz->mSelSummary, 0);

    mNetz->SelectBox(45, 45, 55, 55);
    EXPECT_EQ(mNetz->mSelSummary, 1);
    EXPECT_EQ(mNetz->mSelFoundMngr, kLabels);
    EXPECT_EQ(mNetz->mSelFoundArrNo, 2);
    EXPECT_NE(Trace().find("CNetzManager::SelectBox "), std::string::npos);

    mNetz->SelectBox(0, 0, 10, 10);
    EXPECT_EQ(mNetz->mSelSummary, 100);
    EXPECT_EQ(mNetz->mSelFoundArrNo, 1);
}

TEST_F(SelectionTest, BoxTogglesStackedObjectsOfSelectableManagersOnly)
{
    Fill(kLabels, {{5, 5}, {5, 5}, {5, 5}});
    Fill(kUnselectable, {{5, 5}});
    Fill(kPointSrvrs, {{5, 5}});
    Obj(kLabels, 2)->SetSelected(1);

    mNetz->SelectBox(10, 10, 0, 0);
    EXPECT_EQ(Obj(kLabels, 1)->Selected(), 1);
    EXPECT_EQ(Obj(kLabels, 2)->Selected(), 0);
    EXPECT_EQ(Obj(kLabels, 3)->Selected(), 1);
    EXPECT_EQ(Mngr(kUnselectable).SelectCount(), 0);
    EXPECT_EQ(Mngr(kPointSrvrs).SelectCount(), 0);
    EXPECT_EQ(mNetz->mSelSummary, 100);
}

TEST_F(SelectionTest, MovingMoreThanTwentyObjectsOfOneManagerRunsInBulk)
{
    struct Case {
        int count;
        bool bulk;
    };
    for (const Case c : {Case{20, false}, Case{21, true}}) {
        SCOPED_TRACE(c.count);
        SelectedPoints(c.count);
        Trace();
        TakeDrawRecord();
        const size_t traced = Trace().size();
        mNetz->MoveSelected(10, -5);

        const std::string trace = Trace().substr(traced);
        const auto record = TakeDrawRecord();
        EXPECT_EQ(trace.find("CNetzManager::SetVisibles()") != std::string::npos, c.bulk);
        EXPECT_EQ(std::count(record.begin(), record.end(), "InvalidateGrafWin") > 0, c.bulk);
        // Without bulk mode every moved object gets its mark again.
        EXPECT_EQ(Marks(record) > 0, !c.bulk);
        EXPECT_EQ(gBulkUpdate, 0);
        EXPECT_EQ(Mngr(kPoints).mMovedCount, c.count);
        for (int n = 1; n <= c.count; ++n) {
            EXPECT_EQ(Pnt(n)->mPos.IntX(), n + 10);
            EXPECT_EQ(Pnt(n)->mPos.IntY(), 95);
            EXPECT_EQ(Pnt(n)->mSelected, OBJSEL_SELECTED | OBJSEL_MOVED);
        }
    }
}

TEST_F(SelectionTest, ANewMoveForgetsTheLastMovedObjects)
{
    SelectedPoints(2);
    mNetz->MoveSelected(1, 0);
    Pnt(2)->SetSelected(0);
    mNetz->MoveSelected(1, 0);
    EXPECT_EQ(Pnt(1)->mSelected, OBJSEL_SELECTED | OBJSEL_MOVED);
    EXPECT_EQ(Pnt(2)->mSelected, 0u);
    EXPECT_EQ(Mngr(kPoints).mMovedCount, 1);
    EXPECT_EQ(Pnt(2)->mPos.IntX(), 3);
    EXPECT_EQ(Pnt(1)->mPos.IntX(), 3);
}

TEST_F(SelectionTest, DeletingRemovesEverySelectedObjectDespiteShifting)
{
    Fill(kLabels, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    Fill(kPointSrvrs, {{5, 5}});
    for (int n = 2; n <= 4; ++n)
        Obj(kLabels, n)->SetSelected(1);
    Obj(kPointSrvrs, 1)->SetSelected(1);

    mNetz->DeleteSelected();
    ASSERT_EQ(Mngr(kLabels).Count(), 2);
    EXPECT_EQ(static_cast<CStackObj*>(Obj(kLabels, 2))->mX, 5);
    EXPECT_EQ(Mngr(kLabels).SelectCount(), 0);
    // Point servers follow their clients and are left alone.
    EXPECT_EQ(Mngr(kPointSrvrs).Count(), 1);
    EXPECT_EQ(mNetz->mSelSummary, 1);
    EXPECT_EQ(mNetz->mDeleting, 0);
}

TEST_F(SelectionTest, NoCursorOverSelectedPicturesWhileTheyAreReadOnly)
{
    FillCursors(kLabels, 5, 5);
    FillCursors(kPictures, 5, 5);
    FillCursors(kPictPoints, 5, 5);
    Obj(kLabels, 1)->SetSelected(1);
    const CWorldPoint at(5, 5);
    EXPECT_EQ(mNetz->SelectionCursor(at), kLabels);

    for (int pictures : {kPictures, kPictPoints}) {
        SCOPED_TRACE(pictures);
        Obj(pictures, 1)->SetSelected(1);
        gOptn.PicReadOnly = 1;
        EXPECT_EQ(mNetz->SelectionCursor(at), 0);
        gOptn.PicReadOnly = 0;
        EXPECT_NE(mNetz->SelectionCursor(at), 0);
        Obj(pictures, 1)->SetSelected(0);
    }
    EXPECT_EQ(mNetz->SelectionCursor(CWorldPoint(6, 6)), 0);
}

TEST_F(SelectionTest, CursorComesFromTheHighestDrawLevelFirst)
{
    for (int typ : {kLevel5, kLevel0, kLevel1, kLevel0High}) {
        FillCursors(typ, 5, 5);
        Obj(typ, 1)->SetSelected(1);
    }
    const CWorldPoint at(5, 5);
    EXPECT_EQ(mNetz->SelectionCursor(at), kLevel5);
    Obj(kLevel5, 1)->SetSelected(0);
    // Managers of level 0 also answer on level 1, the higher index first.
    EXPECT_EQ(mNetz->SelectionCursor(at), kLevel0High);
    Obj(kLevel0High, 1)->SetSelected(0);
    EXPECT_EQ(mNetz->SelectionCursor(at), kLevel1);
    Obj(kLevel1, 1)->SetSelected(0);
    EXPECT_EQ(mNetz->SelectionCursor(at), kLevel0);
}

TEST_F(SelectionTest, RectangleOfTheSelectionWithItsHandles)
{
    Fill(kLabels, {{5, 7}, {20, 30}, {90, 90}});
    Fill(kLevel5, {{-3, 12}});
    Obj(kLabels, 1)->SetSelected(1);
    Obj(kLabels, 2)->SetSelected(1);
    Obj(kLevel5, 1)->SetSelected(1);
    gSize.UnitX = 2;
    RCT r{};
    mNetz->SelectionRect(r);
    // Twice the handle of 3 drawing units on every side.
    EXPECT_EQ(r, (RCT{7 - 6, -3 - 12, 30 + 6, 20 + 12}));
}

TEST_F(SelectionTest, SelectAllOnConfirmationAndDeselectHidden)
{
    Fill(kLabels, {{5, 5}, {6, 6}, {7, 7}});
    Fill(kUnselectable, {{5, 5}});
    Obj(kLabels, 3)->mLayerWord &= ~LAYER_VISIBLE;
    // Batch mode confirms.
    EXPECT_EQ(SelectAllAsk(), 1);
    EXPECT_NE(Trace().find("Alle sichtbaren Objekte markieren?"), std::string::npos);
    EXPECT_EQ(Mngr(kLabels).SelectCount(), 2);
    EXPECT_EQ(Mngr(kUnselectable).SelectCount(), 0);
    EXPECT_EQ(mNetz->mSelSummary, 100);

    Obj(kLabels, 2)->mLayerWord &= ~LAYER_VISIBLE;
    mNetz->DeselectHidden();
    EXPECT_EQ(Obj(kLabels, 1)->Selected(), 1);
    EXPECT_EQ(Obj(kLabels, 2)->Selected(), 0);
    EXPECT_EQ(mNetz->mSelSummary, 1);
}

TEST_F(SelectionTest, ScalingToAPositionPlacesTheSelectedPoints)
{
    SelectedPoints(2);
    CPointTransform t(0);
    t.mRef = CWorldPoint(40, 60);
    mNetz->ScaleSelected(0, t);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(Pnt(n)->mPos.IntX(), 40);
        EXPECT_EQ(Pnt(n)->mPos.IntY(), 60);
    }
}

} // namespace
