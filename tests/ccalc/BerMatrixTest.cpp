// The network matrix of a sub-network: its order by degree with the special
// nodes at the end, the elimination with fill-in and its limits, and the
// corrections of one solution against numpy's dense solve of the node
// matrix.
#include "calc/CCALC/BerMatrix.h"
#include "calc/CCALC/Bercom.h"
#include "calc/CCALC/SolverCommon.h"
#include "tests/ccalc/NetMatrixFixture.h"
#include "tests/ccalc/SolverFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace {

using zlxtest::Link;
using zlxtest::Sub;

class BerMatrix : public zlxtest::LoggingSolverFixture {
protected:
    static int32_t Order(Sub& sub)
    {
        int32_t status = -1;
        OrderNetworkEquations(1, sub.n, sub.o, status, sub.m, sub.press.data(), sub.flow.data(),
                              sub.nodeFlow.data());
        return status;
    }
};

// The dense solve of numpy: rows of the matrix and the right side.
bool NumpySolve(const std::vector<std::vector<double>>& a, const std::vector<double>& b, std::vector<double>& x)
{
    std::ostringstream arg;
    arg.precision(17);
    for (const auto& row : a) {
        for (size_t j = 0; j < row.size(); ++j)
            arg << row[j] << (j + 1 < row.size() ? "," : ";");
    }
    for (size_t i = 0; i < b.size(); ++i)
        arg << b[i] << (i + 1 < b.size() ? "," : "");
    const char* script = R"(
import sys, numpy as np
parts = sys.argv[1].split(';')
A = np.array([[float(v) for v in r.split(',')] for r in parts[:-1]])
b = np.array([float(v) for v in parts[-1].split(',')])
print(' '.join(repr(v) for v in np.linalg.solve(A, b)))
)";
    std::string out;
    if (zlxtest::RunCapture({zlxtest::kPython, "-c", script, arg.str()}, out) != 0)
        return false;
    std::istringstream in(out);
    for (double v; in >> v;)
        x.push_back(v);
    return x.size() == b.size();
}

#define REQUIRE_NUMPY(ok)                                                 \
    do {                                                                  \
        if (!(ok)) {                                                      \
            if (zlxtest::InCI())                                          \
                FAIL() << "python3-numpy did not run; run scripts/setup"; \
            GTEST_SKIP() << "python3-numpy is not installed";             \
        }                                                                 \
    } while (0)

// A star: centre 1, leaves 2 .. 5, leaf 5 supplies at a fixed pressure.
Sub Star()
{
    return Sub(5, {{1, 2, 2.0, 0.1}, {1, 3, 3.0, -0.2}, {4, 1, 1.5, 0.3}, {1, 5, 4.0, 0.0}});
}

TEST_F(BerMatrix, StarEliminatesTheLeavesFirstWithoutFillIn)
{
    Sub sub = Star();
    sub.kni[5] = 0x1 | 0x2;
    ASSERT_EQ(Order(sub), 0);
    EXPECT_EQ(sub.o.nPrime, 4);
    EXPECT_EQ(sub.o.special, 1);
    EXPECT_EQ(sub.o.fixed, 1);
    EXPECT_EQ(std::vector<int32_t>(sub.atPos.begin() + 1, sub.atPos.end()), (std::vector<int32_t>{2, 3, 4, 1, 5}));
    sub.Fill();
    int32_t status = -1;
    EliminateNetworkMatrix(sub.o, status, sub.m);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(gBerCom.usedSlots, sub.l);
    // After the leaves the centre keeps only its link to the supply.
    EXPECT_EQ(sub.degree[1], 1);
}

TEST_F(BerMatrix, OrderingRefusals)
{
    // No node fixes the pressure level: pressures and link flows 0.
    Sub none = Star();
    EXPECT_EQ(Order(none), 4);
    for (int32_t k = 1; k <= 5; ++k)
        EXPECT_EQ(none.press[k], 0.0);
    for (int32_t j = 1; j <= 4; ++j)
        EXPECT_EQ(none.flow[j], 0.0);
    EXPECT_EQ(gBerCom.dataFileErrorFlag, 0);

    // A node with a fixed pressure and inflow, another with a prescribed
    // inflow only: the counts differ.
    Sub mixed = Star();
    mixed.kni[5] = 0x3;
    mixed.kni[2] = 0x2;
    EXPECT_EQ(Order(mixed), 5);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_EQ(gBerCom.abortFlag, 1);
    EXPECT_NE(Log().find("Teilnetz      1 hat      1 Druckvorgaben und      2"), std::string::npos);
    // Accepted in the state estimation.
    gBerCom.stateEstimation = 1;
    Sub estimated = Star();
    estimated.kni[5] = 0x3;
    estimated.kni[2] = 0x2;
    EXPECT_EQ(Order(estimated), 0);
}

