// The profile's node sequence over a real network: which picked node may
// follow the last one, by the heights of the profile points on the node
// and on the pipe that joins it to the last node, and the refusals of a
// repeated node and of a sequence that does not end in a node.
#include "tests/elements/DrawWindowFixture.h"
#include "tests/edit/ProfilePoints.h"

#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/ObjectRefList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/ProfileCheck.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kKnoFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); GEOH N(8,2)";
constexpr const char* kProfileFields = "CLIENTID C(40); CLIENTTYP N(4,0); CLIENTNO N(8,0); SNUM N(8,0); "
                                       "XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(8,3); GEOH N(8,2); "
                                       "GEOREL N(8,2)";

class ProfileCheckTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        gNoMessageDlog = 1;
        gCurrentZlxlsObjList.Clear();
    }
    void TearDown() override
    {
        gCurrentZlxlsObjList.Clear();
        gNoMessageDlog = 0;
        DrawWindowFixture::TearDown();
    }

    // Nodes K1 .. K4 (K4 has no height) at view positions 100 .. 400 on
    // y = 150; pipes K1-K2 and K2-K3; K4 is joined to nothing.
    void Open()
    {
        OpenNet('W',
                {"('K1', 0, 0, 11.5)", "('K2', 100, 0, 12.5)", "('K3', 200, 0, 13.5)", "('K4', 300, 0, 0)"},
                {"('K1', 'K2', '')", "('K2', 'K3', '')"},
                {{"DTEST.STL", kProfileFields, {"('', 0, 0, 0, 0, 0, 0, 0, 0)"}}}, kKnoFields);
        if (HasFatalFailure())
            return;
        SetView();
        for (int n = 1; n <= 4; ++n) {
            Place(n, 100.0 * n, 150);
            Kno(n)->IsInView();
        }
        for (int n = 1; n <= 2; ++n)
            Pipe(n)->IsInView();
        mMark = TraceText().size();
        // Nodes are hit by a click whatever their drawn box (the fixture
        // resets the options afterwards).
        gOptn.CanClickNodeWOutGraf = 1;
    }
    CKyxDrawObj* Pipe(int n) { return dynamic_cast<CKyxDrawObj*>(mNetz->Obj(LEIMNGR)->GetObj(n)); }
    // A profile point entered at p (on a node it takes the node's height,
    // elsewhere GeoH) with that height relative to the ground.
    CZlxlsPntObj* Point(const CWorldPoint& p, double GeoRel, double GeoH = 0.0)
    {
        return EnterProfilePoint(*mNetz, p, GeoRel, GeoH);
    }
    void Pick(CGraficObjwDB* obj) { ASSERT_EQ(0, gCurrentZlxlsObjList.AddObject(obj, -1)); }
    // The messages since the network was opened.
    size_t Messages() const { return CountMessages(TraceText().substr(mMark)); }
    std::string LastMessage() const
    {
        const std::string trace = TraceText().substr(mMark);
        const size_t at = trace.rfind("==>> MessageDlog:");
        return at == std::string::npos ? std::string() : trace.substr(at, trace.find('\n', at) - at);
    }

    size_t mMark = 0;
};

// The first node is taken when its own profile point has both heights;
// a zero GEOH or GEOREL is named in text 2739, GEOH first.
TEST_F(ProfileCheckTest, FirstNodeNeedsBothHeightsOfItsProfilePoint)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, CheckProfileNode(Kno(1))) << "no profile point on the node";
    ASSERT_NE(nullptr, Point(Kno(2)->mPos, 1.2));
    EXPECT_EQ(0, CheckProfileNode(Kno(2)));
    EXPECT_EQ(0u, Messages());

    ASSERT_NE(nullptr, Point(Kno(3)->mPos, 0.0));
    EXPECT_EQ(-1, CheckProfileNode(Kno(3)));
    EXPECT_EQ(0, CheckProfilePoints(Kno(3)));
    EXPECT_NE(std::string::npos, LastMessage().find("Das Feld GEOREL hat den Wert 0;")) << LastMessage();

    const size_t before = Messages();
    ASSERT_NE(nullptr, Point(Kno(4)->mPos, 2.0));
    EXPECT_EQ(-1, CheckProfileNode(Kno(4)));
    EXPECT_EQ(before + 1, Messages()) << "GEOREL is not asked once GEOH fails";
    EXPECT_NE(std::string::npos, LastMessage().find("Das Feld GEOH hat den Wert 0;")) << LastMessage();
}

