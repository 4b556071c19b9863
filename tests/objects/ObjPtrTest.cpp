// The object pointer: walks over unallocated and short managers, the
// filters for deleted, inactive and selected objects, the remembered
// filtered count, re-fetching while objects are removed, and the typed
// start's class check.
#include "tests/objects/GraficObjFixture.h"

#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVars.h"

#include <vector>

namespace zlxtest {
namespace {

class ObjPtrTest : public GraficObjFixture {
protected:
    void SetUp() override
    {
        GraficObjFixture::SetUp();
        AddObjs(kNoTable, 5);
    }
    // The numbers a walk delivers.
    static std::vector<int> Walk(CObjPtrCore& p)
    {
        std::vector<int> seen;
        for (; p.mArrNo <= p.mCount; p.Next())
            seen.push_back(p.mArrNo);
        return seen;
    }
    using Nos = std::vector<int>;
    static size_t Occurrences(const std::string& text, const std::string& part)
    {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

TEST_F(ObjPtrTest, EmptyAndShortWalksDeliverNothing)
{
    CKyxObjArr unallocated;
    CObjPtr<> p;
    p.Start(&unallocated, 1);
    EXPECT_EQ(p.mCount, 0);
    EXPECT_EQ(p.mArrNo, 1);
    EXPECT_EQ(p.Obj(), nullptr);
    EXPECT_TRUE(Walk(p).empty());

    p.Start(&Mngr(kNoTable), 7);
    EXPECT_EQ(p.Obj(), nullptr);
    EXPECT_TRUE(Walk(p).empty());

    p.Start(nullptr, 1);
    EXPECT_NE(Trace().find("\"Mngr\""), std::string::npos);

    p.Init(kNoTable, 0);
    EXPECT_EQ(p.Obj(), Obj(kNoTable, 1));
    EXPECT_EQ(Walk(p), (Nos{1, 2, 3, 4, 5}));
    EXPECT_EQ(p.mVisits, 5);
    EXPECT_EQ(p.Count(), 5);
}

TEST_F(ObjPtrTest, FiltersSkipDeletedInactiveAndUnselectedObjects)
{
    Obj(kNoTable, 1)->mState |= OBJSTATE_DELETED;
    Obj(kNoTable, 2)->mState |= OBJSTATE_DELETED;
    CObjPtr<> p;
    p.Init(&Mngr(kNoTable), OBJPTR_SKIPDELETED);
    EXPECT_EQ(p.mArrNo, 3);
    EXPECT_EQ(p.Obj(), Obj(kNoTable, 3));
    EXPECT_EQ(p.mVisits, 0);
    EXPECT_EQ(Walk(p), (Nos{3, 4, 5}));

    // Deleted objects count as inactive; the filtered count is walked
    // once and then remembered.
    Obj(kNoTable, 2)->mState &= ~OBJSTATE_DELETED;
    Obj(kNoTable, 4)->mState |= OBJSTATE_ZONEINACTIVE;
    p.Init(&Mngr(kNoTable), OBJPTR_SKIPINACTIVE);
    EXPECT_EQ(p.Count(), 3);
    Obj(kNoTable, 5)->mState |= OBJSTATE_ZONEINACTIVE;
    EXPECT_EQ(p.Count(), 3);
    EXPECT_EQ(Walk(p), (Nos{2, 3}));

    // Selected objects only: the count is the manager's selection count.
    for (int n : {2, 4})
        Obj(kNoTable, n)->Select();
    p.Init(&Mngr(kNoTable), OBJPTR_SELECTED);
    EXPECT_EQ(p.Count(), 2);
    EXPECT_EQ(Walk(p), (Nos{2, 4}));
    // "Selection only if the tool option asks": the option is off.
    p.Init(&Mngr(kNoTable), OBJPTR_USESELECTION);
    EXPECT_EQ(Walk(p), (Nos{1, 2, 3, 4, 5}));
}

TEST_F(ObjPtrTest, ToolSelectionFlagNarrowsOnlyWhenTheManagerHasASelection)
{
    const int32_t saved = gOptnTool.UseSelection;
    gOptnTool.UseSelection = 1;
    CObjPtr<> p;
    p.Init(&Mngr(kNoTable), OBJPTR_USESELECTION);
    EXPECT_EQ(p.mFlags & OBJPTR_SELECTED, 0);
    EXPECT_EQ(Walk(p), (Nos{1, 2, 3, 4, 5}));
    EXPECT_EQ(p.Count(), 5);

    for (int n : {3, 5})
        Obj(kNoTable, n)->Select();
    p.Init(&Mngr(kNoTable), OBJPTR_USESELECTION);
    EXPECT_NE(p.mFlags & OBJPTR_SELECTED, 0);
    EXPECT_EQ(p.Count(), 2);
    EXPECT_EQ(Walk(p), (Nos{3, 5}));
    gOptnTool.UseSelection = saved;
}

TEST_F(ObjPtrTest, StartTakesTheArraysShapeAndAStartBehindOneKeepsTheVisits)
{
    CObjPtr<> p;
    p.Init(&Mngr(kNoTable), 0);
    EXPECT_EQ(p.mTyp, kNoTable);
    EXPECT_EQ(p.mObjSize, Mngr(kNoTable).Size());
    EXPECT_EQ(p.mFiltCount, -1);
    p.Next();
    p.Next();
    p.Start(&Mngr(kNoTable), 4);
    EXPECT_EQ(p.mVisits, 2);
    EXPECT_EQ(p.Obj(), Obj(kNoTable, 4));
    EXPECT_EQ(Walk(p), (Nos{4, 5}));
}

TEST_F(ObjPtrTest, RefetchesWhileObjectsAreRemoved)
{
    CObjPtr<> p;
    p.Init(&Mngr(kNoTable), OBJPTR_REFRESH | OBJPTR_RECOUNT);
    p.Next();
    CTestObj* third = Obj(kNoTable, 3);
    ASSERT_EQ(Mngr(kNoTable).RemoveObj(2), 0);
    EXPECT_EQ(p.Obj(), third);
    EXPECT_EQ(p.mCount, 4);
    p.Next();
    EXPECT_EQ(p.mArrNo, 3);
    EXPECT_EQ(p.Obj(), Obj(kNoTable, 3));
    ASSERT_EQ(Mngr(kNoTable).RemoveObj(4), 0);
    ASSERT_EQ(Mngr(kNoTable).RemoveObj(3), 0);
    EXPECT_EQ(p.Obj(), nullptr); // beyond the new end
    EXPECT_EQ(p.mCount, 2);
}

TEST_F(ObjPtrTest, TypedStartReportsAnotherClassOnceAndStillWalks)
{
    CObjPtr<CKnoObj> nodes;
    nodes.Init(kNoTable, 0);
    const std::string report = "*** Internal Error: \"dynamic_cast<t *>(CObjPtr::Obj())\"";
    const size_t reported = Occurrences(Trace(), report);
    ASSERT_EQ(reported, 1u);
    EXPECT_EQ(nodes.Obj(), nullptr);
    EXPECT_EQ(Walk(nodes), (Nos{1, 2, 3, 4, 5}));
    EXPECT_EQ(Occurrences(Trace(), report), reported);

    CObjPtr<CTestObj> tests;
    tests.Init(kNoTable, 0);
    EXPECT_EQ(tests.Obj(), Obj(kNoTable, 1));
}

} // namespace
} // namespace zlxtest