TEST_F(BerMatrix, NodeWithMoreThan1000ConnectionsStops)
{
    std::vector<Link> links;
    for (int32_t k = 2; k <= 1002; ++k)
        links.push_back({1, k});
    Sub sub(1002, links);
    sub.kni[2] = 0x3;
    EXPECT_EQ(Order(sub), 3);
    EXPECT_EQ(gBerCom.dataFileErrorFlag, 1);
    EXPECT_NE(Log().find("Knotengrad   1001 groesser als   1000 an Knoten        1"), std::string::npos);
}

TEST_F(BerMatrix, FillInBeyondTheFreeSlotsStops)
{
    // A ring of five ordinary nodes and a supply on it: eliminating a ring
    // node joins its two neighbours. One free slot is not enough.
    std::vector<Link> ring{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}};
    Sub sub(6, ring, 7);
    sub.kni[6] = 0x3;
    ASSERT_EQ(Order(sub), 0);
    sub.Fill();
    int32_t status = -1;
    EliminateNetworkMatrix(sub.o, status, sub.m);
    EXPECT_EQ(status, 5);

    // With room the same ring solves.
    Sub roomy(6, ring, 18);
    roomy.kni[6] = 0x3;
    ASSERT_EQ(Order(roomy), 0);
    roomy.Fill();
    EliminateNetworkMatrix(roomy.o, status, roomy.m);
    EXPECT_EQ(status, 0);
    EXPECT_GT(gBerCom.usedSlots, roomy.l);
    EXPECT_NE(Log().find("Speicher der Matrix voll: Position        1"), std::string::npos);
}

// The corrections of one solution of the star with its supply against the
// dense node matrix: the ordinary nodes' pressure corrections, the
// supply's balance and the link flow corrections.
// A store of the links alone, widened after the ordering as the kernel
// widens it for the list elimination, solves a mesh with fill-in exactly
// as a store built with all its slots: same lists, same order of work.
TEST_F(BerMatrix, WidenedSlotStoreEliminatesAsOneBuiltWide)
{
    std::vector<Link> links;
    for (int32_t r = 0; r < 5; ++r)
        for (int32_t c = 0; c < 5; ++c) {
            const int32_t v = 5 * r + c + 1;
            if (c < 4)
                links.push_back({v, v + 1, 1.0 + 0.1 * v, 0.01 * (v % 3)});
            if (r < 4)
                links.push_back({v, v + 5, 2.0 - 0.03 * v, -0.02 * (v % 4)});
        }
    const int32_t l = static_cast<int32_t>(links.size());
    const int32_t slots = 30 * l;
    Sub wide(25, links, slots);
    Sub narrow(25, links, l);
    wide.kni[13] = narrow.kni[13] = 0x3;
    std::vector<double> rhs(26, 0.0);
    for (int32_t k = 1; k <= 25; ++k)
        rhs[k] = 0.1 * ((k * 7) % 5) - 0.2;
    const auto solve = [&rhs](Sub& sub) {
        sub.Fill();
        sub.x = rhs;
        sub.v.x = sub.x.data();
        int32_t status = -1;
        SolveNetworkSystem(1, sub.o, status, sub.m, sub.v);
        return status;
    };
    ASSERT_EQ(Order(wide), 0);
    ASSERT_EQ(solve(wide), 0);
    ASSERT_EQ(Order(narrow), 0);
    std::vector<double> g(slots + 1, 0.0);
    std::vector<int32_t> knoa(slots + 1, 0), knob(slots + 1, 0), next(2 * slots + 1, 0);
    WidenSlotStore(narrow.m, slots, g.data(), knoa.data(), knob.data(), next.data());
    narrow.g.swap(g);
    narrow.knoa.swap(knoa);
    narrow.knob.swap(knob);
    narrow.next.swap(next);
    EXPECT_EQ(narrow.m.slots, slots);
    EXPECT_EQ(narrow.head, wide.head) << "the heads of the lists";
    ASSERT_EQ(solve(narrow), 0);
    for (int32_t k = 1; k <= 25; ++k) {
        EXPECT_DOUBLE_EQ(narrow.x[k], wide.x[k]) << "correction of node " << k;
        EXPECT_DOUBLE_EQ(narrow.press[k], wide.press[k]) << "pressure of node " << k;
    }
    for (int32_t j = 1; j <= l; ++j)
        EXPECT_DOUBLE_EQ(narrow.flow[j], wide.flow[j]) << "flow of link " << j;
}

