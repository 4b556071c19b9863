// The house-connection links over a real network: the supplying node at
// the end of a chain of house pipes as deep as the walk goes and one pipe
// deeper (the chain's length checked by python3-networkx), the direction
// marks of house pipes, the end node of pipe connections by mode, place,
// shut-off fittings and pressure-fixed nodes, the junction marks, and a
// list that cannot be built.
#include "SOURCE/loadprof/HouseConnLinks.h"
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kMainNodeFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); DSTATUS C(2); ZOLVEXID C(24)";
constexpr const char* kConFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(10,3); ZOLVEXID C(24)";
constexpr const char* kFittingFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); SCHIEBNO C(20); XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(10,3)";
constexpr const char* kPointFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24)";
constexpr const char* kHousePipeFields = "ANFNAM C(20); ENDNAM C(20)";

// House nodes of the two chains: 50 behind house H1, 51 behind house H2.
constexpr int kChainA = kHouseConnMaxDepth;
constexpr int kChainB = kHouseConnMaxDepth + 1;

std::string Point(const std::string& id, double x, double y)
{
    std::ostringstream s;
    s << "('" << id << "', " << x << ", " << y << ", '" << id << "')";
    return s.str();
}

std::string OnPipe(int pipe, double offset, const std::string& id)
{
    std::ostringstream s;
    s << "(2, " << pipe << ", 0.0, 0.0, " << offset << ", '" << id << "')";
    return s.str();
}

// An end of a house pipe: manager and number.
using End = std::pair<uint16_t, int>;

class HouseConnLinksTest : public ElementsFixture {
protected:
    // Main nodes K1 .. K4 (K4 with a fixed pressure); pipes 1 K1-K2, 2
    // K2-K3, 3 K3-K1 (a triangle of junctions) and 4 K3-K4. Connections:
    // C1 at 50 % of pipe 1, C2 at 40 % of pipe 2 (a shut valve at 20 %),
    // C3 at 80 % and C4 at 30 % of pipe 4. Houses H1 .. H6, meter M1.
    void Open()
    {
        const auto file = [](uint16_t m) { return gElementMngr->Get(m)->TableFileName("TEST"); };
        std::vector<std::string> houseNodes;
        for (int i = 1; i <= kChainA + kChainB; ++i)
            houseNodes.push_back(Point("HN" + std::to_string(i), 10.0 * i, 50));
        std::vector<std::string> houses;
        for (int i = 1; i <= 6; ++i)
            houses.push_back(Point("H" + std::to_string(i), 50.0 * i, 100));
        std::vector<std::string> nodes;
        for (int i = 1; i <= 4; ++i)
            nodes.push_back("('K" + std::to_string(i) + "', " + std::to_string(100.0 * i) + ", 0.0, '" +
                            (i == 4 ? "!" : "") + "', 'K" + std::to_string(i) + "')");
        Plan();
        const std::vector<std::string> housePipes(mEnds.size(), "('', '')");
        OpenNet('W', nodes, {PipeRow("K1", "K2"), PipeRow("K2", "K3"), PipeRow("K3", "K1"), PipeRow("K3", "K4")},
                {{file(PIPECONMNGR), kConFields,
                  {OnPipe(1, 50, "C1"), OnPipe(2, 40, "C2"), OnPipe(4, 80, "C3"), OnPipe(4, 30, "C4")}},
                 {file(HYSMNGR), kFittingFields, {"(2, 2, 3, '', 0.0, 0.0, 20.0)"}},
                 {file(HKNOMNGR), kPointFields, houseNodes},
                 {file(HAUMNGR), kPointFields, houses},
                 {file(METERMNGR), kPointFields, {Point("M1", 400, 100)}},
                 {file(HLEIMNGR), kHousePipeFields, housePipes}},
                kMainNodeFields);
        if (HasFatalFailure())
            return;
        SetView();
        for (uint16_t m : {HYSMNGR, PIPECONMNGR})
            ReReadObjects(m);
        for (size_t i = 0; i < mEnds.size(); ++i) {
            CStrObj* pipe = HousePipe(int(i) + 1);
            ASSERT_NE(nullptr, pipe);
            ASSERT_EQ(0, pipe->mStart.SetKno(Obj<CMoveableObj>(mEnds[i].first)));
            ASSERT_EQ(0, pipe->mEnd.SetKno(Obj<CMoveableObj>(mEnds[i].second)));
        }
    }

