// The network's selection over a small network: the summary state, the
// box around stacked objects, moving in bulk mode, deleting from arrays
// whose objects shift, the cursor over the selection (none over pictures
// while they are read-only), the selection's rectangle and the commands
// that select everything or drop what is hidden; scaling, transforming
// and dragging the selected free objects.
#include "tests/netmodel/NetzManagerFixture.h"
#include "tests/objects/HandMadeArrays.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/PointTransform.h"
#include "SOURCE/objects/WorldView.h"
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
constexpr int kNodeDeps = 8;
constexpr int kPipes = 9;
constexpr int kLinks = 11;
constexpr int kPointSrvrs = 19;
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

// A link between no nodes.
class CTestLink : public CStrObj {
public:
    using CStrObj::CStrObj;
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

int Rubbers(const std::vector<std::string>& record)
{
    return int(std::count_if(record.begin(), record.end(),
                             [](const std::string& l) { return l.rfind("DrawRubberRect", 0) == 0; }));
}

void ExpectWorld(const CWorldPoint& p, double x, double y)
{
    EXPECT_NEAR(p.WorldX(), x, 1e-6);
    EXPECT_NEAR(p.WorldY(), y, 1e-6);
}

class SelectionTest : public NetzManagerFixture {
protected:
    void SetUp() override
    {
        NetzManagerFixture::SetUp();
        gTraceLevel = 2;
        gSize = SizeRec{};
        mSavedView = gWorldView;
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        Build(PICMNGR, {{kLabels, kLabelCode, 0, kGrafFileType},
                          {kPoints, kLabelCode, 0, kGrafFileType},
                          {kLevel5, kLabelCode, 5},
                          {kLevel0, kLabelCode, 0},
                          {kLevel1, kLabelCode, 1},
                          {kLevel0High, kLabelCode, 0},
                          {kUnselectable, kLabelCode, 0, kNotSelectable},
                          {kNodeDeps, 1005},
                          {kPipes, 1002},
                          {kLinks, 1003},
                          {kPointSrvrs, 1019},
                          {PICTPOINTMNGR, 1021},
                          {PICMNGR, 1030}});
    }

    void TearDown() override
    {
        gOptn.PicReadOnly = 0;
        gBulkUpdate = 0;
        gWorldView = mSavedView;
        NetzManagerFixture::TearDown();
    }