TEST_F(BerMatrix, SupplyNodeAbsorbsTheBalance)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Sub sub = Star();
    sub.deriv[2] = 0.0; // the link 1-3 has derivative 0 (its conductance stays)
    sub.kni[5] = 0x3;
    ASSERT_EQ(Order(sub), 0);
    sub.Fill();
    const std::vector<double> rhs{0, 1.0, -0.5, 0.25, 2.0, -1.0};
    sub.x = rhs;
    sub.v.x = sub.x.data();
    int32_t status = -1;
    SolveNetworkSystem(1, sub.o, status, sub.m, sub.v);
    ASSERT_EQ(status, 0);

    // Node matrix of the ordinary nodes 1 .. 4 (node 5 held).
    std::vector<std::vector<double>> a(4, std::vector<double>(4, 0.0));
    for (const Link& l : sub.links) {
        for (const auto& [p, q] : {std::pair{l.from, l.to}, std::pair{l.to, l.from}}) {
            if (p == 5)
                continue;
            a[p - 1][p - 1] += l.g;
            if (q != 5)
                a[p - 1][q - 1] -= l.g;
        }
    }
    std::vector<double> x;
    REQUIRE_NUMPY(NumpySolve(a, {rhs[1], rhs[2], rhs[3], rhs[4]}, x));
    for (int32_t k = 1; k <= 4; ++k) {
        EXPECT_NEAR(sub.x[k], x[k - 1], 1e-12) << "node " << k;
        EXPECT_NEAR(sub.press[k], 2.0 + x[k - 1], 1e-12);
    }
    // The supply: pressure kept, inflow takes the balance of its row.
    EXPECT_EQ(sub.press[5], 2.0);
    EXPECT_EQ(sub.x[5], 0.0);
    EXPECT_NEAR(sub.nodeFlow[5], -(rhs[5] + 4.0 * x[0]), 1e-12);
    // Link flows: (x(a) - x(b) - r) / g, none where g = 0.
    EXPECT_EQ(sub.flow[2], 10.0);
    EXPECT_NEAR(sub.flow[1], 10.0 + (x[0] - x[1] - 0.1) / 2.0, 1e-12);
    EXPECT_NEAR(sub.flow[4], 10.0 + (x[0] - 0.0 - 0.0) / 4.0, 1e-12);
    // The lists are whole again for the next iteration.
    EXPECT_EQ(sub.degree[1], 4);
}

// One node with a fixed pressure only, one with a prescribed inflow only,
// joined by two parallel links: a dense system of two unknowns (the
// second node's pressure and inflow) whose matrix sums the parallel links.
TEST_F(BerMatrix, TwoSpecialNodesFormADenseSystem)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    // Nodes 1, 2 ordinary; 3 fixed pressure; 4 prescribed inflow.
    Sub sub(4, {{1, 2, 2.0}, {2, 3, 1.0}, {1, 4, 3.0}, {3, 4, 0.5}, {4, 3, 1.5}, {2, 4, 1.0}});
    sub.kni[3] = 0x1;
    sub.kni[4] = 0x2;
    gBerCom.relaxNewP = 1.0;
    gBerCom.relaxNewQ = 0.0; // read as 1
    ASSERT_EQ(Order(sub), 0);
    EXPECT_EQ(sub.o.special, 2);
    sub.Fill();
    const std::vector<double> rhs{0, 0.4, -0.3, 0.7, -0.2};
    sub.x = rhs;
    sub.v.x = sub.x.data();
    int32_t status = -1;
    SolveNetworkSystem(1, sub.o, status, sub.m, sub.v);
    ASSERT_EQ(status, 0);

    // Unknowns x1, x2, x4 and the inflow u4; x3 = 0. Every node's row of
    // the node matrix, node 4's with -u4.
    std::vector<std::vector<double>> a(4, std::vector<double>(4, 0.0));
    const int col[5] = {-1, 0, 1, -1, 2};
    for (const Link& l : sub.links) {
        for (const auto& [p, q] : {std::pair{l.from, l.to}, std::pair{l.to, l.from}}) {
            if (col[p] >= 0)
                a[p - 1][col[p]] += l.g;
            if (col[q] >= 0)
                a[p - 1][col[q]] -= l.g;
        }
    }
    a[3][3] = -1.0;
    std::vector<double> x;
    REQUIRE_NUMPY(NumpySolve(a, {rhs[1], rhs[2], rhs[3], rhs[4]}, x));
    EXPECT_NEAR(sub.x[1], x[0], 1e-12);
    EXPECT_NEAR(sub.x[2], x[1], 1e-12);
    EXPECT_NEAR(sub.x[4], x[2], 1e-12);
    EXPECT_EQ(sub.x[3], 0.0);
    EXPECT_NEAR(sub.press[4], 2.0 + x[2], 1e-12);
    EXPECT_EQ(sub.press[3], 2.0);
    EXPECT_NEAR(sub.nodeFlow[4], x[3], 1e-12);
}

