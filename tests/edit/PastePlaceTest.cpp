// Placement of pasted objects over hand-made managers in an identity view
// (drawing rectangle 0..1000 x 0..800, display-unit factor 2): an empty
// network keeps the block's coordinates, a paste into the source network
// is shifted by 5 units times the factor, a box within the view (50 units
// of tolerance) needs no question, the four answers of the question, the
// fit factor about (A.x, B.y) with boxes without extent, and the placing
// of single objects, DXF children left unselected.
#include "tests/objects/HandMadeArrays.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/edit/PastePlace.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kLabels = 18;
constexpr uint16_t kDxfLabels = 31;
constexpr uint32_t kDxfChild = 0x8;
// Answers of the placement question.
constexpr int kFit = 0;
constexpr int kCancel = 1;
constexpr int kKeep = 2;
constexpr int kMove = 3;

class PastePlaceTest : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        mSavedView = gWorldView;
        mSavedWin = gApplWin;
        mSavedSize = gSize;
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        gApplWin.GrafRect.Set(0, 0, 1000, 800, GSS);
        gApplWin.UseRect.Set(0, 0, 1000, 800, GSS);
        gSize.UnitX = 2;
        kit::ClearScriptedAnswers();
        // The placement question is answered by the test's script
        // (unattended runs take its first button).
        mSavedBatch = gBatchMode;
        mSavedUnattended = gUnattendedRun;
        gBatchMode = 0;
        gUnattendedRun = 0;
        ClearPasteState();
        OpenNet();
        Make(kLabels, "LABEL", 1018);
        Make(kDxfLabels, "DXFLABEL", 1018, kDxfChild);
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        ClearPasteState();
        ReleaseArrays();
        gWorldView = mSavedView;
        gApplWin = mSavedWin;
        gSize = mSavedSize;
        gBatchMode = mSavedBatch;
        gUnattendedRun = mSavedUnattended;
        TablesFixture::TearDown();
    }

    CFreeMoveObj* NewLabel(uint16_t typ, double x, double y)
    {
        auto* lbl = dynamic_cast<CFreeMoveObj*>(Arr(typ).AddObj(MakeElement(1018, &Arr(typ))));
        EXPECT_NE(lbl, nullptr);
        lbl->Pos()->SetDev(x, y);
        return lbl;
    }
    // A box from the world corners A (x1, y2) and B (x2, y1).
    static PasteBox Box(float x1, float y1, float x2, float y2) { return PasteBox{x1, y2, x2, y1}; }

    CViewTransform mSavedView;
    ApplWin mSavedWin;
    SizeRec mSavedSize;
    int mSavedBatch = 0;
    int mSavedUnattended = 0;
};

TEST_F(PastePlaceTest, AnEmptyNetworkKeepsTheCoordinatesWithoutAQuestion)
{
    kit::PushScriptedAnswer(kCancel);
    CWorldPoint shift(7.0, 7.0);
    EXPECT_EQ(PastePlacement(1, Box(5000, 5000, 6000, 6000), &shift), 0);
    EXPECT_EQ(gPasteState.KeepPosition, 1);
    EXPECT_EQ(gPasteState.ShiftX, 0);
    EXPECT_DOUBLE_EQ(shift.x, 0.0);
    EXPECT_DOUBLE_EQ(shift.y, 0.0);
}

// Each paste clears the state, so a second paste into the source lands at
// the same offset as the first.
TEST_F(PastePlaceTest, PastesIntoTheSourceLandAtTheSameOffset)
{
    NewLabel(kLabels, 100, 100);
    for (int paste = 0; paste < 2; ++paste) {
        ClearPasteState();
        CWorldPoint shift;
        ASSERT_EQ(PastePlacement(1, Box(90, 90, 200, 200), &shift), 0);
        EXPECT_DOUBLE_EQ(shift.x, 10.0) << paste;
        EXPECT_DOUBLE_EQ(shift.y, 10.0) << paste;
        EXPECT_EQ(gPasteState.KeepPosition + gPasteState.Moved + gPasteState.Fit, 0);
    }
    // From another network the block stays where it is.
    ClearPasteState();
    CWorldPoint shift;
    ASSERT_EQ(PastePlacement(0, Box(90, 90, 200, 200), &shift), 0);
    EXPECT_DOUBLE_EQ(shift.x, 0.0);
}

// The box may reach 50 units beyond each side of the drawing rectangle; a
// unit more asks (the scripted Cancel then ends the paste).
TEST_F(PastePlaceTest, ABoxWithinTheToleranceNeedsNoQuestion)
{
    NewLabel(kLabels, 100, 100);
    const struct {
        PasteBox box;
        int result;
    } cases[] = {
        {Box(-50, -50, 1050, 850), 0}, {Box(-51, 0, 100, 100), -1}, {Box(0, -51, 100, 100), -1},
        {Box(0, 0, 1051, 100), -1},    {Box(0, 0, 100, 851), -1},
    };
    for (const auto& c : cases) {
        kit::ClearScriptedAnswers();
        kit::PushScriptedAnswer(kCancel);
        ClearPasteState();
        CWorldPoint shift;
        EXPECT_EQ(PastePlacement(0, c.box, &shift), c.result) << c.box.AX << " " << c.box.BY;
    }
}