    CKyxObjArr& Mngr(int typ) { return *mNetz->Obj(uint16_t(typ)); }
    CDrawGraficObj* Obj(int typ, int n) { return static_cast<CDrawGraficObj*>(Mngr(typ).GetObj(n)); }
    CTestPnt* Pnt(int n) { return static_cast<CTestPnt*>(Mngr(kPoints).GetObj(n)); }
    CViewTransform mSavedView;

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
    // Appends a selected object made by make to manager typ (with a dummy
    // the first time).
    template <class Make> CKyxDrawObj* AddSelected(int typ, Make make)
    {
        CKyxObjArr& mngr = Mngr(typ);
        if (mngr.Count() == 0)
            mngr.Allocate(make(&mngr));
        auto* obj = static_cast<CKyxDrawObj*>(mngr.AddObj(make(&mngr)));
        obj->SetSelected(1);
        return obj;
    }
    // A selected free point of manager typ at the world position (x, y).
    CTestPnt* SelectedPntAt(int typ, double x, double y)
    {
        auto* pnt = static_cast<CTestPnt*>(
            AddSelected(typ, [](CKyxObjArr* m) { return std::make_unique<CTestPnt>(m, 0, 0); }));
        pnt->mPos.SetWorld(x, y);
        return pnt;
    }
    void SelectedLink(int typ)
    {
        AddSelected(typ, [](CKyxObjArr* m) { return std::make_unique<CTestLink>(m); });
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

    // A current object of an earlier selection is forgotten: the one
    // selected object is the last found one.
    SetCurMoveObj(mNetz->Obj(kLabels)->GetObj(1));
    mNetz->SelectBox(45, 45, 55, 55);
    EXPECT_EQ(mNetz->mSelSummary, 1);
    EXPECT_EQ(mNetz->mSelFoundMngr, kLabels);
    EXPECT_EQ(mNetz->mSelFoundArrNo, 2);
    EXPECT_EQ(gStndMode.LastFoundObj.mTyp, kLabels);
    EXPECT_EQ(gStndMode.LastFoundObj.mArrNo, 2);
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
    FillCursors(PICMNGR, 5, 5);
    FillCursors(PICTPOINTMNGR, 5, 5);
    Obj(kLabels, 1)->SetSelected(1);
    const CWorldPoint at(5, 5);
    EXPECT_EQ(mNetz->SelectionCursor(at), kLabels);

    for (int pictures : {PICMNGR, PICTPOINTMNGR}) {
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

namespace {

TEST_F(SelectionTest, ScalingAboutAPointMovesTheSelectedFreeObjects)
{
    CTestPnt* a = SelectedPntAt(kPoints, 30, 40);
    CTestPnt* b = SelectedPntAt(kLabels, -10, 20);
    CTestPnt* still = SelectedPntAt(kPoints, 50, 50);
    still->SetSelected(0);
    // Point servers follow their clients; node-dependent objects are not
    // free-moveable.
    CTestPnt* corner = SelectedPntAt(kPointSrvrs, 30, 40);
    CTestPnt* hanging = SelectedPntAt(kNodeDeps, 30, 40);

    // Twice in x, half in y, about (10, 20).
    CPointTransform t(0);
    t.mRef.SetWorld(10, 20);
    t.mA = 2;
    t.mB = 0.5f;
    TakeDrawRecord();
    mNetz->ScaleSelected(1, t);
    ExpectWorld(a->mPos, 50, 30);
    ExpectWorld(b->mPos, -30, 20);
    ExpectWorld(still->mPos, 50, 50);
    ExpectWorld(corner->mPos, 30, 40);
    ExpectWorld(hanging->mPos, 30, 40);
    EXPECT_EQ(a->mSelected & OBJSEL_SELECTED, OBJSEL_SELECTED);
    EXPECT_GT(Marks(TakeDrawRecord()), 0);
    EXPECT_EQ(mNetz->mSelSummary, 100);
}

TEST_F(SelectionTest, TransformingTurnsAndShiftsTheSelection)
{
    struct Case {
        uint32_t mode;
        double x, y; // the image of (1, 100) under a quarter turn and a shift of 10 in x
    };
    for (const Case c : {Case{1, 110, -1}, Case{2, -90, 1}}) {
        SCOPED_TRACE(c.mode);
        CTestPnt* pnt = SelectedPntAt(kPoints, 1, 100);
        CTestPnt* other = SelectedPntAt(kLabels, 1, 100);
        CTestPnt* hanging = SelectedPntAt(kNodeDeps, 1, 100);
        CTestPnt* corner = SelectedPntAt(kPointSrvrs, 1, 100);
        CTestPnt* still = SelectedPntAt(kPoints, 1, 100);
        still->SetSelected(0);
        SelectedLink(kPipes);
        SelectedLink(kLinks);
        CPointTransform t(10.0, 0.0, 0.0, 1.0);
        t.mMode = c.mode;
        const size_t traced = Trace().size();
        mNetz->TransformSelected(t);

        ExpectWorld(pnt->mPos, c.x, c.y);
        ExpectWorld(other->mPos, c.x, c.y);
        ExpectWorld(hanging->mPos, c.x, c.y);
        // A selected corner moves with its client only, never on its own.
        ExpectWorld(corner->mPos, 1, 100);
        ExpectWorld(still->mPos, 1, 100);
        // Links cannot follow yet and say so; a pipe has its own operation.
        const std::string trace = Trace().substr(traced);
        EXPECT_NE(trace.find("LeiTransform: link 9/"), std::string::npos);
        EXPECT_NE(trace.find("StrTransform: link 11/"), std::string::npos);
        EXPECT_EQ(trace.find("StrTransform: link 9/"), std::string::npos);
        EXPECT_EQ(mNetz->mSelSummary, 100);
    }
}

TEST_F(SelectionTest, DraggingShowsTheSelectionWithoutMovingIt)
{
    const int savedGrid = gGridSnap;
    const int savedPict = gPictSnap;
    gGridSnap = gPictSnap = 0;
    CTestPnt* a = SelectedPntAt(kPoints, 10, 10);
    CTestPnt* b = SelectedPntAt(kNodeDeps, 20, 20);
    CTestPnt* corner = SelectedPntAt(kPointSrvrs, 30, 30);
    CTestPnt* still = SelectedPntAt(kLabels, 40, 40);
    still->SetSelected(0);
    SelectedLink(kLinks);
    a->BeginMove(CWorldPoint(5.0, 5.0));

    struct Case {
        int noRubber;
        int rubbers;
    };
    // The two taking part draw their rubber band unless told not to; the
    // corner and the unselected object take no part.
    for (const Case c : {Case{0, 2}, Case{1, 0}}) {
        SCOPED_TRACE(c.noRubber);
        TakeDrawRecord();
        const size_t traced = Trace().size();
        CWorldPoint out;
        mNetz->DragSelected(&out, CWorldPoint(12.0, 8.0), c.noRubber);
        EXPECT_DOUBLE_EQ(out.x, 7);
        EXPECT_DOUBLE_EQ(out.y, 3);
        EXPECT_EQ(Rubbers(TakeDrawRecord()), c.rubbers);
        EXPECT_NE(Trace().substr(traced).find("StrDragMove: link 11/1 not changed"), std::string::npos);
    }
    CWorldPoint last;
    a->EndMove(&last);
    EXPECT_DOUBLE_EQ(last.x, 7);
    ExpectWorld(a->mPos, 10, 10);
    ExpectWorld(b->mPos, 20, 20);
    ExpectWorld(corner->mPos, 30, 30);
    EXPECT_EQ(mNetz->mSelSummary, 100);
    gGridSnap = savedGrid;
    gPictSnap = savedPict;
}

} // namespace

namespace {

// A polygon of the network with its corner points.
class SelectionPolygonTest : public TablesFixture, protected HandMadeArrays {
protected:
    static constexpr uint16_t kCorners = 19;

    void SetUp() override
    {
        TablesFixture::SetUp();
        OpenNet();
        Make(kCorners, "POINT", 1019);
        Make(POLYGONMNGR, "POLYGON", 1020, kGrafFileType);
        Arr(POLYGONMNGR).mSrvrArr = &Arr(kCorners);
        Arr(kCorners).mClientArr = &Arr(POLYGONMNGR);
    }
    void TearDown() override
    {
        ReleaseArrays();
        TablesFixture::TearDown();
    }
    // A polygon with three corners at (10 i, 20 i), i = 1 .. 3.
    CPolObj* NewPolygon()
    {
        auto* pol = dynamic_cast<CPolObj*>(Arr(POLYGONMNGR).AddObj(MakeElement(1020, &Arr(POLYGONMNGR))));
        EXPECT_EQ(pol->Activate(), 0);
        pol->mPntCount = 3;
        EXPECT_EQ(pol->AppendPoints(), 0);
        for (int32_t i = 1; i <= 3; ++i)
            pol->PntSrvr(i)->mPos.SetDev(10.0 * i, 20.0 * i);
        return pol;
    }
};

TEST_F(SelectionPolygonTest, APolygonTakesItsSelectedCornersAlongOnce)
{
    CPolObj* pol = NewPolygon();
    pol->SetSelected(1);
    pol->PntSrvr(2)->SetSelected(1);
    // Its corners are selected with it.
    ASSERT_GT(Arr(kCorners).SelectCount(), 0);

    // Twice the size about the origin.
    CPointTransform t(0);
    t.mA = 2;
    t.mB = 2;
    mNetz->TransformSelected(t);
    for (int32_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(pol->PntSrvr(i)->mPos.x, 20.0 * i);
        EXPECT_DOUBLE_EQ(pol->PntSrvr(i)->mPos.y, 40.0 * i);
    }
    mNetz->ScaleSelected(1, t);
    for (int32_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(pol->PntSrvr(i)->mPos.x, 40.0 * i);
        EXPECT_DOUBLE_EQ(pol->PntSrvr(i)->mPos.y, 80.0 * i);
    }
}

} // namespace
