// The flow order of the nodes and the outlet state of a link: the order
// against the flows, the lists of nodes without significant flow, loops
// and the missing start node; the outlet temperature against the closed
// cooling law of a pipe, its boundaries, and the sign of a link's flow.
#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/BerTemp.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "tests/ccalc/BerTempNet.h"
#include "tests/ccalc/SolverFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using zlxtest::TempNet;

// The text of a FORMAT text without its quotes.
std::string TextOf(int text)
{
    const std::string f = GetStr1(text);
    const size_t a = f.find('\'');
    const size_t b = f.find('\'', a + 1);
    return f.substr(a + 1, b - a - 1);
}

class FlowOrder : public zlxtest::LoggingSolverFixture {
protected:
    void SetUp() override
    {
        LoggingSolverFixture::SetUp();
        ResetTemperatureStageState();
    }
};

size_t Position(const std::vector<int32_t>& order, int32_t v)
{
    return static_cast<size_t>(std::find(order.begin(), order.end(), v) - order.begin());
}

// Every node comes after the nodes that feed it, whatever their numbers
// and the direction the links were drawn in.
TEST_F(FlowOrder, NodesFollowTheirInflows)
{
    // 5 feeds 3 and 4 (drawn the other way round, negative flows); 3 and 4
    // feed 1; 1 feeds 2.
    TempNet net(5, {{3, 5, -2.0}, {5, 4, 1.0}, {3, 1, 2.0}, {1, 4, -1.0}, {1, 2, 3.0}});
    ASSERT_EQ(net.Order(), 0);
    const std::vector<int32_t> order = net.Chain();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order.front(), 5);
    EXPECT_EQ(net.first, 5);
    EXPECT_EQ(net.last, 2);
    for (int32_t j = 1; j <= net.l; ++j) {
        const int32_t up = net.flow[j] > 0 ? net.knoa[j] : net.knob[j];
        const int32_t down = net.flow[j] > 0 ? net.knob[j] : net.knoa[j];
        EXPECT_LT(Position(order, up), Position(order, down)) << "link " << j;
    }
    EXPECT_EQ(net.prev[net.first], 0);
    EXPECT_EQ(net.next[net.last], 0);
    // Nodes finished in flow order carry 0x20, none the finished-without-flow mark.
    for (int32_t v = 1; v <= 5; ++v)
        EXPECT_EQ(net.kni[v] & 0x420, 0x20) << v;
}

// Flows below the tolerance: every node finished without flow, record
// 15350; a flow exactly at the tolerance is significant.
TEST_F(FlowOrder, SmallFlowsFinishNodesWithoutFlowAndTheToleranceIsSignificant)
{
    TempNet quiet(3, {{1, 2, 1e-4}, {2, 3, 5e-4}});
    gBerCom.qbaltol = 1e-3;
    ASSERT_EQ(quiet.Order(), 0);
    EXPECT_EQ(quiet.Chain().size(), 3u);
    for (int32_t v = 1; v <= 3; ++v)
        EXPECT_TRUE(quiet.kni[v] & 0x400) << v;

    TempNet atTol(3, {{1, 2, 1e-3}, {2, 3, 1e-3}});
    ASSERT_EQ(atTol.Order(), 0);
    EXPECT_EQ(atTol.Chain(), (std::vector<int32_t>{1, 2, 3}));
    for (int32_t v = 1; v <= 3; ++v)
        EXPECT_FALSE(atTol.kni[v] & 0x400) << v;
    const std::string log = Log();
    EXPECT_EQ(log.find(TextOf(15350)), log.rfind(TextOf(15350))) << "only the quiet network";
    EXPECT_NE(log.find(TextOf(15350)), std::string::npos) << log;
}

// A loop of significant flows that nothing feeds: its nodes are appended
// behind the ordered ones and their number is reported; status 0.
TEST_F(FlowOrder, LoopWithoutEntryIsAppendedAndCounted)
{
    TempNet net(5, {{1, 2, 1.0}, {3, 4, 1.0}, {4, 5, 1.0}, {5, 3, 1.0}});
    ASSERT_EQ(net.Order(), 0);
    const std::vector<int32_t> order = net.Chain();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
    const std::string log = Log();
    const size_t at = log.find(TextOf(15349));
    ASSERT_NE(at, std::string::npos) << log;
    const std::string line = log.substr(log.rfind('\n', at) + 1, log.find('\n', at) - log.rfind('\n', at) - 1);
    EXPECT_NE(line.find(" 3 "), std::string::npos) << line;
}