TEST_F(PastePlaceTest, TheAnswersFitKeepAndMove)
{
    NewLabel(kLabels, 100, 100);
    const PasteBox far = Box(3000, 2000, 5000, 2400);
    const struct {
        int answer;
        int keep, moved, fit;
    } cases[] = {{kFit, 0, 1, 1}, {kKeep, 1, 0, 0}, {kMove, 0, 1, 0}};
    for (const auto& c : cases) {
        ClearPasteState();
        kit::PushScriptedAnswer(c.answer);
        CWorldPoint shift;
        ASSERT_EQ(PastePlacement(1, far, &shift), 0) << c.answer;
        EXPECT_EQ(gPasteState.KeepPosition, c.keep) << c.answer;
        EXPECT_EQ(gPasteState.Moved, c.moved) << c.answer;
        EXPECT_EQ(gPasteState.Fit, c.fit) << c.answer;
        if (c.moved) {
            // A.x to 0 and B.y to the rectangle's y1, plus the offset of a
            // paste into the source.
            EXPECT_DOUBLE_EQ(shift.x, 10.0 - 3000.0) << c.answer;
            EXPECT_DOUBLE_EQ(shift.y, 0.0 - 2000.0 + 10.0) << c.answer;
        } else {
            EXPECT_DOUBLE_EQ(shift.x, 10.0) << c.answer;
        }
    }
}

TEST_F(PastePlaceTest, FitScalesAboutCornerAxAndCornerBy)
{
    const struct {
        PasteBox box;
        double factor;
    } cases[] = {
        {Box(100, 50, 2100, 850), 0.5},  // twice the view's width
        {Box(0, 0, 500, 1600), 0.5},     // twice its height
        {Box(100, 0, 100, 1600), 0.5},   // no width: the height decides
        {Box(0, 300, 4000, 300), 0.25},  // no height: the width decides
        {Box(40, 30, 40, 30), 1.0},      // a point keeps its size
        {Box(0, 0, 250, 200), 4.0},      // a small box grows
    };
    for (const auto& c : cases) {
        gPasteState.Fit = 1;
        double fx = 0;
        double fy = 0;
        const CWorldPoint origin = PasteFitScale(c.box, &fx, &fy);
        EXPECT_DOUBLE_EQ(fx, c.factor) << c.box.AX << " " << c.box.BX;
        EXPECT_DOUBLE_EQ(fy, c.factor);
        EXPECT_DOUBLE_EQ(origin.x, c.box.AX);
        EXPECT_DOUBLE_EQ(origin.y, c.box.BY);
    }
    gPasteState.Fit = 0;
    double fx = 0;
    double fy = 0;
    PasteFitScale(Box(100, 50, 2100, 850), &fx, &fy);
    EXPECT_DOUBLE_EQ(fx, 1.0);
    EXPECT_DOUBLE_EQ(fy, 1.0);
}

// A label at (2100, 850) in a fitted box from (100, 50): scaled by 0.5
// about (100, 50) to (1100, 450), then shifted by (-100 + 10, -50 + 10).
// The DXF child moves the same but stays unselected.
TEST_F(PastePlaceTest, PlacedObjectsAreScaledShiftedAndSelected)
{
    CFreeMoveObj* lbl = NewLabel(kLabels, 2100, 850);
    CFreeMoveObj* child = NewLabel(kDxfLabels, 2100, 850);
    gPasteState.Fit = 1;
    gPasteState.Moved = 1;
    const CWorldPoint shift(-90.0, -40.0);
    const CWorldPoint origin(100.0, 50.0);
    for (CFreeMoveObj* obj : {lbl, child})
        PlacePastedObj(obj, obj->Manager(), shift, origin, 0.5, 0.5);
    for (CFreeMoveObj* obj : {lbl, child}) {
        EXPECT_NEAR(obj->Pos()->x, 1010.0, 1e-3);
        EXPECT_NEAR(obj->Pos()->y, 410.0, 1e-3);
    }
    EXPECT_TRUE(lbl->Selected());
    EXPECT_FALSE(child->Selected());

    // Without fit or move only the shift applies.
    ClearPasteState();
    CFreeMoveObj* plain = NewLabel(kLabels, 300, 200);
    PlacePastedObj(plain, plain->Manager(), CWorldPoint(10.0, 10.0), origin, 0.5, 0.5);
    EXPECT_NEAR(plain->Pos()->x, 310.0, 1e-3);
    EXPECT_NEAR(plain->Pos()->y, 210.0, 1e-3);

    // An object that its own reading deleted is neither selected nor
    // moved: deleted, it could not be deselected before the next paste.
    CFreeMoveObj* gone = NewLabel(kLabels, 300, 200);
    gone->SetDeleted(1);
    PlacePastedObj(gone, gone->Manager(), CWorldPoint(10.0, 10.0), origin, 0.5, 0.5);
    EXPECT_FALSE(gone->Selected());
    EXPECT_NEAR(gone->Pos()->x, 300.0, 1e-3);
}

} // namespace