// Following the last node: the same node again is refused silently; the
// joining pipe's profile point must have its heights, whichever way the
// pipe runs; a deleted point and a node no pipe joins do not refuse.
TEST_F(ProfileCheckTest, NextNodeByThePipeJoiningIt)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Pick(Kno(1));
    EXPECT_EQ(-1, CheckProfileNode(Kno(1)));
    EXPECT_EQ(0u, Messages());
    EXPECT_EQ(0, CheckProfileNode(Kno(2))) << "the pipe K1-K2 carries no profile point";
    EXPECT_EQ(0, CheckProfileNode(Kno(4))) << "no pipe joins K1 and K4";

    CZlxlsPntObj* onPipe = Point(CWorldPoint(250.0, 150.0), 0.0, 13.0);
    ASSERT_NE(nullptr, onPipe);
    ASSERT_EQ(Pipe(2), onPipe->Client());
    gCurrentZlxlsObjList.Clear();
    Pick(Kno(2));
    EXPECT_EQ(-1, CheckProfileNode(Kno(3)));
    EXPECT_EQ(1u, Messages());
    EXPECT_NE(std::string::npos, LastMessage().find("Das Feld GEOREL hat den Wert 0;")) << TraceText().substr(mMark);
    gCurrentZlxlsObjList.Clear();
    Pick(Kno(3));
    EXPECT_EQ(-1, CheckProfileNode(Kno(2))) << "the pipe runs the other way";
    EXPECT_EQ(0, CheckProfileNode(Kno(4)));

    ASSERT_EQ(0, onPipe->Delete());
    EXPECT_EQ(0, CheckProfileNode(Kno(2))) << "a deleted profile point is skipped";
}

// The profile chart's object pick asks the check before a node joins the
// path: K1 is taken, K1 again is refused silently, K2 by the pipe without
// a profile point is taken, K3 by the pipe whose profile point has GEOREL
// 0 is refused with text 2739; a pipe adds its two end nodes.
TEST_F(ProfileCheckTest, ProfileChartPicksNodesThroughTheCheck)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(nullptr, Point(CWorldPoint(250.0, 150.0), 0.0, 13.0));
    CChartWin chart(SPATIALCHARTWIN);
    const auto pick = [&chart](CCoreGraficObj* obj) {
        return chart.MoveObjTo(obj, NULL_WIN, PNT{}, 0) ? chart.MoveObjTo(obj, NULL_WIN, PNT{}, 1) : -1;
    };
    EXPECT_EQ(1, pick(Kno(1)));
    EXPECT_EQ(0, pick(Kno(1))) << "the same node twice";
    EXPECT_EQ(0u, Messages());
    EXPECT_EQ(1, pick(Kno(2)));
    EXPECT_EQ(0, pick(Kno(3)));
    EXPECT_EQ(1u, Messages());
    EXPECT_NE(std::string::npos, LastMessage().find("Das Feld GEOREL hat den Wert 0;")) << LastMessage();
    ASSERT_EQ(2, gCurrentZlxlsObjList.Count());
    EXPECT_TRUE(gCurrentZlxlsObjList.GetClientID(0)->IsObj(Kno(1)));
    EXPECT_TRUE(gCurrentZlxlsObjList.GetClientID(1)->IsObj(Kno(2)));
    // A pipe adds its start node, then its end node.
    auto* pipe = dynamic_cast<CStrObj*>(Pipe(1));
    ASSERT_NE(nullptr, pipe);
    EXPECT_EQ(1, pick(pipe));
    ASSERT_EQ(4, gCurrentZlxlsObjList.Count());
    EXPECT_TRUE(gCurrentZlxlsObjList.GetClientID(2)->IsObj(dynamic_cast<CGraficObjwDB*>(pipe->StartKno())));
    EXPECT_TRUE(gCurrentZlxlsObjList.GetClientID(3)->IsObj(dynamic_cast<CGraficObjwDB*>(pipe->EndKno())));
    // A time chart window can take the objects of a type with a field map.
    CChartWin times(TIMECHARTWIN);
    EXPECT_EQ(1, times.MoveObjTo(Kno(4), NULL_WIN, PNT{}, 0));
}