// A time step of a time-dependent gas run: the storage of the pipes on the
// diagonal (a pipe shorter than the minimum length counts with it), solved
// by the sparse factorisation, against numpy.
TEST_F(BerMatrix, GasWayAddsThePipeStorage)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    gBerCom.timeDepGas = 1;
    gBerCom.medium = 'G';
    gBerCom.timeStep = 600;
    gBerCom.lmin = 50.0;
    Sub sub(3, {{1, 2, 2.0}, {2, 3, 1.0}});
    sub.kni[1] = 0x3;
    std::vector<float> area{0, 0.05f, 0.02f}, length{0, 10.0f, 200.0f}, temp{0, 280.0f, 285.0f, 290.0f};
    std::vector<double> kfak{0, 0.98, 0.97, 0.96}, storage(4, 0.0);
    sub.v.area = area.data();
    sub.v.length = length.data();
    sub.v.temp = temp.data();
    sub.v.kfak = kfak.data();
    sub.v.storage = storage.data();
    ASSERT_EQ(Order(sub), 0);
    sub.Fill();
    gBerCom.nfill = 50;
    for (auto* e : {&gCalcArrTable.ihash, &gCalcArrTable.jhash, &gCalcArrTable.ipt, &gCalcArrTable.jpt})
        ASSERT_EQ(AllocCalcArr(*e, 50, __LINE__), 0);
    ASSERT_EQ(AllocCalcArr(gCalcArrTable.val, 50, __LINE__), 0);
    ASSERT_EQ(AllocCalcArr(gCalcArrTable.b, 8, __LINE__), 0);
    ASSERT_EQ(AllocCalcArr(gCalcArrTable.t, 4, __LINE__), 0);
    for (auto* e : {&gCalcArrTable.ufpt, &gCalcArrTable.lfpt, &gCalcArrTable.roword, &gCalcArrTable.colord,
                    &gCalcArrTable.num, &gCalcArrTable.colfpt, &gCalcArrTable.link, &gCalcArrTable.ta,
                    &gCalcArrTable.tc})
        ASSERT_EQ(AllocCalcArr(*e, 4, __LINE__), 0);
    const std::vector<double> rhs{0, 0.3, -0.6, 0.2};
    sub.x = rhs;
    sub.v.x = sub.x.data();
    int32_t status = -1;
    SolveNetworkSystem(1, sub.o, status, sub.m, sub.v);
    ASSERT_EQ(status, 0);

    const double cs = static_cast<double>(273.15f * 1800.0f / 1.01325f);
    const auto store = [&](int node, std::initializer_list<int> links) {
        double sum = 0.0;
        for (int k : links)
            sum += area[k] * std::max(50.0, static_cast<double>(length[k])) * cs /
                   (kfak[node] * temp[node] * 600.0);
        return sum;
    };
    EXPECT_NEAR(storage[2], store(2, {1, 2}), 1e-9 * storage[2]);
    // Rows of nodes 1 (held: -u1 and its links to the free nodes), 2, 3.
    const std::vector<std::vector<double>> a{{-1.0, -2.0, 0.0},
                                             {0.0, 3.0 + store(2, {1, 2}), -1.0},
                                             {0.0, -1.0, 1.0 + store(3, {2})}};
    std::vector<double> x;
    REQUIRE_NUMPY(NumpySolve(a, {rhs[1], rhs[2], rhs[3]}, x));
    EXPECT_NEAR(sub.nodeFlow[1], x[0], 1e-12);
    EXPECT_NEAR(sub.x[2], x[1], 1e-12);
    EXPECT_NEAR(sub.x[3], x[2], 1e-12);
    EXPECT_EQ(sub.x[1], 0.0);

    // A node with only one of the two flags is refused.
    sub.kni[1] = 0x1;
    SolveNetworkSystem(1, sub.o, status, sub.m, sub.v);
    EXPECT_EQ(status, 7);
    EXPECT_EQ(gBerCom.errorFlag, 1);
}

} // namespace