    // The house pipes, in record order.
    void Plan()
    {
        mEnds.clear();
        Chain({HAUMNGR, 1}, 1, kChainA, {KNOMNGR, 1});
        Chain({HAUMNGR, 2}, kChainA + 1, kChainA + kChainB, {KNOMNGR, 2});
        mMarkedFromStart = Add({HAUMNGR, 3}, {KNOMNGR, 3});
        mMarkedToHouse = Add({KNOMNGR, 3}, {HAUMNGR, 4});
        Add({HAUMNGR, 6}, {PIPECONMNGR, 1});
        Add({METERMNGR, 1}, {PIPECONMNGR, 2});
    }
    void Chain(End from, int first, int last, End to)
    {
        End at = from;
        for (int n = first; n <= last; ++n) {
            Add(at, {HKNOMNGR, n});
            at = {HKNOMNGR, n};
        }
        Add(at, to);
    }
    int Add(End a, End b)
    {
        mEnds.emplace_back(a, b);
        return int(mEnds.size());
    }

    template <class T = CCoreGraficObj>
    T* Obj(End e)
    {
        return dynamic_cast<T*>(mNetz->Obj(e.first)->GetObj(e.second));
    }
    CLeiObj* HousePipe(int n) { return dynamic_cast<CLeiObj*>(mNetz->Obj(HLEIMNGR)->GetObj(n)); }
    CHConObj* Con(int n) { return dynamic_cast<CHConObj*>(mNetz->Obj(PIPECONMNGR)->GetObj(n)); }
    CLeiObj* Pipe(int n) { return dynamic_cast<CLeiObj*>(mNetz->Obj(LEIMNGR)->GetObj(n)); }
    static void SetMark(CStrObj* pipe, uint32_t mark) { pipe->mStrFlags = (pipe->mStrFlags & ~STRFLAGS_FLOW) | mark; }

    // The number of house pipes between two ends of the plan, by
    // python3-networkx over the plan's edges.
    int PipesBetween(End a, End b)
    {
        std::ostringstream edges;
        for (const auto& [s, e] : mEnds)
            edges << s.first << ":" << s.second << " " << e.first << ":" << e.second << "\n";
        const std::string script = "import sys, networkx as nx\n"
                                   "g = nx.Graph()\n"
                                   "for line in sys.argv[3].splitlines():\n"
                                   "    g.add_edge(*line.split())\n"
                                   "print(nx.shortest_path_length(g, sys.argv[1], sys.argv[2]))\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script,
                                          std::to_string(a.first) + ":" + std::to_string(a.second),
                                          std::to_string(b.first) + ":" + std::to_string(b.second), edges.str()},
                                         out))
            << out;
        return std::stoi(out);
    }

    std::vector<std::pair<End, End>> mEnds;
    int mMarkedFromStart = 0;
    int mMarkedToHouse = 0;
};

TEST_F(HouseConnLinksTest, TheWalkReachesFiftyHouseNodesDeep)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CHouseConnLinks links(0);
    ASSERT_TRUE(links.IsBuilt());
    struct Case {
        End house;
        End node;
    };
    for (const Case& c : {Case{{HAUMNGR, 1}, {KNOMNGR, 1}}, Case{{HAUMNGR, 2}, {KNOMNGR, 2}}}) {
        const int depth = PipesBetween(c.house, c.node);
        SCOPED_TRACE(depth);
        CCoreGraficObj* expected = depth <= kHouseConnMaxDepth + 1 ? Obj(c.node) : nullptr;
        EXPECT_EQ(expected, links.SupplyingNodeOf(Obj(c.house)));
    }
    EXPECT_EQ(kHouseConnMaxDepth + 1, PipesBetween({HAUMNGR, 1}, {KNOMNGR, 1}));
    EXPECT_EQ(kHouseConnMaxDepth + 2, PipesBetween({HAUMNGR, 2}, {KNOMNGR, 2}));
    // A house node halfway down the deep chain is near enough.
    EXPECT_EQ(Obj({KNOMNGR, 2}), links.SupplyingNodeOf(Obj({HKNOMNGR, kChainA + kChainB - 3})));
    EXPECT_EQ(nullptr, links.SupplyingNodeOf(Obj({HAUMNGR, 5}))) << "a house without a house pipe";
    EXPECT_EQ(nullptr, links.SupplyingNodeOf(Obj({KNOMNGR, 1}))) << "a main-network node is no start";
}

