// The house manager's visibility pass and drawing: the widened view
// rectangle with its edges, the plain pass while houses follow their
// nodes, the scale that hides houses, the same shown houses on one thread
// and on eight, and tiny symbols drawn as pixels.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "tests/netmodel/NetzManagerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zlxtest {
namespace {

class HauArrViewsTest : public NetzManagerFixture {
protected:
    void SetUp() override
    {
        NetzManagerFixture::SetUp();
        mSavedGraf = gOptnGraf;
        mSavedOptn = gOptn;
        mSavedSize = gSize;
        mSavedView = gWorldView;
        mSavedWin = gApplWin.WinRect;
        mSavedW = gHauSymWidth;
        mSavedH = gHauSymHeight;
        Build(40, {{KNOMNGR, 1001}, {HAUMNGR, 1008, 0, 0, false, {KNOMNGR}}});
        gOptnGraf.HausConnect = 0;
        gOptn.DisableHAAboveScale = 0;
        gApplWin.WinRect.Set(0, 0, 100, 100, GSS);
        (void)TakeDrawRecord();
    }
    void TearDown() override
    {
        gOptnGraf = mSavedGraf;
        gOptn = mSavedOptn;
        gSize = mSavedSize;
        gWorldView = mSavedView;
        gApplWin.WinRect = mSavedWin;
        gHauSymWidth = mSavedW;
        gHauSymHeight = mSavedH;
        gSingleThreadMode = 0;
        NetzManagerFixture::TearDown();
    }

    CHauArr* Houses() { return static_cast<CHauArr*>(mNetz->Obj(HAUMNGR)); }
    CHauObj* Hau(int n) { return dynamic_cast<CHauObj*>(Houses()->GetObj(n)); }

    // One house per point, in order.
    void MakeHouses(const std::vector<std::pair<int, int>>& points)
    {
        ASSERT_NE(Houses()->AddObjects(int32_t(points.size())), nullptr);
        for (size_t i = 0; i < points.size(); ++i)
            Hau(int(i) + 1)->mPos.SetDev(double(points[i].first), double(points[i].second));
    }

    std::vector<int> Shown()
    {
        std::vector<int> out;
        for (int n = 1; n <= Houses()->Count(); ++n)
            out.push_back(Hau(n)->IsShown());
        return out;
    }

    Optn mSavedOptn;
    OptnGraf mSavedGraf;
    SizeRec mSavedSize;
    CViewTransform mSavedView;
    CWRect mSavedWin{GSS};
    float mSavedW = 0;
    float mSavedH = 0;
};

// View 0..100 both ways, half extents 2.6 and 1.6 rounded to 3 and 2: the
// test rectangle is -3..103 across and -2..102 up, edges included.
TEST_F(HauArrViewsTest, HousesOnTheWidenedEdgeAreShownAndOnlyThose)
{
    gHauSymWidth = 2.6f;
    gHauSymHeight = 1.6f;
    struct Case {
        int x, y;
        int shown;
    };
    const Case cases[] = {
        {50, 50, 1},  {-3, 50, 1}, {-4, 50, 0},  {103, 50, 1}, {104, 50, 0}, {50, -2, 1},
        {50, -3, 0},  {50, 102, 1}, {50, 103, 0}, {-3, -2, 1},  {103, 102, 1}, {-400, 50, 0},
    };
    std::vector<std::pair<int, int>> points;
    std::vector<int> expected;
    for (const Case& c : cases) {
        points.push_back({c.x, c.y});
        expected.push_back(c.shown);
    }
    // A deleted house inside the view is never shown.
    points.push_back({50, 50});
    expected.push_back(0);
    MakeHouses(points);
    ASSERT_FALSE(HasFatalFailure());
    Hau(int(points.size()))->mState |= OBJSTATE_DELETED;
    for (int n = 1; n <= Houses()->Count(); ++n)
        Hau(n)->SetShown(1 - expected[size_t(n - 1)]);

    Houses()->SetVisibles(0, 0);
    EXPECT_EQ(Shown(), expected);
    int count = 0;
    for (int s : expected)
        count += s;
    EXPECT_EQ(Houses()->VisibleCount(), count);

    // A slice touches only its own houses and adds to the count.
    Hau(1)->SetShown(0);
    Houses()->SetVisibles(1, 1);
    EXPECT_EQ(Hau(1)->IsShown(), 1);
    EXPECT_EQ(Houses()->VisibleCount(), count + 1);
}

TEST_F(HauArrViewsTest, ScaleHidesAndFollowingNodesUseThePlainPass)
{
    ASSERT_NE(mNetz->Obj(KNOMNGR)->AddObjects(1), nullptr);
    CCoreGraficObj* kno = mNetz->Obj(KNOMNGR)->GetObj(1);
    kno->SetShown(1);
    // One house in the view, one far outside that belongs to the shown node.
    MakeHouses({{50, 50}, {5000, 5000}});
    ASSERT_FALSE(HasFatalFailure());
    Hau(2)->mKnoNo = 1;

    struct Case {
        const char* what;
        int hausConnect;
        float hideAbove;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"by the view", 0, 0, {1, 0}},
        {"houses follow their nodes: the plain pass", 1, 0, {1, 1}},
        {"zoomed out beyond the limit", 0, 1, {0, 0}},
    };
    gWorldView.Scalx = gWorldView.Scaly = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gOptnGraf.HausConnect = c.hausConnect;
        gOptn.DisableHAAboveScale = c.hideAbove;
        Hau(1)->SetShown(1 - c.shown[0]);
        Hau(2)->SetShown(1 - c.shown[1]);
        Houses()->SetVisibles(0, 0);
        EXPECT_EQ(Shown(), c.shown);
    }
}