// Without a node that has no inflow the ordering cannot start: status 2
// and record 15335 in the log and the text file.
TEST_F(FlowOrder, NoStartNodeIsStatusTwo)
{
    TempNet net(3, {{1, 2, 1.0}, {2, 3, 1.0}, {3, 1, 1.0}});
    EXPECT_EQ(net.Order(), 2);
    const std::string log = Log();
    EXPECT_NE(log.find(TextOf(15335)), std::string::npos) << log;
    EXPECT_NE(zlxtest::ScratchDir::read(File("BER.TXT")).find(TextOf(15335)), std::string::npos);
}

// The mode's masks: in mode 2 a closing element (0x4) and a closed
// regulator (0x20) are no entries, so a node reached only through them is
// finished without flow; mode 3 keeps the closing element.
TEST_F(FlowOrder, ModeMasksLeaveLinksOut)
{
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        TempNet net(4, {{1, 2, 1.0}, {2, 3, 1.0}, {2, 4, 1.0}});
        net.sni[2] = 0x4;
        net.sni[3] = 0x20;
        ASSERT_EQ(net.Order(mode), 0);
        EXPECT_EQ(net.firstEntry[4], 0);
        EXPECT_TRUE(net.kni[4] & 0x400);
        EXPECT_EQ(net.firstEntry[3] != 0, mode == 3);
        EXPECT_EQ((net.kni[3] & 0x400) != 0, mode == 2);
        EXPECT_EQ(net.Chain().size(), 4u);
    }
}

// Above 40000 nodes the ordering shows its progress every million steps
// and stops with status 8 when the user cancels. Here 1000 nodes fed
// directly and from the end of a chain of 1000 nodes wait at the head of
// the list while the chain is worked off: a million steps.
TEST_F(FlowOrder, LongOrderingCanBeCancelled)
{
    const int32_t m = 1000, k = 1000, spare = 38500;
    std::vector<TempNet::Link> links;
    // Node 1 feeds; waiting nodes 2 .. m+1; chain m+2 .. m+k+1.
    for (int32_t i = 0; i < m; ++i)
        links.push_back({1, 2 + i, 1.0});
    links.push_back({1, m + 2, 1.0});
    for (int32_t i = 0; i + 1 < k; ++i)
        links.push_back({m + 2 + i, m + 3 + i, 1.0});
    for (int32_t i = 0; i < m; ++i)
        links.push_back({m + k + 1, 2 + i, 0.001});
    static int shown = 0;
    static std::string text;
    StatusHooks hooks;
    hooks.Progress = [](long, int, long, long total, const char* line) {
        ++shown;
        text = line;
        return total > 0 && std::string(line).starts_with("NU:") ? 1 : 0;
    };
    const StatusHooks before = SetStatusHooks(hooks);
    TempNet net(1 + m + k + spare, links);
    const int status = net.Order();
    SetStatusHooks(before);
    EXPECT_EQ(status, 8);
    EXPECT_GE(shown, 2); // the title, then the counts
    EXPECT_TRUE(text.starts_with("NU:")) << text;
}

class LinkOutlet : public FlowOrder {};

// A water pipe cools along the closed law T = (Tu - Ta) e^(-l/L0) + Ta with
// L0 = C/k, C = cw |q f rhon| / 3600 and k = wdz pi d 1e-6.
TEST_F(LinkOutlet, WaterPipeFollowsTheClosedCoolingLaw)
{
    struct Case {
        double q, len, d, wdz, tu, ambient, factor;
    };
    for (const Case& c : {Case{10.0, 500.0, 100.0, 1.2, 363.15, 0.0, 1.0},
                          Case{-3.5, 2000.0, 65.0, 0.8, 343.15, 12.0, 1.0},
                          Case{0.8, 150.0, 200.0, 2.5, 353.15, 0.0, 3.6},
                          Case{25.0, 40.0, 300.0, 0.3, 283.15, 30.0, 1.0}}) {
        SCOPED_TRACE(c.q);
        TempNet net(2, {{1, 2, c.q}});
        gBerCom.flowfactor = c.factor;
        net.rol[1] = static_cast<float>(c.len);
        net.dr[1] = static_cast<float>(c.d);
        net.wdz[1] = static_cast<float>(c.wdz);
        net.t[1] = static_cast<float>(c.tu);
        net.linkTempSet[1] = static_cast<float>(c.ambient);
        double q = std::fabs(c.q), T = net.t[1], Wg = -1.0, Wv = -1.0;
        int status = 0;
        CalcLinkOutletState(net.Arrays(), 1, 2, 1, q, T, Wg, Wv, false, false, status);
        const double Ta = c.ambient != 0.0 ? net.linkTempSet[1] + 273.15 : gBerCom.tu;
        const double C = gBerCom.cw * std::fabs(q * c.factor * 1000.0) / 3600.0;
        const double k = net.wdz[1] * std::numbers::pi * net.dr[1] * 1e-6;
        const double expected = (net.t[1] - Ta) * std::exp(-net.rol[1] / (C / k)) + Ta;
        EXPECT_NEAR(T, expected, 1e-9 * expected);
        EXPECT_EQ(status, 0);
        EXPECT_LT(std::fabs(T - Ta), std::fabs(net.t[1] - Ta));
    }
}

