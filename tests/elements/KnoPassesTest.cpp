// The node managers' passes over a real network: the layer pass (which
// nodes may be shown, from the view options and the links), the size pass
// (display classes from the room the links leave), the same classes with
// one and with eight worker threads, and the visibility count.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/elements/KnoMngrJobs.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/views/StatusBar.h"

#include <string>
#include <vector>

namespace {

class KnoPassesTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedView = gWorldView;
    }
    void TearDown() override
    {
        gWorldView = mSavedView;
        ElementsFixture::TearDown();
    }

    // Four nodes; pipes K1-K2 and K3-K4.
    void OpenFour()
    {
        OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0), NodeRow("K3", 200, 0), NodeRow("K4", 300, 0)},
                {PipeRow("K1", "K2"), PipeRow("K3", "K4")});
        SetView();
        gWorldView.Scalx = gWorldView.Scaly = 1;
    }

    CStrObj* Pipe(int n) { return dynamic_cast<CStrObj*>(mNetz->Obj(LEIMNGR)->GetObj(n)); }

    std::vector<int> Classes()
    {
        std::vector<int> out;
        for (int n = 1; n <= Knos()->Count(); ++n)
            out.push_back(Kno(n)->DisplayClass());
        return out;
    }

    // Plain standard boxes: no data boxes, no symbols.
    static void StandardOptions(int indiv, int mini)
    {
        gOptnGraf.FachData = 0;
        gOptnGraf.StndNodes = 1;
        gOptnGraf.MiniKno = mini;
        gOptnGraf.IndivSize = indiv;
        gOptnGraf.NewSymbols = 0;
        gOptnGraf.ForceMiniNodes = 0;
    }

    CViewTransform mSavedView;
};

TEST_F(KnoPassesTest, LayerPassShowsNodesByTheirLinks)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0), NodeRow("K3", 200, 0), NodeRow("K4", 300, 0),
                  NodeRow("K5", 400, 0), NodeRow("K6", 500, 0)},
            {PipeRow("K1", "K2"), PipeRow("K4", "K5"), PipeRow("K5", "K6")});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Kno(1), Pipe(1)->StartKno());
    ASSERT_EQ(Kno(2), Pipe(1)->EndKno());
    // Pipe 2 lies on a layer that is neither active nor visible; pipe 3 is
    // hidden by its state (a hidden connection).
    Pipe(2)->mLayerWord &= ~(LAYER_AKTIV | LAYER_VISIBLE);
    Pipe(3)->mState |= OBJSTATE_STATEHIDDEN;
    ASSERT_TRUE(Pipe(2)->IsInactive() && !Pipe(2)->IsActive());
    ASSERT_FALSE(Pipe(3)->IsActive() || Pipe(3)->IsInactive());

    struct Case {
        int normal, isolated, hidden;
        std::vector<int> shown; // K1 .. K6
    };
    const Case cases[] = {
        {1, 1, 0, {1, 1, 1, 0, 0, 0}},
        {1, 0, 0, {1, 1, 0, 0, 0, 0}},
        {0, 1, 0, {0, 0, 1, 0, 0, 0}},
        {0, 0, 1, {0, 0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.normal) + std::to_string(c.isolated) + std::to_string(c.hidden));
        gOptnGraf.ShowNormalNodes = c.normal;
        gOptnGraf.ShowIsolatedNodes = c.isolated;
        gOptnGraf.ShowNodesHiddenConnect = c.hidden;
        gStatusBarTextId = 0;
        Knos()->SetKnoEbenen();
        EXPECT_EQ(1353, gStatusBarTextId);
        for (int n = 1; n <= 6; ++n) {
            EXPECT_EQ(c.shown[size_t(n - 1)], Kno(n)->HasState(KNOSTATE_SHOWN)) << "K" << n;
            EXPECT_EQ(c.shown[size_t(n - 1)], Kno(n)->HasState(KNOSTATE_ACTIVE)) << "K" << n;
            EXPECT_EQ(n != 3, Kno(n)->HasState(KNOSTATE_LINKED) != 0) << "K" << n;
        }
    }
    // All options off: every node is active and none shown.
    gOptnGraf.ShowNormalNodes = gOptnGraf.ShowIsolatedNodes = gOptnGraf.ShowNodesHiddenConnect = 0;
    Knos()->SetKnoEbenen();
    for (int n = 1; n <= 6; ++n) {
        EXPECT_FALSE(Kno(n)->HasState(KNOSTATE_SHOWN)) << n;
        EXPECT_TRUE(Kno(n)->HasState(KNOSTATE_ACTIVE)) << n;
    }
}

