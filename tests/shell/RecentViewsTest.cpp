// The recent views: recorded by every zoom (the same view once), shown
// again by back and forward without recording anew, pruned after the
// current view and beyond twelve; the object a view keeps; the view
// menu's sub-menu; and the list's record in the graphic file, read by
// python's struct and back by the list itself, with damaged counts refused.
#include "tests/views/ZoomFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/netmodel/ObjRef.h"
#include "SOURCE/shell/RecentViews.h"
#include "SOURCE/views/Zoom.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zlxtest::kNoTable;

class RecentViewsTest : public zlxtest::ZoomFixture {
protected:
    void SetUp() override
    {
        ZoomFixture::SetUp();
        // An unrotated network: views convert to world coordinates.
        gWorldView.Cos = 1;
        gWorldView.Sin = 0;
        ClearRecentViews();
    }
    void TearDown() override
    {
        gCurObjRef = CObjRef{};
        ClearRecentViews();
        SaveRecentViews(); // the saved copy is empty again too
        ZoomFixture::TearDown();
    }

    static CWRect WorldRect(double x1, double y1, double x2, double y2)
    {
        CWRect r(World);
        r.x1 = x1;
        r.y1 = y1;
        r.x2 = x2;
        r.y2 = y2;
        return r;
    }
    static std::vector<double> Coords(const CRecentView& v) { return {v.mRect.x1, v.mRect.y1, v.mRect.x2, v.mRect.y2}; }

    std::filesystem::path File() const { return mScratch.path() / "recent.bin"; }
};

TEST_F(RecentViewsTest, EachZoomRecordsItsViewInWorldCoordinatesOnce)
{
    ASSERT_EQ(ZoomInStep(), 0);
    ASSERT_EQ(gRecentViews.mCount, 1);
    const CRecentView& v = gRecentViews.mViews[0];
    EXPECT_EQ(v.mRect.GetType(), World);
    const CWRect& use = gApplWin.UseRect;
    EXPECT_NEAR(v.mRect.x1, WorldX(use.x1), 1e-6);
    EXPECT_NEAR(v.mRect.x2, WorldX(use.x2), 1e-6);
    EXPECT_NEAR(std::min(v.mRect.y1, v.mRect.y2), WorldY(use.y1), 1e-6);
    EXPECT_EQ(v.mObjSet, 0);

    // The same view again: still one view, and it is current.
    AddRecentView(gApplWin.UseRect, nullptr);
    EXPECT_EQ(gRecentViews.mCount, 1);
    EXPECT_EQ(gRecentViews.mUsedNo, 0);
}

// Fitting the whole network records the view it ends with, once, also when
// it fits a second time around an object drawn beyond its position.
TEST_F(RecentViewsTest, TheWholeNetworkIsOneView)
{
    // Drawn wider than the use area whatever the view.
    AddRect(-200, 400, 1200, 500);
    ASSERT_EQ(ZoomToBorder(0), 0);
    ASSERT_EQ(gRecentViews.mCount, 1);
    const CWRect& use = gApplWin.UseRect;
    const CRecentView& v = gRecentViews.mViews[0];
    EXPECT_NEAR(v.mRect.x1, WorldX(use.x1), 1e-6) << "the view the fit ended with";
    EXPECT_NEAR(v.mRect.x2, WorldX(use.x2), 1e-6);
}

TEST_F(RecentViewsTest, BackShowsTheEarlierViewsAndAZoomThenDropsTheViewsAfterIt)
{
    std::vector<CViewTransform> shown;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(ZoomInStep(), 0);
        shown.push_back(gWorldView);
    }
    ASSERT_EQ(gRecentViews.mCount, 4);
    ASSERT_EQ(gRecentViews.mUsedNo, 3);
    const std::vector<double> first = Coords(gRecentViews.mViews[0]);
    const std::vector<double> second = Coords(gRecentViews.mViews[1]);

    SelectRecentView(RECENTVIEW_BACK);
    EXPECT_EQ(gRecentViews.mCount, 4) << "showing a stored view records none";
    EXPECT_EQ(gRecentViews.mUsedNo, 2);
    ExpectSameView(gWorldView, shown[2], 1e-9);
    SelectRecentView(RECENTVIEW_BACK);
    EXPECT_EQ(gRecentViews.mUsedNo, 1);
    ExpectSameView(gWorldView, shown[1], 1e-9);
    SelectRecentView(RECENTVIEW_FORWARD);
    EXPECT_EQ(gRecentViews.mUsedNo, 2);
    ExpectSameView(gWorldView, shown[2], 1e-9);
    SelectRecentView(0);
    EXPECT_EQ(gRecentViews.mUsedNo, 0);
    ExpectSameView(gWorldView, shown[0], 1e-9);
    SelectRecentView(RECENTVIEW_FORWARD);
    ASSERT_EQ(gRecentViews.mUsedNo, 1);

    // A zoom elsewhere replaces the two views that followed the current one.
    ASSERT_EQ(ZoomOutStep(), 0);
    EXPECT_EQ(gRecentViews.mCount, 3);
    EXPECT_EQ(gRecentViews.mUsedNo, 2);
    EXPECT_EQ(Coords(gRecentViews.mViews[0]), first);
    EXPECT_EQ(Coords(gRecentViews.mViews[1]), second);

    // Forward from the newest and indices outside the list change nothing.
    const CViewTransform now = gWorldView;
    for (int arg : {RECENTVIEW_FORWARD, 3, -1, 12}) {
        SelectRecentView(arg);
        EXPECT_EQ(gRecentViews.mUsedNo, 2) << arg;
    }
    ExpectSameView(gWorldView, now, 0);
}

