// The sparse factorisation of the node matrix: the same corrections as the
// list elimination on meshed networks (to 1e-9 relative), one analysis per
// structure (a matrix that is not positive definite among them), no limit
// from the slots per link or a node's degree, and a zero pivot that names
// its node.
#include "calc/CCALC/BerFactor.h"
#include "calc/CCALC/BerMatrix.h"
#include "calc/CCALC/SolverCommon.h"
#include "tests/ccalc/NetMatrixFixture.h"
#include "tests/ccalc/SolverFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using zlxtest::Link;
using zlxtest::Sub;

class BerFactorTest : public zlxtest::LoggingSolverFixture {};

int32_t Order(Sub& sub)
{
    int32_t status = -1;
    OrderNetworkEquations(1, sub.n, sub.o, status, sub.m, sub.press.data(), sub.flow.data(), sub.nodeFlow.data());
    return status;
}

// One solution with the given right side (per node, from 1).
int32_t Solve(Sub& sub, const std::vector<double>& rhs)
{
    sub.Fill();
    sub.x = rhs;
    sub.v.x = sub.x.data();
    int32_t status = -1;
    SolveNetworkSystem(1, sub.o, status, sub.m, sub.v);
    return status;
}

// A w x h grid with uneven conductances and residuals; node (r, c) is
// r w + c + 1.
std::vector<Link> Grid(int w, int h)
{
    std::vector<Link> links;
    double g = 0.5;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const int v = r * w + c + 1;
            g = std::fmod(g * 1.7 + 0.31, 5.0) + 0.05;
            if (c + 1 < w)
                links.push_back({v, v + 1, g, 0.01 * ((v % 7) - 3)});
            if (r + 1 < h)
                links.push_back({v, v + w, g * 0.6 + 0.1, 0.02 * ((v % 5) - 2)});
        }
    return links;
}

std::vector<double> RightSide(int32_t n)
{
    std::vector<double> rhs(n + 1, 0.0);
    for (int32_t k = 1; k <= n; ++k)
        rhs[k] = 0.13 * ((k * 37) % 11) - 0.6;
    return rhs;
}

void ExpectClose(const std::vector<double>& want, const std::vector<double>& got, const char* what)
{
    ASSERT_EQ(want.size(), got.size());
    for (size_t k = 1; k < want.size(); ++k)
        EXPECT_NEAR(got[k], want[k], 1e-9 * std::max(1.0, std::fabs(want[k]))) << what << " " << k;
}

struct Case {
    const char* name;
    int32_t nodes;
    std::vector<Link> links;
    std::vector<int32_t> supplies;
};