// 1,500 houses scattered in and around the view: eight workers show the
// same houses and count the same number as one thread does.
TEST_F(HauArrViewsTest, WorkersShowTheSameHousesAsOneThread)
{
    gHauSymWidth = 3;
    gHauSymHeight = 2;
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 1500; ++i)
        points.push_back({(i * 37) % 160 - 30, (i * 53) % 170 - 35});
    MakeHouses(points);
    ASSERT_FALSE(HasFatalFailure());
    for (int n = 7; n <= Houses()->Count(); n += 11)
        Hau(n)->mState |= OBJSTATE_DELETED;

    const auto run = [this](int threads) {
        gMultiThreader.Stop();
        gSingleThreadMode = threads < 2 ? 1 : 0;
        if (threads > 1) {
            EXPECT_EQ(0, gMultiThreader.Start(threads));
        }
        for (int n = 1; n <= Houses()->Count(); ++n)
            Hau(n)->SetShown(n % 2);
        Houses()->SetVisibles(0, 0);
        return std::make_pair(Shown(), Houses()->VisibleCount());
    };
    const auto one = run(1);
    const auto eight = run(8);
    EXPECT_EQ(one.first, eight.first);
    EXPECT_EQ(one.second, eight.second);
    int inside = 0;
    for (int n = 1; n <= int(points.size()); ++n) {
        const auto [x, y] = points[size_t(n - 1)];
        const bool deleted = (n - 7) >= 0 && (n - 7) % 11 == 0;
        inside += !deleted && x >= -3 && x <= 103 && y >= -2 && y <= 102;
    }
    EXPECT_EQ(one.second, inside);
    EXPECT_GT(inside, 300);
    EXPECT_LT(inside, 1400);
}

int CountPrefix(const std::vector<std::string>& lines, const std::string& prefix)
{
    int n = 0;
    for (const std::string& l : lines)
        n += l.rfind(prefix, 0) == 0;
    return n;
}

TEST_F(HauArrViewsTest, TinySymbolsAreDrawnAsPixelsOfTheShownHouses)
{
    MakeHouses({{10, 20}, {500, 500}, {30, 40}});
    ASSERT_FALSE(HasFatalFailure());
    gSize.LineWidth = 1;
    gHauSymWidth = gHauSymHeight = 0.4f;
    Houses()->SetVisibles(0, 0);
    ASSERT_EQ(Shown(), (std::vector<int>{1, 0, 1}));
    (void)TakeDrawRecord();
    Houses()->DrawAll(0);
    std::vector<std::string> record = TakeDrawRecord();
    std::vector<std::string> shapes;
    for (const std::string& l : record)
        if (l.rfind("HcDevDraw", 0) == 0)
            shapes.push_back(l);
    EXPECT_EQ(shapes, (std::vector<std::string>{"HcDevDrawDot 10 20", "HcDevDrawDot 30 40"}));

    // Symbols wider than a pen: no pixels, the houses' own drawing.
    gHauSymWidth = gHauSymHeight = 4;
    gOptnGraf.HausShape = 1;
    Houses()->SetVisibles(0, 0);
    Houses()->DrawAll(0);
    record = TakeDrawRecord();
    EXPECT_EQ(CountPrefix(record, "HcDevDrawDot"), 0) << ::testing::PrintToString(record);
    EXPECT_GT(CountPrefix(record, "HcDevDrawPolyline"), 0) << ::testing::PrintToString(record);
}

} // namespace
} // namespace zlxtest