TEST_F(RecentViewsTest, TheThirteenthViewDropsTheOldest)
{
    for (int i = 1; i <= 13; ++i)
        AddRecentView(WorldRect(i, 0, i + 10, 5), nullptr);
    ASSERT_EQ(gRecentViews.mCount, RECENTCOUNT);
    EXPECT_EQ(gRecentViews.mUsedNo, RECENTCOUNT - 1);
    EXPECT_EQ(gRecentViews.mViews[0].mRect.x1, 2);
    EXPECT_EQ(gRecentViews.mViews[RECENTCOUNT - 1].mRect.x1, 13);
}

TEST_F(RecentViewsTest, AViewKeepsItsMovableObjectOrTheCurrentObject)
{
    CKyxDrawObj* obj = AddRect(0, 0, 10, 10);
    AddRecentView(WorldRect(0, 0, 1, 1), obj);
    EXPECT_EQ(gRecentViews.mViews[0].mObj, CObjRef(kNoTable, 1));
    EXPECT_EQ(gRecentViews.mViews[0].mObjSet, 1);

    gCurObjRef = CObjRef(kNoTable, 1);
    AddRecentView(WorldRect(0, 0, 2, 2), nullptr);
    EXPECT_EQ(gRecentViews.mViews[1].mObj, CObjRef(kNoTable, 1));
    EXPECT_EQ(gRecentViews.mViews[1].mObjSet, 1);
    gCurObjRef = CObjRef(kNoTable, 7); // no such object: not valid
    AddRecentView(WorldRect(0, 0, 3, 3), nullptr);
    EXPECT_EQ(gRecentViews.mViews[2].mObj, CObjRef{});
    EXPECT_EQ(gRecentViews.mViews[2].mObjSet, 0);

    // An object shown later goes to the current view, never to the first.
    SetRecentViewObject(nullptr);
    EXPECT_EQ(gRecentViews.mViews[2].mObjSet, 0);
    SetRecentViewObject(obj);
    EXPECT_EQ(gRecentViews.mViews[2].mObj, CObjRef(kNoTable, 1));
    EXPECT_EQ(gRecentViews.mViews[2].mObjSet, 1);
    gRecentViews.mUsedNo = 0;
    gRecentViews.mViews[0] = CRecentView{};
    SetRecentViewObject(obj);
    EXPECT_EQ(gRecentViews.mViews[0].mObjSet, 0);
}

// A new entry: an empty World rectangle, no object, no editor, no caption.
TEST(RecentView, ANewEntryIsAnEmptyWorldRectangleWithoutObjectOrCaption)
{
    const CRecentView fresh;
    EXPECT_EQ(fresh.mRect.GetType(), World);
    EXPECT_EQ(fresh.mRect.mFlags, 0);
    for (double c : {fresh.mRect.x1, fresh.mRect.y1, fresh.mRect.x2, fresh.mRect.y2})
        EXPECT_EQ(c, 0.0);
    for (int32_t p : {fresh.mRect.left, fresh.mRect.bottom, fresh.mRect.right, fresh.mRect.top})
        EXPECT_EQ(p, 0);
    EXPECT_EQ(fresh.mObj, CObjRef(0, 0));
    EXPECT_EQ(fresh.mObjSet, 0);
    EXPECT_EQ(fresh.mEdiWin, nullptr);
    EXPECT_EQ(fresh.mTitle[0], '\0');
}