TEST_F(KnoPassesTest, AllNodeOptionsOffHideEveryNodeWithoutATimingLine)
{
    OpenFour();
    ASSERT_FALSE(HasFatalFailure());
    gOptnGraf.ShowNormalNodes = gOptnGraf.ShowIsolatedNodes = gOptnGraf.ShowNodesHiddenConnect = 0;
    Knos()->SetKnoEbenen();
    const size_t before = TraceText().size();
    mNetz->Data()->mKnoDisplayClass = 3;
    Knos()->SetKnotenSizes();
    EXPECT_EQ(std::vector<int>(4, 0), Classes());
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(Kno(n)->IsShown()) << n;
    EXPECT_EQ(0, mNetz->Data()->mKnoDisplayClass);
    EXPECT_EQ(std::string::npos, TraceText().find("SetKnotenSizes", before));
}

struct SizeCase {
    const char* what;
    int indiv, mini;
    double x[4];      // view x of K1 .. K4 (y 0)
    std::vector<int> classes;
    int netClass;
};

TEST_F(KnoPassesTest, SizePassByRoomOfTheLinks)
{
    OpenFour();
    ASSERT_FALSE(HasFatalFailure());
    const SizeCase cases[] = {
        {"long links", 1, 0, {0, 100, 200, 300}, {3, 3, 3, 3}, 3},
        {"one short link, uniform", 0, 0, {0, 100, 200, 201}, {0, 0, 0, 0}, 0},
        {"one short link, individual", 1, 0, {0, 100, 200, 201}, {3, 3, 0, 0}, 4},
        {"standard and mini, individual", 1, 1, {0, 100, 200, 210}, {3, 3, 2, 2}, 4},
        {"standard and mini, uniform", 0, 1, {0, 100, 200, 210}, {2, 2, 2, 2}, 2},
        {"coinciding ends", 1, 0, {0, 100, 200, 200}, {3, 3, 3, 3}, 3},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        StandardOptions(c.indiv, c.mini);
        for (int n = 1; n <= 4; ++n)
            Place(n, c.x[n - 1], 0);
        Knos()->SetKnoEbenen();
        Knos()->SetKnotenSizes();
        EXPECT_EQ(c.classes, Classes());
        EXPECT_EQ(c.netClass, mNetz->Data()->mKnoDisplayClass);
    }
    EXPECT_NE(std::string::npos, TraceText().find("SetKnotenSizes: ")) << TraceText();
}

// A node stored with its symbol plus 100 keeps its class when a short link
// lowers its neighbour.
TEST_F(KnoPassesTest, SymbolPlus100KeepsItsClass)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1, 0, 0, "", "", false, 103)}, {PipeRow("K1", "K2")});
    ASSERT_FALSE(HasFatalFailure());
    SetView();
    gWorldView.Scalx = gWorldView.Scaly = 1;
    StandardOptions(1, 0);
    Place(1, 0, 0);
    Place(2, 1, 0);
    Knos()->SetKnoEbenen();
    Knos()->SetKnotenSizes();
    EXPECT_EQ(0, Kno(1)->DisplayClass());
    EXPECT_EQ(3, Kno(2)->DisplayClass());
    // Uniform sizing leaves it alone too.
    StandardOptions(0, 0);
    Knos()->SetKnotenSizes();
    EXPECT_EQ(0, Kno(1)->DisplayClass());
    EXPECT_EQ(3, Kno(2)->DisplayClass());
}

// A power bus drawn as a bar is no end node for the link pass.
TEST_F(KnoPassesTest, PowerBusEndIsNotSized)
{
    OpenNet('E', {NodeRow("K1", 0, 0), NodeRow("K2", 1, 0)}, {PipeRow("K1", "K2")});
    ASSERT_FALSE(HasFatalFailure());
    auto* bus = dynamic_cast<CPwrBusObj*>(Kno(1));
    ASSERT_NE(nullptr, bus);
    SetView();
    gWorldView.Scalx = gWorldView.Scaly = 1;
    StandardOptions(1, 0);
    Place(1, 5, 5);
    Place(2, 6, 5);
    bus->mSecondPos.SetDev(5.0, 50.0);
    ASSERT_EQ(1, bus->IsBar());
    Knos()->SetKnoEbenen();
    Knos()->SetKnotenSizes();
    EXPECT_EQ(3, Kno(1)->DisplayClass());
    EXPECT_EQ(0, Kno(2)->DisplayClass());
}

