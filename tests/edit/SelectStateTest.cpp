// The standard mode's selection helpers over hand-made element arrays:
// which selected objects count, which are pictures for the editing
// rights, the current object found again through its reference (a corner
// standing for its selected polygon, nothing once it is gone), and taking
// back the selection the current object stands for.
#include "tests/objects/HandMadeArrays.h"

#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/objects/ElementClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint16_t kLabels = 9;
constexpr uint16_t kCorners = 19;
constexpr uint16_t kPolygons = 20;
constexpr uint16_t kPictures = 22;
constexpr uint16_t kDxfChildren = 31; // a type under a DXF picture (flag 8)
constexpr uint16_t kPictureCode = 40; // a type of class 1030 elsewhere

class SelectStateTest : public ::testing::Test, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        OpenNet();
        Make(kLabels, "LABEL", 1018);
        Make(kCorners, "POLPOINT", 1019);
        Make(kPolygons, "POLYGON", 1020);
        Make(kPictures, "PICTURE", 1018);
        Make(kDxfChildren, "DXFLINE", 1018, 0x8);
        Make(kPictureCode, "PICTURE2", 1030);
        Link(kPolygons, kCorners);
        for (uint16_t typ : {kLabels, kPictures, kDxfChildren, kPictureCode})
            ASSERT_NE(nullptr, Arr(typ).AddObj(MakeElement(Arr(typ).Desc()->TypeCode(), &Arr(typ))));
        // A triangle, whose corners are the point servers.
        mPol = dynamic_cast<CPolObj*>(Arr(kPolygons).AddObj(MakeElement(1020, &Arr(kPolygons))));
        ASSERT_NE(nullptr, mPol);
        ASSERT_EQ(0, mPol->Activate());
        mPol->mPntCount = 3;
        ASSERT_EQ(0, mPol->AppendPoints());
        ASSERT_EQ(3, Arr(kCorners).Count());
    }
    void TearDown() override
    {
        gStndMode = StndModeState{};
        ReleaseArrays();
    }
    CDrawGraficObj* Obj(uint16_t typ) { return dynamic_cast<CDrawGraficObj*>(Arr(typ).GetObj(1)); }
    void Select(std::initializer_list<uint16_t> types)
    {
        for (uint16_t typ : types)
            Obj(typ)->SetSelected(1);
        mNetz->UpdateSelection();
    }
    CPolObj* mPol = nullptr;
};

// Corners of polygons do not count, but a single one is still a single
// selection by the summary; a label beside a corner is a single selection
// though the summary says several. Managers 21 and 22, the types under a
// DXF picture and class 1030 are pictures, everything else network
// objects.
TEST_F(SelectStateTest, CountsAndPictureTestsFollowTheSelectedTypes)
{
    struct Case {
        const char* what;
        std::vector<uint16_t> selected;
        int count;
        bool single, pictures, netObjects;
    };
    for (const Case& c : {Case{"a label", {kLabels}, 1, true, false, true},
                          Case{"a corner (the summary counts it)", {kCorners}, 0, true, false, true},
                          Case{"a label and a corner", {kLabels, kCorners}, 1, true, false, true},
                          Case{"a picture", {kPictures}, 1, true, true, false},
                          Case{"a DXF child", {kDxfChildren}, 1, true, true, false},
                          Case{"class 1030", {kPictureCode}, 1, true, true, false},
                          Case{"a label and a picture", {kLabels, kPictures}, 2, false, true, true}}) {
        SCOPED_TRACE(c.what);
        mNetz->SelectAll(0, 0, 1, 0);
        for (uint16_t typ : c.selected)
            Obj(typ)->SetSelected(1);
        mNetz->UpdateSelection();
        EXPECT_EQ(c.count, GetSelectCount());
        EXPECT_EQ(c.single, IsSingleSelect());
        EXPECT_EQ(c.pictures, HasSelectedPictures());
        EXPECT_EQ(c.netObjects, HasSelectedNetObjects());
    }
    mNetz->SelectAll(0, 0, 1, 0);
    EXPECT_FALSE(HasSelectedPictures());
    EXPECT_FALSE(HasSelectedNetObjects());
}

// A polygon corner as the current object stands for its polygon while the
// polygon is selected; a reference to an object that is gone gives none.
TEST_F(SelectStateTest, TheCurrentObjectIsFoundAgainByItsReference)
{
    auto* corner = dynamic_cast<CKyxDrawObj*>(Arr(kCorners).GetObj(2));
    ASSERT_NE(nullptr, corner);
    SetCurMoveObj(corner);
    EXPECT_EQ(corner, GetLastFoundObj());
    Select({kPolygons});
    EXPECT_EQ(mPol, GetLastFoundObj()) << "the selected polygon of the corner";
    SetCurMoveObjByRef(kLabels, 1);
    EXPECT_EQ(Obj(kLabels), GetLastFoundObj());
    SetCurMoveObjByRef(kLabels, 2);
    EXPECT_EQ(nullptr, GetLastFoundObj()) << "no second label";
    ClearCurMoveObj();
    EXPECT_EQ(nullptr, GetLastFoundObj());
}

// Without a current object nothing is taken back; with one, several
// selected objects are all deselected, a single one alone.
TEST_F(SelectStateTest, DeselectCurrentTakesBackWhatTheCurrentObjectStandsFor)
{
    Select({kLabels, kPictures});
    ClearCurMoveObj();
    DeselectCurrent();
    EXPECT_EQ(100, GetIsSelect()) << "nothing without a current object";

    SetCurMoveObj(Obj(kLabels));
    DeselectCurrent();
    EXPECT_EQ(0, GetIsSelect());
    EXPECT_EQ(nullptr, gStndMode.CurObj);

    Select({kLabels});
    SetCurMoveObj(Obj(kLabels));
    Select({kPictures});
    SetCurMoveObj(Obj(kPictures));
    Obj(kLabels)->SetSelected(0);
    mNetz->UpdateSelection();
    ASSERT_EQ(1, GetIsSelect());
    DeselectCurrent();
    EXPECT_EQ(0, GetIsSelect());
    EXPECT_FALSE(Obj(kPictures)->mSelected & OBJSEL_SELECTED);
}

} // namespace