namespace {

// A 4 x 4 grid with a supply in one corner: the elimination makes fill-in
// and moves nodes between the degree buckets; the corrections still equal
// numpy's dense solve of the node matrix, in the first iteration and in a
// later one that keeps the order.
TEST_F(BerMatrix, MeshWithFillInAgreesWithNumpy)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::vector<Link> links;
    const auto id = [](int r, int c) { return r * 4 + c + 1; };
    double g = 1.0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            if (c < 3)
                links.push_back({id(r, c), id(r, c + 1), g += 0.37});
            if (r < 3)
                links.push_back({id(r, c), id(r + 1, c), g += 0.21});
        }
    for (int iteration = 0; iteration < 2; ++iteration) {
        gBerCom.kernelIter = iteration;
        Sub sub(16, links);
        sub.kni[16] = 0x3;
        ASSERT_EQ(Order(sub), 0);
        if (iteration == 1) {
            // A later iteration eliminates in the order of the first.
            sub.Fill();
            int32_t st = -1;
            gBerCom.kernelIter = 0;
            EliminateNetworkMatrix(sub.o, st, sub.m);
            ASSERT_EQ(st, 0);
            RebuildNetMatrixLists(sub.m);
            gBerCom.kernelIter = 1;
        }
        sub.Fill();
        std::vector<double> rhs(17, 0.0);
        for (int k = 1; k <= 16; ++k)
            rhs[k] = 0.1 * k - 0.8;
        sub.x = rhs;
        sub.v.x = sub.x.data();
        int32_t status = -1;
        SolveNetworkSystem(1, sub.o, status, sub.m, sub.v);
        ASSERT_EQ(status, 0);
        EXPECT_GT(gBerCom.usedSlots, sub.l);

        std::vector<std::vector<double>> a(15, std::vector<double>(15, 0.0));
        for (const Link& l : links)
            for (const auto& [p, q] : {std::pair{l.from, l.to}, std::pair{l.to, l.from}}) {
                if (p == 16)
                    continue;
                a[p - 1][p - 1] += l.g;
                if (q != 16)
                    a[p - 1][q - 1] -= l.g;
            }
        std::vector<double> x;
        REQUIRE_NUMPY(NumpySolve(a, std::vector<double>(rhs.begin() + 1, rhs.begin() + 16), x));
        for (int k = 1; k <= 15; ++k)
            EXPECT_NEAR(sub.x[k], x[k - 1], 1e-11) << "node " << k << " iteration " << iteration;
    }
}

} // namespace

namespace {

// The dense system of the special nodes cannot be had: the solution fails
// (status 5, failure flags) instead of leaving the iteration uncorrected
// as if it had succeeded.
TEST_F(BerMatrix, DenseSystemThatCannotBeAllocatedFails)
{
    // 23171 pairs of a fixed-pressure node and a prescribed-inflow node:
    // 46342 special nodes, a matrix of more elements than 32 bits count.
    std::vector<Link> links;
    for (int32_t k = 1; k <= 23171; ++k)
        links.push_back({2 * k - 1, 2 * k});
    Sub sub(2 * 23171, links);
    for (int32_t k = 1; k <= 23171; ++k) {
        sub.kni[2 * k - 1] = 0x1;
        sub.kni[2 * k] = 0x2;
    }
    ASSERT_EQ(Order(sub), 0);
    ASSERT_EQ(sub.o.special, 46342);
    sub.Fill();
    int32_t status = -1;
    SolveNetworkSystem(1, sub.o, status, sub.m, sub.v);
    EXPECT_EQ(status, 5);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_EQ(gBerCom.dataFileErrorFlag, 1);
    EXPECT_NE(Shown().find("Zu wenig Speicherplatz Zeile 440"), std::string::npos);
}

} // namespace