TEST_F(RecentViewsTest, TheSubMenuListsTheNewestFirstWithBackAndForward)
{
    for (int i = 1; i <= 3; ++i)
        AddRecentView(WorldRect(i, 0, i + 10, 5), nullptr);
    gRecentViews.mUsedNo = 1;
    MenuItemDef table[RECENTVIEW_MENUSIZE];
    FillRecentViewMenu(table, gRecentViewPrefix);
    EXPECT_EQ(table[0].Id, 20413);
    EXPECT_EQ(table[1].Id, 20414);
    EXPECT_EQ(table[2].Id, 0);
    EXPECT_EQ(table[2].Title, nullptr) << "a separator";
    const char* titles[] = {"1 Ansicht 1", "2 Ansicht 2", "3 Ansicht 3"};
    for (int k = 0; k < 3; ++k) {
        const MenuItemDef& e = table[3 + k];
        ASSERT_NE(e.Title, nullptr);
        EXPECT_STREQ(e.Title, titles[k]);
        EXPECT_EQ(e.Arg, 2 - k);
        EXPECT_EQ(e.IntHandler, SelectRecentView);
        EXPECT_EQ(e.CheckPred(e.Arg), e.Arg == 1 ? 1 : 0);
        EXPECT_EQ(e.DisablePred(e.Arg), 0);
    }
    EXPECT_FALSE(MenuItemNotEnd(&table[6]));

    // Back and forward follow the current view; without a network
    // everything is disabled.
    EXPECT_EQ(RecentViewDisabled(RECENTVIEW_BACK), 0);
    EXPECT_EQ(RecentViewDisabled(RECENTVIEW_FORWARD), 0);
    gRecentViews.mUsedNo = 0;
    EXPECT_EQ(RecentViewDisabled(RECENTVIEW_BACK), 1);
    gRecentViews.mUsedNo = 2;
    EXPECT_EQ(RecentViewDisabled(RECENTVIEW_FORWARD), 1);
    mNetz->mIsOpen = 0;
    EXPECT_EQ(RecentViewDisabled(1), 1);
    mNetz->mIsOpen = 1;
}

TEST_F(RecentViewsTest, TheRecordReadsBackInPythonAndInTheList)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CRecentDoList list(0);
    CRecentView& a = list.NewSlot();
    a.mRect = WorldRect(1.5, -2.25, 1e10, 4.0);
    a.mObj = CObjRef(2, 70000);
    a.mObjSet = 1;
    CRecentView& b = list.NewSlot();
    b.mRect = WorldRect(-0.001, 5, 6, 7);
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(File(), "wb"));
        ASSERT_EQ(list.ReadWrite(1, file), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    static const char* const kScript = R"(
import struct, sys
b = open(sys.argv[1], 'rb').read()
n, = struct.unpack_from('<h', b, 0)
o, out = 2, [str(n)]
for i in range(n):
    x1, y1, x2, y2, typ, no, flag = struct.unpack_from('<4dHih', b, o)
    o += struct.calcsize('<4dHih')
    out.append('%r %r %r %r %d %d %d' % (x1, y1, x2, y2, typ, no, flag))
assert o == len(b), (o, len(b))
print(';'.join(out))
)";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, File().string()}, out), 0) << out;
    EXPECT_EQ(out, "2;1.5 -2.25 10000000000.0 4.0 2 70000 1;-0.001 5.0 6.0 7.0 0 0 0\n");

    CRecentDoList read(0);
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(File(), "rb"));
        ASSERT_EQ(read.ReadWrite(0, file), 0);
    }
    ASSERT_EQ(read.mCount, 2);
    EXPECT_EQ(read.mUsedNo, 1) << "the newest view is current";
    EXPECT_EQ(Coords(read.mViews[0]), Coords(a));
    EXPECT_EQ(Coords(read.mViews[1]), Coords(b));
    EXPECT_EQ(read.mViews[0].mRect.GetType(), World);
    EXPECT_EQ(read.mViews[0].mObj, CObjRef(2, 70000));
    EXPECT_EQ(read.mViews[0].mObjSet, 1);
    EXPECT_EQ(read.mViews[1].mObjSet, 0);
}

TEST_F(RecentViewsTest, ADamagedRecordIsRefusedAndChangesNothing)
{
    const std::string view = std::string(32, '\0') + std::string("\x01\x00\x05\x00\x00\x00\x01\x00", 8);
    const auto le16 = [](int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    struct Case {
        const char* What;
        std::string Bytes;
    };
    const Case cases[] = {
        {"thirteen views", le16(13) + view},
        {"a negative count", le16(-1) + view},
        {"a view cut short", le16(2) + view + view.substr(0, 20)},
        {"no count", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        mScratch.write("recent.bin", c.Bytes);
        CRecentDoList list(0);
        list.NewSlot().mRect = WorldRect(1, 2, 3, 4);
        CBinFile file;
        ASSERT_TRUE(file.Open(File(), "rb"));
        EXPECT_EQ(list.ReadWrite(0, file), -1);
        EXPECT_TRUE(file.Failed());
        EXPECT_EQ(list.mCount, 1);
        EXPECT_EQ(list.mViews[0].mRect.x1, 1);
    }
}

} // namespace