// A profile point picked from the plan stands for the node it lies on.
TEST_F(ProfileCheckTest, AProfilePointIsPickedAsItsNode)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    CZlxlsPntObj* onK1 = Point(CWorldPoint(100.0, 150.0), 1.0);
    ASSERT_NE(nullptr, onK1);
    ASSERT_TRUE(onK1->IsOnOther());
    CChartWin chart(SPATIALCHARTWIN);
    EXPECT_EQ(1, chart.MoveObjTo(onK1, NULL_WIN, PNT{}, 0));
    EXPECT_EQ(1, chart.MoveObjTo(onK1, NULL_WIN, PNT{}, 1));
    ASSERT_EQ(1, gCurrentZlxlsObjList.Count());
    EXPECT_TRUE(gCurrentZlxlsObjList.GetClientID(0)->IsObj(Kno(1)));
}

// A sequence whose last entry is not a node takes nothing more; a node
// list offered something other than a node and a null object are the
// assertions of the check.
TEST_F(ProfileCheckTest, OnlyNodesFollowNodes)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Pick(dynamic_cast<CGraficObjwDB*>(Pipe(1)));
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(-1, CheckProfileNode(Kno(n))) << n;
    EXPECT_EQ(std::string::npos, TraceText().find("MngrIndex() == KNOMNGR"));

    gCurrentZlxlsObjList.Clear();
    Pick(Kno(1));
    EXPECT_EQ(-1, CheckProfileNode(Pipe(2)));
    EXPECT_NE(std::string::npos, TraceText().find("theObj->MngrIndex() == KNOMNGR"));
    EXPECT_EQ(-1, CheckProfileNode(nullptr));
    EXPECT_EQ(-1, CheckProfilePoints(nullptr));
}

// Adding and removing objects of the current profile redraws the map,
// which marks them; another reference list leaves the map alone.
TEST_F(ProfileCheckTest, ChangingTheCurrentProfileRedrawsTheMap)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    const auto redraws = [] {
        const std::vector<std::string> calls = TakeDrawRecord();
        return std::count(calls.begin(), calls.end(), "InvalidateGrafWin");
    };
    CObjectRefList other("andere", 1);
    struct Step {
        const char* What;
        std::function<int()> Run;
        long Redraws;
    };
    const Step steps[] = {
        {"add to the profile", [this] { return gCurrentZlxlsObjList.AddObject(Kno(1), -1); }, 1},
        {"add before the first", [this] { return gCurrentZlxlsObjList.AddObject(Kno(2), 0); }, 1},
        {"add to another list", [&] { return other.AddObject(Kno(3), -1); }, 0},
        {"delete from the profile", [] { return gCurrentZlxlsObjList.DeleteEntry(0); }, 1},
        {"delete from another list", [&] { return other.DeleteEntry(0); }, 0},
    };
    redraws();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        EXPECT_EQ(0, step.Run());
        EXPECT_EQ(step.Redraws, redraws());
    }
    ASSERT_EQ(1, gCurrentZlxlsObjList.Count());
    EXPECT_EQ(0, other.Count());
}

} // namespace