// The boundaries of the link model: an exponent at or below -50 gives the
// ambient temperature; no wall coefficient the inlet temperature; a wall
// coefficient without diameter is status 2 with record 15323; a flow below
// smallFlow (0.001 from the first call on) the ambient temperature and no
// flows; a link beyond the pipes loses no heat.
TEST_F(LinkOutlet, Boundaries)
{
    struct Case {
        const char* what;
        double q;
        float wdz, d;
        int32_t llei;
        double expectT; // < 0: the inlet temperature
        int status;
    };
    const double ambient = 278.15;
    EXPECT_DOUBLE_EQ(gBerCom.smallFlow, 0.0001);
    for (const Case& c : {Case{"exponent below -50", 0.01, 50.0f, 500.0f, 1, ambient, 0},
                          Case{"no wall coefficient", 5.0, 0.0f, 100.0f, 1, -1.0, 0},
                          Case{"negative wall coefficient", 5.0, -1.0f, 100.0f, 1, -1.0, 0},
                          Case{"no diameter", 5.0, 1.0f, 0.0f, 1, -1.0, 2},
                          Case{"below smallFlow", 0.0009, 1.0f, 100.0f, 1, ambient, 0},
                          Case{"not a pipe", 5.0, 50.0f, 500.0f, 0, -1.0, 0}}) {
        SCOPED_TRACE(c.what);
        TempNet net(2, {{1, 2, c.q}});
        gBerCom.llei = c.llei;
        net.rol[1] = 5000.0f;
        net.wdz[1] = c.wdz;
        net.dr[1] = c.d;
        net.t[1] = 353.15f;
        double q = c.q, T = net.t[1], Wg = -1.0, Wv = -1.0;
        int status = 0;
        CalcLinkOutletState(net.Arrays(), 1, 2, 1, q, T, Wg, Wv, false, false, status);
        EXPECT_DOUBLE_EQ(T, c.expectT < 0 ? net.t[1] : c.expectT);
        EXPECT_EQ(status, c.status);
        EXPECT_DOUBLE_EQ(gBerCom.smallFlow, 0.001);
        if (c.q < 0.001) {
            EXPECT_EQ(q, 0.0);
            EXPECT_EQ(Wv, 0.0);
            EXPECT_EQ(Wg, 0.0);
        }
    }
    EXPECT_NE(Log().find(TextOf(15323)), std::string::npos);
}