TEST_F(HouseConnLinksTest, DirectionMarksAndShutPipesBlockTheWalk)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CHouseConnLinks links(1);
    CLeiObj* fromHouse = HousePipe(mMarkedFromStart);
    CLeiObj* toHouse = HousePipe(mMarkedToHouse);
    CCoreGraficObj* k3 = Obj({KNOMNGR, 3});
    EXPECT_EQ(k3, links.SupplyingNodeOf(Obj({HAUMNGR, 3})));
    EXPECT_EQ(k3, links.SupplyingNodeOf(Obj({HAUMNGR, 4})));
    // Mark 1: not walked from the start object; mark 2: not from the end.
    SetMark(fromHouse, 1);
    SetMark(toHouse, 1);
    EXPECT_EQ(nullptr, links.SupplyingNodeOf(Obj({HAUMNGR, 3})));
    EXPECT_EQ(k3, links.SupplyingNodeOf(Obj({HAUMNGR, 4})));
    EXPECT_EQ(1, links.IsBlockedHousePipe(fromHouse, Obj({HAUMNGR, 3})));
    EXPECT_EQ(0, links.IsBlockedHousePipe(fromHouse, k3));
    SetMark(toHouse, 2);
    EXPECT_EQ(nullptr, links.SupplyingNodeOf(Obj({HAUMNGR, 4})));
    SetMark(toHouse, 0);
    toHouse->SetDeleted(1);
    EXPECT_EQ(1, links.IsBlockedHousePipe(toHouse, Obj({HAUMNGR, 4}))) << "a deleted house pipe";
    EXPECT_EQ(nullptr, links.SupplyingNodeOf(Obj({HAUMNGR, 4})));
    EXPECT_EQ(1, links.IsBlockedHousePipe(nullptr, k3));
    EXPECT_NE(std::string::npos, TraceText().find("theLei"));
}

TEST_F(HouseConnLinksTest, PipeConnectionsGoToTheEndTheyBelongTo)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CHouseConnLinks calc(0);
    CHouseConnLinks distribution(1);
    CCoreGraficObj* k1 = Obj({KNOMNGR, 1});
    CCoreGraficObj* k2 = Obj({KNOMNGR, 2});
    CCoreGraficObj* k3 = Obj({KNOMNGR, 3});
    // The triangle's nodes are junctions, K4 the end of one pipe.
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(Obj({KNOMNGR, n})->mState & HCONLINK_JUNCTION) << n;
    EXPECT_EQ(HCONLINK_ONEPIPE, Obj({KNOMNGR, 4})->mState & (HCONLINK_ONEPIPE | HCONLINK_JUNCTION));
    // Exactly halfway: the start, except between junctions in mode 0 on a
    // pipe whose flow comes from its end.
    EXPECT_EQ(k1, distribution.PipeConnNode(Con(1)));
    EXPECT_EQ(k1, calc.PipeConnNode(Con(1)));
    SetMark(Pipe(1), 2);
    EXPECT_EQ(k2, calc.PipeConnNode(Con(1)));
    EXPECT_EQ(k1, distribution.PipeConnNode(Con(1)));
    // The valve at 20 % shuts the start off; the fixed pressure of K4
    // takes it out.
    EXPECT_EQ(k3, distribution.PipeConnNode(Con(2)));
    EXPECT_EQ(k3, calc.PipeConnNode(Con(3)));
    EXPECT_EQ(k3, calc.PipeConnNode(Con(4)));
    // Through the connections: the house to K2 (mode 0, pipe 1 flowing
    // from its end), the meter past the valve to K3.
    EXPECT_EQ(k2, calc.SupplyingNodeOf(Obj({HAUMNGR, 6})));
    EXPECT_EQ(k1, distribution.SupplyingNodeOf(Obj({HAUMNGR, 6})));
    EXPECT_EQ(k3, calc.SupplyingNodeOf(Obj({METERMNGR, 1})));
    EXPECT_EQ(nullptr, calc.PipeConnNode(nullptr));
    EXPECT_NE(std::string::npos, TraceText().find("theHCon"));
}

TEST_F(HouseConnLinksTest, AListThatCannotBeBuiltEndsTheSetUp)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Without a network manager no list can be built.
    CNetzManager* netz = gNetzMngr;
    gNetzMngr = nullptr;
    CHouseConnLinks links(0);
    gNetzMngr = netz;
    EXPECT_FALSE(links.IsBuilt());
    EXPECT_FALSE(links.mHALinks.IsBuilt());
    const std::string trace = TraceText();
    EXPECT_NE(std::string::npos, trace.find("! mPipeLinks.Build(HKNOMNGR, HLEIMNGR)")) << trace;
    EXPECT_EQ(std::string::npos, trace.find("mHALinks.Build")) << "the rest is skipped";
    EXPECT_EQ(nullptr, links.SupplyingNodeOf(Obj({HAUMNGR, 1})));
}

} // namespace
