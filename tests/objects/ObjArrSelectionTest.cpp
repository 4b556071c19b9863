// Whole-array operations on the selection over a small network: toggling
// by box and lasso (hidden objects only beside a single selected polygon),
// the walk for the selection summary, extent and hit of the selected
// objects, deleting them from an array whose objects shift, marking them
// moved and letting the objects that hang on them follow.
#include "tests/netmodel/NetzManagerFixture.h"
#include "tests/objects/GraficObjFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/objects/ObjectTree.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zlxtest;

namespace {

constexpr int kLabels = 1;
constexpr int kChildren = 2;
constexpr int kPoints = 3;
constexpr uint16_t kLabelCode = 1018;
constexpr uint16_t kPolygonCode = 1020;
// Kept in the graphic file: objects without a table.
constexpr uint32_t kGrafFileType = 0x20;

int Marks(const std::vector<std::string>& record)
{
    return int(std::count_if(record.begin(), record.end(),
                             [](const std::string& l) { return l.rfind("DrawSelectionMark", 0) == 0; }));
}

// A stacked object that hangs on another object of the network.
class CChildObj : public CStackObj {
public:
    CChildObj(CKyxObjArr* mngr, CKyxDrawObj* parent) : CStackObj(mngr, 0, 0), mParent(parent) {}
    int DependsOn(CKyxDrawObj* other, int /*flag*/) override { return other == mParent ? 1 : 0; }
    // Counts the times the child was told to follow its parent.
    void Reconnect() override { ++mFollowed; }
    CKyxDrawObj* mParent;
    int mFollowed = 0;
};

// A free-movable point object at its own position.
class CTestPnt : public CCorePntObj {
public:
    CTestPnt(CKyxObjArr* mngr, int x, int y) : CCorePntObj(mngr)
    {
        mPos = CWorldPoint(x, y);
        mState |= OBJSTATE_SHOWN;
    }
    int16_t Typ() override { return kLabelCode; }
};

int Rubbers(const std::vector<std::string>& record)
{
    return int(std::count_if(record.begin(), record.end(),
                             [](const std::string& l) { return l.rfind("DrawRubberRect", 0) == 0; }));
}

class ObjArrSelectionTest : public NetzManagerFixture {
protected:
    void SetUp() override
    {
        NetzManagerFixture::SetUp();
        gTraceLevel = 2;
        Build(POLYGONMNGR, {{kLabels, kLabelCode, 0, kGrafFileType}, {kChildren, kLabelCode, 0, 0, false, {kLabels}},
                          {kPoints, kLabelCode, 0, kGrafFileType}, {POLYGONMNGR, kPolygonCode}});
        Fill(POLYGONMNGR, {{50, 50}});
    }