// The list elimination (room for its fill-in) and the factorisation (the
// links alone in the slot store) on the same sub-network and right side.
TEST_F(BerFactorTest, AgreesWithTheListElimination)
{
    std::vector<Link> star;
    for (int32_t k = 2; k <= 40; ++k)
        star.push_back({1, k, 0.1 * k, 0.001 * k});
    star.push_back({2, 3, 0.7, 0.0});
    std::vector<Link> negative = Grid(6, 6);
    negative[7].g = -40.0; // a pump's falling characteristic: not positive definite
    // Parallel links: a second and a third link on pairs of the grid, some
    // of them in the other direction, and two between a pair of the star.
    std::vector<Link> parallel = Grid(7, 7);
    for (size_t k = 0; k < parallel.size(); k += 5)
        parallel.push_back({parallel[k].to, parallel[k].from, 0.3 + 0.01 * k, 0.004});
    for (size_t k = 0; k < 20; k += 4)
        parallel.push_back({parallel[k].from, parallel[k].to, 1.1, -0.002});
    std::vector<Link> parallelStar = star;
    parallelStar.push_back({3, 2, 0.4, 0.01});
    parallelStar.push_back({1, 2, 0.9, 0.0});
    const std::vector<Case> cases{{"grid 12 x 12, one supply", 144, Grid(12, 12), {1}},
                                  {"grid 9 x 9, three supplies", 81, Grid(9, 9), {1, 41, 81}},
                                  {"star with a chord", 40, star, {40}},
                                  {"grid with a negative conductance", 36, negative, {36}},
                                  {"grid with parallel links", 49, parallel, {1, 25}},
                                  {"star with parallel links", 40, parallelStar, {40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t l = static_cast<int32_t>(c.links.size());
        Sub lists(c.nodes, c.links, 30 * l);
        Sub factored(c.nodes, c.links, l);
        NetFactor factor;
        factored.m.factor = &factor;
        for (const int32_t s : c.supplies)
            lists.kni[s] = factored.kni[s] = 0x3;
        // The list elimination keeps its degree buckets in the solver's
        // shared cells: each ordering is followed by its own solution.
        const std::vector<double> rhs = RightSide(c.nodes);
        ASSERT_EQ(Order(lists), 0);
        ASSERT_EQ(Solve(lists, rhs), 0);
        ASSERT_EQ(Order(factored), 0);
        ASSERT_EQ(Solve(factored, rhs), 0);
        EXPECT_FALSE(lists.o.factored);
        EXPECT_TRUE(factored.o.factored);
        ExpectClose(lists.x, factored.x, "correction of node");
        ExpectClose(lists.press, factored.press, "pressure of node");
        ExpectClose(lists.nodeFlow, factored.nodeFlow, "inflow of node");
        ExpectClose(lists.flow, factored.flow, "flow of link");
    }
}

// Iterations over the same links reuse the analysis; a link switched off
// changes the structure and is analysed anew.
TEST_F(BerFactorTest, AnalysesOncePerStructure)
{
    const std::vector<Link> links = Grid(8, 8);
    const int32_t l = static_cast<int32_t>(links.size());
    Sub sub(64, links, l);
    NetFactor factor;
    sub.m.factor = &factor;
    sub.kni[1] = 0x3;
    ASSERT_EQ(Order(sub), 0);
    for (int iteration = 0; iteration < 3; ++iteration)
        ASSERT_EQ(Solve(sub, RightSide(64)), 0);
    EXPECT_EQ(factor.Analyses(), 1);

    Sub lists(64, links, 30 * l);
    lists.kni[1] = 0x3;
    for (Sub* s : {&lists, &sub}) {
        s->sni[5] = 0x1;
        RebuildNetMatrixLists(s->m);
        ASSERT_EQ(Order(*s), 0);
        ASSERT_EQ(Solve(*s, RightSide(64)), 0);
    }
    EXPECT_EQ(factor.Analyses(), 2);
    ExpectClose(lists.x, sub.x, "correction of node");
}

// The node equations' residuals of one solution, per node.
std::vector<double> Residuals(const Sub& sub, const std::vector<Link>& links, const std::vector<double>& rhs)
{
    std::vector<double> residual(rhs);
    for (const Link& k : links) {
        const double flow = k.g * (sub.x[k.from] - sub.x[k.to]);
        residual[k.from] -= flow;
        residual[k.to] += flow;
    }
    return residual;
}

// A node of 1500 connections and a grid whose fill-in is far beyond three
// slots a link: the factorisation solves both, and its corrections satisfy
// every ordinary node's equation of the node matrix.
TEST_F(BerFactorTest, NeitherDegreeNorSlotsLimitTheSolution)
{
    std::vector<Link> star;
    for (int32_t k = 2; k <= 1501; ++k)
        star.push_back({1, k, 1.0 + 0.001 * k});
    star.push_back({1501, 1502, 2.0});
    for (const auto& [nodes, links] : {std::pair{1502, star}, std::pair{1600, Grid(40, 40)}}) {
        const int32_t l = static_cast<int32_t>(links.size());
        Sub sub(nodes, links, l);
        NetFactor factor;
        sub.m.factor = &factor;
        sub.kni[nodes] = 0x3;
        ASSERT_EQ(Order(sub), 0);
        const std::vector<double> rhs = RightSide(nodes);
        ASSERT_EQ(Solve(sub, rhs), 0);
        const std::vector<double> residual = Residuals(sub, links, rhs);
        for (int32_t v = 1; v < nodes; ++v)
            EXPECT_NEAR(residual[v], 0.0, 1e-9) << "node " << v;
    }
    // The list elimination refuses the star.
    Sub lists(1502, star, 3 * static_cast<int32_t>(star.size()));
    lists.kni[1502] = 0x3;
    EXPECT_EQ(Order(lists), 3);
}

// Two nodes joined to the supply only through a link without conductance:
// their matrix is singular, the solution stops at a zero pivot as the list
// elimination does.
TEST_F(BerFactorTest, ZeroPivotStopsWithTheNode)
{
    const std::vector<Link> links{{1, 2, 1.0}, {2, 3, 0.0}};
    Sub sub(3, links, 2);
    NetFactor factor;
    sub.m.factor = &factor;
    sub.kni[3] = 0x3;
    ASSERT_EQ(Order(sub), 0);
    EXPECT_EQ(Solve(sub, RightSide(3)), 3);
    EXPECT_EQ(gBerCom.dataFileErrorFlag, 1);
    EXPECT_NE(Log().find("Pivot 0 an Knoten"), std::string::npos) << Log();
}

} // namespace
