// Incidence lists and sub-networks: isolated nodes, parallel links, the
// order of sub-networks behind regulators, the limit of sub-networks, and
// the membership against python3-networkx's connected components.
#include "calc/CCALC/BerTopo.h"
#include "calc/CCALC/SolverCommon.h"
#include "tests/ccalc/SolverFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <vector>

namespace {

struct Link {
    int32_t from;
    int32_t to;
    int16_t flags = 0;
};

// A network of `nodes` nodes and the given links, with the arrays of the
// sub-network numbering sized for it.
struct Net {
    Net(int32_t nodes, const std::vector<Link>& links, int32_t netm = 200)
        : n(nodes), l(static_cast<int32_t>(links.size())), s(l > 0 ? l : 1)
    {
        knoa.assign(s + 1, 0);
        knob.assign(s + 1, 0);
        sni.assign(s + 1, 0);
        sni2.assign(s + 1, 0);
        for (int32_t j = 1; j <= l; ++j) {
            knoa[j] = links[j - 1].from;
            knob[j] = links[j - 1].to;
            sni[j] = links[j - 1].flags;
        }
        head.assign(n + 1, 0);
        degree.assign(n + 1, 0);
        next.assign(2 * s + 1, 0);
        kni.assign(n + 1, 0);
        nodeNet.assign(n + 1, 0);
        linkNet.assign(s + 1, 0);
        value.assign(s + 1, 0.0);
        nodeNext.assign(n + 1, 0);
        nodePrev.assign(n + 1, 0);
        for (auto* v : {&netNodes, &netLinks, &netHead, &netTail, &netOrder})
            v->assign(netm + 2, 0);
        regIn.assign(s + 1, 0);
        regOut.assign(s + 1, 0);
        a.nodes = n;
        a.links = l;
        a.inc = IncidenceArrays{s, sni.data(), sni2.data(), knoa.data(), knob.data(), head.data(), degree.data(),
                                next.data()};
        a.kni = kni.data();
        a.sni = sni.data();
        a.sni2 = sni2.data();
        a.nodeNet = nodeNet.data();
        a.linkNet = linkNet.data();
        a.linkValue = value.data();
        a.nodeNext = nodeNext.data();
        a.nodePrev = nodePrev.data();
        a.netNodes = netNodes.data();
        a.netLinks = netLinks.data();
        a.netHead = netHead.data();
        a.netTail = netTail.data();
        a.netOrder = netOrder.data();
        a.regIn = regIn.data();
        a.regOut = regOut.data();
    }

    std::vector<int32_t> List(int32_t node) const
    {
        std::vector<int32_t> out;
        for (int32_t e = head[node]; e != 0; e = next[e])
            out.push_back(e);
        return out;
    }