    CKyxObjArr& Mngr(int typ) { return *mNetz->Obj(uint16_t(typ)); }
    CStackObj* Obj(int typ, int n) { return static_cast<CStackObj*>(Mngr(typ).GetObj(n)); }
    // Manager kPoints with points at (10, 10), (20, 20), (30, 30); the
    // first and the last selected.
    CKyxObjArr& Points()
    {
        CKyxObjArr& mngr = Mngr(kPoints);
        mngr.Allocate(std::make_unique<CTestPnt>(&mngr, 0, 0));
        for (int n = 1; n <= 3; ++n)
            mngr.AddObj(std::make_unique<CTestPnt>(&mngr, 10 * n, 10 * n));
        Pnt(1)->SetSelected(1);
        Pnt(3)->SetSelected(1);
        return mngr;
    }
    CTestPnt* Pnt(int n) { return static_cast<CTestPnt*>(Mngr(kPoints).GetObj(n)); }
    std::vector<int> Selected(int typ)
    {
        std::vector<int> out;
        for (int n = 1; n <= Mngr(typ).Count(); ++n)
            if (Obj(typ, n)->Selected())
                out.push_back(n);
        return out;
    }
};

TEST_F(ObjArrSelectionTest, BoxTogglesWhatItMeetsAndTwiceRestores)
{
    // 1 and 2 stacked in the box, 3 outside, 4 hidden, 5 selection-locked.
    Fill(kLabels, {{5, 5}, {5, 5}, {50, 50}, {6, 6}, {7, 7}});
    Obj(kLabels, 4)->SetShown(0);
    Obj(kLabels, 5)->mLayerWord |= LAYER_SELLOCKED;
    Obj(kLabels, 2)->SetSelected(1);

    Mngr(kLabels).SelectInBox(0, 10, 10, 0, -1, -1);
    EXPECT_EQ(Selected(kLabels), std::vector<int>{1});
    EXPECT_EQ(Mngr(kLabels).SelectCount(), 1);
    // The box's corners may come in either order.
    Mngr(kLabels).SelectInBox(10, 0, 0, 10, -1, -1);
    EXPECT_EQ(Selected(kLabels), std::vector<int>{2});

    // A range of numbers limits the walk.
    Mngr(kLabels).SelectInBox(0, 10, 10, 0, 1, 1);
    EXPECT_EQ(Selected(kLabels), (std::vector<int>{1, 2}));
    // An empty array is left alone.
    Mngr(kChildren).SelectInBox(0, 10, 10, 0, -1, -1);
    EXPECT_EQ(Mngr(kChildren).SelectCount(), 0);
}

TEST_F(ObjArrSelectionTest, LassoTakesHiddenObjectsOnlyBesideTheOneSelectedPolygon)
{
    Fill(kLabels, {{5, 5}, {5, 5}, {40, 40}});
    Fill(kChildren, {{70, 70}});
    Obj(kLabels, 2)->SetShown(0);
    // A lasso whose outline crosses column 5 at y 0 and y 10 (lists from 1).
    const int px[] = {0, 5, 5};
    const int py[] = {0, 0, 10};
    const auto lasso = [&] { Mngr(kLabels).SelectInPolygon(px, py, 0, 10, 10, 0, 2); };

    lasso();
    EXPECT_EQ(Selected(kLabels), std::vector<int>{1});
    lasso();
    EXPECT_TRUE(Selected(kLabels).empty());

    struct Case {
        const char* what;
        bool polygon;
        bool other;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"the one selected object is the polygon", true, false, {1, 2}},
        {"the one selected object is no polygon", false, true, {1}},
        {"a polygon and another object are selected", true, true, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mNetz->SelectAll(0, 0, 1, 0);
        Obj(kLabels, 2)->SetShown(0);
        if (c.polygon)
            Obj(POLYGONMNGR, 1)->SetSelected(1);
        if (c.other)
            Obj(kChildren, 1)->SetSelected(1);
        mNetz->UpdateSelection();
        lasso();
        EXPECT_EQ(Selected(kLabels), c.expected);
    }
}

TEST_F(ObjArrSelectionTest, SearchSelectObjCountsAcrossArrays)
{
    Fill(kLabels, {{5, 5}, {6, 6}});
    Fill(kChildren, {{7, 7}});
    Obj(kLabels, 2)->SetSelected(1);
    SetIsSelect(0);
    EXPECT_EQ(Mngr(kLabels).SearchSelectObj(), 0);
    EXPECT_EQ(GetIsSelect(), 1);
    EXPECT_EQ(mNetz->mSelFoundMngr, kLabels);
    EXPECT_EQ(mNetz->mSelFoundArrNo, 2);
    EXPECT_NE(Trace().find("SearchSelectObj, Obj found:  1  Arrno 2"), std::string::npos);

    Obj(kChildren, 1)->SetSelected(1);
    EXPECT_EQ(Mngr(kChildren).SearchSelectObj(), 1);
    EXPECT_EQ(GetIsSelect(), 100);
}

TEST_F(ObjArrSelectionTest, ExtentAndHitOfTheSelectedObjects)
{
    Fill(kLabels, {{5, 7}, {20, 30}, {90, 90}});
    Obj(kLabels, 1)->SetSelected(1);
    Obj(kLabels, 2)->SetSelected(1);
    // top, left, bottom, right
    int rect[4] = {32766, 32766, -32766, -32766};
    Mngr(kLabels).GetSelExtent(rect);
    EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{7, 5, 30, 20}));

    const CWorldPoint onSecond(20, 30);
    const CWorldPoint onUnselected(90, 90);
    EXPECT_EQ(Mngr(kLabels).HitSelected(&onSecond), 219);
    EXPECT_EQ(Mngr(kLabels).HitSelected(&onUnselected), 0);
}