// 5,000 nodes in pairs at varying distances: the classes are the same
// whether the passes run on one thread or are split over eight.
TEST_F(KnoPassesTest, ThreadCountDoesNotChangeTheClasses)
{
    // Enough nodes that every worker of eight gets a share of each pass.
    constexpr int kNodes = 1200;
    std::vector<std::string> nodes;
    std::vector<std::string> pipes;
    for (int i = 1; i <= kNodes; ++i)
        nodes.push_back(NodeRow("K" + std::to_string(i), 0, 0));
    for (int i = 1; i < kNodes; ++i)
        pipes.push_back(PipeRow("K" + std::to_string(i), "K" + std::to_string(i + 1)));
    OpenNet('W', nodes, pipes);
    ASSERT_FALSE(HasFatalFailure());
    SetView();
    gWorldView.Scalx = gWorldView.Scaly = 1;
    StandardOptions(1, 1);
    double x = 0;
    for (int n = 1; n <= kNodes; ++n) {
        Place(n, x, double(n % 7));
        x += double((n * 37) % 30); // gaps 0 .. 29: too short, mini and standard room
    }
    const auto run = [this](int threads) {
        gMultiThreader.Stop();
        gSingleThreadMode = threads < 2 ? 1 : 0;
        if (threads > 1) {
            EXPECT_EQ(0, gMultiThreader.Start(threads));
        }
        Knos()->SetKnoEbenen();
        Knos()->SetKnotenSizes();
        return Classes();
    };
    const std::vector<int> one = run(1);
    const std::vector<int> eight = run(8);
    gSingleThreadMode = 0;
    EXPECT_EQ(one, eight);
    int counts[6] = {};
    for (int c : one)
        ++counts[c];
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[2], 0);
    EXPECT_GT(counts[3], 0);
    EXPECT_EQ(4, mNetz->Data()->mKnoDisplayClass);
}

TEST_F(KnoPassesTest, VisibilityCountsShownNodesWithSomethingToDraw)
{
    OpenFour();
    ASSERT_FALSE(HasFatalFailure());
    StandardOptions(1, 0);
    for (int n = 1; n <= 4; ++n)
        Place(n, 100.0 * n, 0);
    gApplWin.WinRect.Set(0, -50, 250, 50, GSS);
    Knos()->SetKnoEbenen();
    Knos()->SetKnotenSizes();
    Knos()->SetVisibles(0, 0);
    EXPECT_EQ(2, Knos()->VisibleCount());
    EXPECT_TRUE(Kno(2)->IsShown());
    EXPECT_FALSE(Kno(3)->IsShown());
}

// The screen area of the objects that hang on a node: only the shown
// consumers of that node count, each with a margin.
TEST_F(KnoPassesTest, DependentAreaCollectsTheObjectsOfANode)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0), NodeRow("K3", 200, 0)}, {},
            {{"ATEST.DBF", "KNAM C(20)", {"('K1',)", "('K3',)"}}});
    ASSERT_FALSE(HasFatalFailure());
    SetView();
    Place(1, 1000, 1000);
    Place(2, 2000, 1000);
    Place(3, 3000, 1000);
    CKyxObjArr* abns = mNetz->Obj(ABNMNGR);
    ASSERT_EQ(2, abns->Count());
    for (int n = 1; n <= 2; ++n) {
        auto* abn = dynamic_cast<CKnoDependentObj*>(abns->GetObj(n));
        ASSERT_NE(nullptr, abn);
        abn->mKnoLink.mKnoNo = n == 1 ? 1 : 3;
        abn->SetShown(1);
    }
    CGetTotalUnDrawBoundRectThread first(ABNMNGR, Kno(1));
    RunKnoJob(first);
    ASSERT_EQ(1, first.mFound);
    EXPECT_LT(first.mRect.x1, 1000 - 4);
    EXPECT_GT(first.mRect.x2, 1000 + 4);
    EXPECT_LT(first.mRect.x2, 1500); // the consumer of K3 is not in it
    CGetTotalUnDrawBoundRectThread second(ABNMNGR, Kno(2));
    RunKnoJob(second);
    EXPECT_EQ(0, second.mFound);
}

} // namespace