    int32_t n, l, s;
    std::vector<int32_t> knoa, knob, head, degree, next, nodeNext, nodePrev;
    std::vector<int32_t> netNodes, netLinks, netHead, netTail, netOrder;
    std::vector<int16_t> sni, sni2, kni, nodeNet, linkNet, regIn, regOut;
    std::vector<double> value;
    SubnetArrays a;
};

class BerTopo : public zlxtest::LoggingSolverFixture {};

TEST_F(BerTopo, NodeWhoseOnlyLinkIsClosedIsIsolated)
{
    Net net(3, {{1, 2}, {2, 3, 0x1}});
    int32_t status = -1;
    berteilnetz(status, net.a);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(net.a.netCount, 1);
    EXPECT_EQ(net.nodeNet[3], 0);
    EXPECT_TRUE(net.kni[3] & 0x8);
    EXPECT_FALSE(net.kni[1] & 0x8);
    EXPECT_EQ(net.nodeNet[1], 1);
    EXPECT_EQ(net.nodeNet[2], 1);
    EXPECT_EQ(net.a.isolatedCount, 1);
    // The closed link is excluded; the open one counts once.
    EXPECT_EQ(net.linkNet[2], -1);
    EXPECT_EQ(net.value[2], 0.0);
    EXPECT_EQ(net.value[1], -1.0);
    EXPECT_EQ(net.netLinks[1], 1);
}

// A heat circuit: supply 1-2 and return 3-4 joined by a heat generator
// (link 3, bit 0x800) and a consumer's heat exchanger (link 4, closing
// element 0x4). Closed and separating links alone leave one sub-network;
// the mask of the heat start values splits supply from return.
TEST_F(BerTopo, TheCallersMaskSeparatesSupplyFromReturn)
{
    const std::vector<Link> circuit = {{1, 2}, {3, 4}, {3, 1, 0x800}, {2, 4, 0x4}};
    Net plain(4, circuit);
    int32_t status = -1;
    berteilnetz(status, plain.a);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(plain.a.netCount, 1);
    Net heat(4, circuit);
    berteilnetz(status, heat.a, 0xa0d);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(heat.a.netCount, 2);
    EXPECT_EQ(heat.nodeNet[1], heat.nodeNet[2]);
    EXPECT_EQ(heat.nodeNet[3], heat.nodeNet[4]);
    EXPECT_NE(heat.nodeNet[1], heat.nodeNet[3]);
    EXPECT_EQ(heat.linkNet[3], -1);
    EXPECT_EQ(heat.linkNet[4], -1);
}

TEST_F(BerTopo, ParallelLinksStandNextToEachOtherInBothLists)
{
    // Link 3 is parallel to link 1; link 2 leads elsewhere.
    Net net(3, {{1, 2}, {1, 3}, {1, 2}});
    int32_t status = -1;
    berteilnetz(status, net.a);
    EXPECT_EQ(net.List(1), (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(net.List(2), (std::vector<int32_t>{1 + 3, 3 + 3}));
    EXPECT_EQ(net.degree[1], 3);
    EXPECT_EQ(beranderesende(1, 3, net.knoa.data(), net.knob.data()), 2);
    EXPECT_EQ(beranderesende(4, 3, net.knoa.data(), net.knob.data()), 1);
}

TEST_F(BerTopo, SubnetworksFollowTheSubnetworksTheyFeed)
{
    // A (nodes 1, 2) feeds B (3, 4) through regulator link 4, B feeds C
    // (5, 6) through regulator link 5.
    gBerCom.llei = gBerCom.lvenEnd = gBerCom.lpumEnd = 3;
    gBerCom.regEnd = 5;
    Net net(6, {{1, 2}, {3, 4}, {5, 6}, {2, 3, 0x8}, {4, 5, 0x8}});
    int32_t status = -1;
    berteilnetz(status, net.a);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(net.a.netCount, 3);
    EXPECT_EQ(net.nodeNet[1], 1);
    EXPECT_EQ(net.nodeNet[3], 2);
    EXPECT_EQ(net.nodeNet[5], 3);
    EXPECT_EQ(net.regIn[1], 1);
    EXPECT_EQ(net.regOut[1], 2);
    EXPECT_EQ(net.linkNet[4], 2);
    EXPECT_EQ(std::vector<int32_t>(net.netOrder.begin() + 1, net.netOrder.begin() + 4),
              (std::vector<int32_t>{3, 2, 1}));
}

TEST_F(BerTopo, RegulatorCycleIsMarkedAndOrderedByNumber)
{
    gBerCom.llei = gBerCom.lvenEnd = gBerCom.lpumEnd = 2;
    gBerCom.regEnd = 4;
    Net net(4, {{1, 2}, {3, 4}, {2, 3, 0x8}, {4, 1, 0x8}});
    int32_t status = -1;
    berteilnetz(status, net.a);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(net.sni2[3] & 0x20);
    EXPECT_TRUE(net.sni2[4] & 0x20);
    EXPECT_EQ(net.netOrder[1], 1);
    EXPECT_EQ(net.netOrder[2], 2);
    // In a time-dependent gas run the cycle stops the run.
    gBerCom.timeDepGas = 1;
    gBerCom.medium = 'G';
    Net gas(4, {{1, 2}, {3, 4}, {2, 3, 0x8}, {4, 1, 0x8}});
    berteilnetz(status, gas.a);
    EXPECT_EQ(status, 5);
}

TEST_F(BerTopo, MoreSubnetworksThanTheLimitStopWithStatus3)
{
    std::vector<Link> links;
    for (int32_t k = 0; k < 201; ++k)
        links.push_back({2 * k + 1, 2 * k + 2});
    gBerCom.netm = 200;
    Net net(402, links, 200);
    int32_t status = -1;
    berteilnetz(status, net.a);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(gBerCom.dataFileErrorFlag, 1);
    EXPECT_NE(Log().find("NETMAX =    200"), std::string::npos);

    // Exactly 200 pass.
    gBerCom.dataFileErrorFlag = 0;
    links.pop_back();
    Net fits(400, links, 200);
    berteilnetz(status, fits.a);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fits.a.netCount, 200);
}

TEST_F(BerTopo, ListMoveAndNodeSum)
{
    std::vector<int32_t> next(5, 0), prev(5, 0);
    int32_t srcHead = 0, srcTail = 0, dstHead = 0, dstTail = 0;
    for (int32_t k = 1; k <= 3; ++k) {
        int32_t h = 0, t = 0;
        berlistmove(srcHead, srcTail, h, t, k, next.data(), prev.data());
    }
    berlistmove(dstHead, dstTail, srcHead, srcTail, 2, next.data(), prev.data());
    berlistmove(dstHead, dstTail, srcHead, srcTail, 3, next.data(), prev.data());
    EXPECT_EQ(srcHead, 1);
    EXPECT_EQ(srcTail, 1);
    EXPECT_EQ(dstHead, 2);
    EXPECT_EQ(next[2], 3);
    EXPECT_EQ(dstTail, 3);

    Net net(3, {{1, 2}, {1, 3}});
    int32_t status = -1;
    berteilnetz(status, net.a);
    const std::vector<double> values{0, 2.5, 4.0};
    const std::vector<double> own{0, 10.0, 0, 0};
    EXPECT_DOUBLE_EQ(berknotsumme(1, values.data(), own.data(), net.head.data(), net.next.data(), 2), 6.5);
    gBerCom.timeDepGas = 1;
    net.head[1] = -net.head[1];
    EXPECT_DOUBLE_EQ(berknotsumme(1, values.data(), own.data(), net.head.data(), net.next.data(), 2), 16.5);
}

TEST_F(BerTopo, RoughnessGroupsAreNumberedConsecutively)
{
    Net net(4, {{1, 2}, {2, 3}, {3, 4}});
    int32_t status = -1;
    berteilnetz(status, net.a);
    const std::vector<float> group{0, 3.0f, 0.0f, 5.0f};
    const std::vector<double> value{0, 1.0, 1.0, 1.0};
    std::vector<int32_t> count(6, 0), number(6, 0);
    berrauhgruppen(1, net.a, group.data(), value.data(), 5, count.data(), number.data());
    EXPECT_EQ(number[3], 1);
    EXPECT_EQ(number[5], 2);
    EXPECT_EQ(number[1], 0);
    EXPECT_EQ(gBerCom.nrgroup, 2);
}

// Sub-network membership of a random 500-node network (some links closed)
// against networkx's connected components of the open links.
TEST_F(BerTopo, SubnetworksAgreeWithNetworkxComponents)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int32_t> node(1, 500);
    std::vector<Link> links;
    for (int k = 0; k < 420; ++k) {
        const int32_t a = node(rng), b = node(rng);
        if (a != b)
            links.push_back({a, b, static_cast<int16_t>(k % 7 == 0 ? 0x1 : 0)});
    }
    Net net(500, links, 500);
    gBerCom.netm = 500;
    int32_t status = -1;
    berteilnetz(status, net.a);
    ASSERT_EQ(status, 0);

    std::ostringstream edges;
    for (const Link& l : links)
        if (!(l.flags & 0x1))
            edges << l.from << "," << l.to << ";";
    const std::string script = R"(
import sys, networkx as nx
g = nx.Graph()
g.add_nodes_from(range(1, 501))
for e in sys.argv[1].split(';'):
    if e:
        a, b = e.split(',')
        g.add_edge(int(a), int(b))
for c in nx.connected_components(g):
    print(' '.join(str(x) for x in sorted(c)))
)";
    std::string out;
    const int rc = zlxtest::RunCapture({zlxtest::kPython, "-c", script, edges.str()}, out);
    if (rc != 0) {
        if (zlxtest::InCI())
            FAIL() << "python3-networkx did not run; run scripts/setup";
        GTEST_SKIP() << "python3-networkx is not installed";
    }
    std::istringstream lines(out);
    std::set<int16_t> seen;
    int components = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream nodes(line);
        std::vector<int32_t> members;
        for (int32_t v; nodes >> v;)
            members.push_back(v);
        if (members.size() == 1) {
            EXPECT_EQ(net.nodeNet[members[0]], 0) << "isolated node " << members[0];
            EXPECT_TRUE(net.kni[members[0]] & 0x8);
            continue;
        }
        ++components;
        const int16_t k = net.nodeNet[members[0]];
        EXPECT_GT(k, 0);
        EXPECT_TRUE(seen.insert(k).second) << "sub-network " << k << " given to two components";
        for (int32_t v : members)
            EXPECT_EQ(net.nodeNet[v], k) << "node " << v;
        EXPECT_EQ(net.netNodes[k], static_cast<int32_t>(members.size()));
    }
    EXPECT_EQ(net.a.netCount, components);
}

} // namespace