TEST_F(ObjArrSelectionTest, DeletingConsecutiveObjectsOfAnArrayWithoutTable)
{
    Fill(kLabels, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    for (int n = 2; n <= 4; ++n)
        Obj(kLabels, n)->SetSelected(1);
    Mngr(kLabels).DeleteSelected();
    ASSERT_EQ(Mngr(kLabels).Count(), 2);
    EXPECT_EQ(Obj(kLabels, 1)->mX, 1);
    EXPECT_EQ(Obj(kLabels, 2)->mX, 5);
    EXPECT_EQ(Mngr(kLabels).SelectCount(), 0);

    // The last objects of the array go as well.
    Obj(kLabels, 1)->SetSelected(1);
    Obj(kLabels, 2)->SetSelected(1);
    Mngr(kLabels).DeleteSelected();
    EXPECT_EQ(Mngr(kLabels).Count(), 0);
}

TEST_F(ObjArrSelectionTest, MovedMarksAndChildrenFollowOnlyWithACount)
{
    Fill(kLabels, {{5, 5}, {6, 6}});
    CKyxObjArr& children = Mngr(kChildren);
    children.Allocate(std::make_unique<CStackObj>(&children, -1000, -1000));
    auto* child = static_cast<CChildObj*>(
        children.AddObj(std::make_unique<CChildObj>(&children, static_cast<CKyxDrawObj*>(Obj(kLabels, 1)))));

    // A moved mark without a moved count: nothing follows.
    Obj(kLabels, 1)->mSelected |= OBJSEL_MOVED;
    Mngr(kLabels).UpdateChildren(1);
    EXPECT_EQ(child->mFollowed, 0);

    Obj(kLabels, 1)->mSelected &= ~OBJSEL_MOVED;
    Obj(kLabels, 1)->SetSelected(1);
    Mngr(kLabels).MarkMoved();
    EXPECT_EQ(Mngr(kLabels).mMovedCount, 1);
    EXPECT_EQ(Obj(kLabels, 1)->mSelected, OBJSEL_SELECTED | OBJSEL_MOVED);
    EXPECT_EQ(Obj(kLabels, 2)->mSelected, 0u);
    Mngr(kLabels).UpdateChildren(1);
    EXPECT_EQ(child->mFollowed, 1);

    Mngr(kLabels).ClearMoved();
    EXPECT_EQ(Obj(kLabels, 1)->mSelected, OBJSEL_SELECTED);
}

TEST_F(ObjArrSelectionTest, MarksInvisibleObjectsAndSelectingAllVisible)
{
    Fill(kLabels, {{5, 5}, {6, 6}, {7, 7}});
    Obj(kLabels, 3)->mLayerWord &= ~LAYER_VISIBLE;
    Mngr(kLabels).SelectAllVisible();
    EXPECT_EQ(Selected(kLabels), (std::vector<int>{1, 2}));

    // Hidden but visible objects keep their selection without a mark.
    Obj(kLabels, 2)->SetShown(0);
    TakeDrawRecord();
    Mngr(kLabels).HighlightSelected(1, 0);
    EXPECT_EQ(Marks(TakeDrawRecord()), 1);
    Mngr(kLabels).HighlightSelected(0, 1);
    EXPECT_TRUE(Selected(kLabels).empty());

    Obj(kLabels, 1)->SetSelected(1);
    Obj(kLabels, 1)->mLayerWord &= ~LAYER_VISIBLE;
    Mngr(kLabels).DeselectInvisible();
    EXPECT_TRUE(Selected(kLabels).empty());
    EXPECT_EQ(Mngr(kLabels).SelectCount(), 0);
}

TEST_F(ObjArrSelectionTest, MoveOutlinesShiftAndPlaceTheSelectedPoints)
{
    CKyxObjArr& points = Points();
    const CWorldPoint offset(3, 4);
    TakeDrawRecord();
    points.DrawSelectedOutlines(offset);
    EXPECT_EQ(Rubbers(TakeDrawRecord()), 2);
    // Erasing the old outline draws it once more.
    points.DrawMoveOutlines(1, offset, CWorldPoint(1, 1));
    EXPECT_EQ(Rubbers(TakeDrawRecord()), 4);

    points.ShiftSelected(offset);
    EXPECT_EQ(Pnt(1)->mPos.IntX(), 13);
    EXPECT_EQ(Pnt(1)->mPos.IntY(), 14);
    EXPECT_EQ(Pnt(2)->mPos.IntX(), 20);
    EXPECT_EQ(Pnt(3)->mPos.IntY(), 34);

    points.MoveSelectedTo(CWorldPoint(-5, 7));
    EXPECT_EQ(Pnt(1)->mPos.IntX(), -5);
    EXPECT_EQ(Pnt(3)->mPos.IntY(), 7);
    EXPECT_EQ(Pnt(2)->mPos.IntX(), 20);
}

TEST_F(ObjArrSelectionTest, FinishMovePlacesThePointsAndDrawsOnlyWhenAllowed)
{
    CKyxObjArr& points = Points();
    TakeDrawRecord();
    points.FinishMove(CWorldPoint(40, 60), CWorldPoint(1, 1));
    EXPECT_EQ(Rubbers(TakeDrawRecord()), 2);
    EXPECT_EQ(Pnt(1)->mPos.IntX(), 40);
    EXPECT_EQ(Pnt(3)->mPos.IntY(), 60);
    EXPECT_EQ(Pnt(2)->mPos.IntX(), 20);

    gMoveNoDraw = 1;
    points.FinishMove(CWorldPoint(0, 0), CWorldPoint(1, 1));
    gMoveNoDraw = 0;
    EXPECT_EQ(Rubbers(TakeDrawRecord()), 0);
    EXPECT_EQ(Pnt(1)->mPos.IntX(), 0);
}

class ObjArrTableSelectionTest : public GraficObjFixture {};

TEST_F(ObjArrTableSelectionTest, DeletingFromATableKeepsTheObjectsMarkedDeleted)
{
    MakeTableType({{"K1", "A1", "", "", "", "", ""},
                   {"K2", "A2", "", "", "", "", ""},
                   {"K3", "A3", "", "", "", "", ""}});
    for (int n = 1; n <= 2; ++n) {
        Obj(kWithTable, n)->SetShown(1);
        Obj(kWithTable, n)->SetSelected(1);
    }
    Mngr(kWithTable).DeleteSelected();
    ASSERT_EQ(Mngr(kWithTable).Count(), 3);
    EXPECT_EQ(Obj(kWithTable, 1)->IsDeleted(), 1);
    EXPECT_EQ(Obj(kWithTable, 2)->IsDeleted(), 1);
    EXPECT_EQ(Obj(kWithTable, 3)->IsDeleted(), 0);
    EXPECT_EQ(Mngr(kWithTable).SelectCount(), 0);
}

} // namespace