// Moist gas condenses along a cold pipe: the link's flow changes, its sign
// stays, the condensate is not more than the vapour that came in.
TEST_F(LinkOutlet, MoistGasKeepsTheSignOfTheLinkFlow)
{
    for (double sign : {-1.0, 1.0}) {
        SCOPED_TRACE(sign);
        TempNet net(2, {{1, 2, sign * 500.0}});
        SolverCommon& c = gBerCom;
        c.medium = 'G';
        c.kond = 1;
        c.rhon[0] = 0.8;
        c.cg = 2.2;
        c.tolp = 1e-6;
        c.tu = 278.15;
        net.press = {0.0, 1.2, 1.18};
        net.t[1] = 303.15f;
        net.nodeMoist[1] = 1.0f; // saturated
        net.rol[1] = 800.0f;
        net.dr[1] = 150.0f;
        net.wdz[1] = 3.0f;
        double q = 500.0, T = net.t[1], Wg = 0.0, Wv = 0.0;
        int status = 0;
        // The link is fed from its start node for a positive flow, from
        // its end node for a negative one; both have the same state here.
        if (sign < 0) {
            net.press = {0.0, 1.18, 1.2};
            net.t[2] = net.t[1];
            net.nodeMoist[2] = 1.0f;
        }
        const int32_t up = sign > 0 ? 1 : 2, cur = sign > 0 ? 2 : 1;
        CalcLinkOutletState(net.Arrays(), up, cur, 1, q, T, Wg, Wv, false, false, status);
        EXPECT_EQ(status, 0);
        EXPECT_LT(T, net.t[up]);
        EXPECT_GT(T, c.tu);
        EXPECT_GT(net.linkCond[1], 0.0f);
        EXPECT_EQ(net.flow[1] < 0.0, sign < 0);
        EXPECT_DOUBLE_EQ(std::fabs(net.flow[1]), q);
        EXPECT_NEAR(q, Wg + net.linkMeanVap[1], 1e-6 * q);
        EXPECT_LT(Wv, net.linkMeanVap[1]);
    }
}

// Saturated steam along a pipe: the heat loss condenses vapour, the
// outlet stays at the saturation temperature and the heat flow is what
// the enthalpy lost; a loss larger than the flow can carry condenses all
// of it and no more; a valve in steam service loses no heat.
TEST_F(LinkOutlet, SteamCondensesAlongAPipeAndNotMoreThanItCarries)
{
    struct Case {
        const char* what;
        int32_t llei;
        float len;
    };
    for (const Case& c : {Case{"pipe", 1, 300.0f}, Case{"long pipe", 1, 3e6f}, Case{"valve", 0, 300.0f}}) {
        SCOPED_TRACE(c.what);
        TempNet net(2, {{1, 2, 2.0}});
        SolverCommon& s = gBerCom;
        s.medium = 'D';
        s.steamMode = 1;
        s.kond = 1;
        s.llei = c.llei;
        s.tolp = 1e-6;
        net.kni = {0, 0x80, 0x80};
        net.press = {0.0, 6.0, 6.0};
        const double tsat = bersatt(6.0f);
        net.t[1] = static_cast<float>(tsat);
        net.rol[1] = c.len;
        net.dr[1] = 100.0f;
        net.wdz[1] = 1.5f;
        double q = 2.0, T = net.t[1], Wg = 0.0, Wv = 0.0;
        int status = 0;
        CalcLinkOutletState(net.Arrays(), 1, 2, 1, q, T, Wg, Wv, true, false, status);
        EXPECT_EQ(status, 0);
        if (c.llei == 0) {
            EXPECT_LT(net.linkCond[1], 1e-3f);
            EXPECT_NEAR(Wv, 2.0, 1e-3);
            continue;
        }
        // Saturated on the way: at the outlet, or where the walk stopped
        // with everything condensed.
        if (c.len > 1e6f) {
            EXPECT_GE(T, tsat - 0.05);
            EXPECT_LE(T, tsat + 0.05);
        } else {
            EXPECT_NEAR(T, tsat, 0.05);
        }
        EXPECT_GT(net.linkCond[1], 0.0f);
        EXPECT_LE(net.linkCond[1], 2.0f);
        EXPECT_NEAR(Wv + net.linkCond[1], 2.0, 1e-5);
        EXPECT_LT(net.qw[1], 0.0f);
        if (c.len > 1e6f) {
            EXPECT_FLOAT_EQ(net.linkCond[1], 2.0f);
            EXPECT_EQ(Wv, 0.0);
            continue;
        }
        // Condensate = heat loss / latent heat, the loss k l (Tsat - Ta)
        // of a pipe at the saturation temperature; the heat flow is the
        // latent heat the condensate gave off.
        const double latent = berhdampf(static_cast<float>(tsat), 6.0f) - s.cw * (tsat - 273.15);
        const double k = 1.5 * std::numbers::pi * 100.0 * 1e-6;
        const double loss = k * 300.0 * (tsat - s.tu) * 3.6;
        EXPECT_NEAR(net.linkCond[1], loss / latent, 0.03 * loss / latent);
        EXPECT_NEAR(-net.qw[1], net.linkCond[1] * latent / 3.6, 0.03 * loss / 3.6);
    }
}

} // namespace
