// Sparse LU factorisation and substitution: random systems solved as
// numpy's dense solver and scipy's spsolve solve them, the one-element
// system, null rows and zero pivots with their messages, the exhausted
// pool, slots added together, several right-hand sides on one
// factorisation, and an arrowhead without fill-in.
#include "MrxFixture.h"

#include "zlxmrx/MrxOrdering.h"
#include "zlxmrx/MrxSparse.h"

#include "tests/support/Oracle.h"

#include <cmath>
#include <random>
#include <sstream>

namespace {

using zlxtest::Contains;

struct Entry {
    int32_t row, column;
    double value;
};

// The arrays of one system, sized for n rows and `capacity` slots.
struct System {
    System(int32_t n, const std::vector<Entry>& entries, int32_t extra)
        : n(n), nni(static_cast<int32_t>(entries.size())), capacity(nni + 1 + extra)
    {
        const auto slots = static_cast<size_t>(capacity) + 2;
        const auto rows = static_cast<size_t>(n) + 2;
        for (auto* v : {&irow, &icol, &nextr, &nextc})
            v->assign(slots, 0);
        aval.assign(slots, 0.0);
        for (auto* v : {&irowh, &ilowh, &ncnt, &ipos, &icolh, &iprow, &ipcol, &ngt, &iwork, &icr})
            v->assign(rows, 0);
        for (int32_t k = 0; k < nni; ++k) {
            irow[k + 1] = entries[k].row;
            icol[k + 1] = entries[k].column;
            aval[k + 1] = entries[k].value;
        }
    }
    SparseArrays Arrays()
    {
        return {irow, icol, nextr, nextc, aval, irowh, ilowh, ncnt, ipos, icolh, iprow, ipcol, ngt,
                iwork};
    }
    int32_t Factorise(MrxData& d, int32_t pivoting, int32_t sort = 1,
                      std::span<const int32_t> order = {})
    {
        FWDSUB(d, n, nni, capacity, sort, pivoting, nz, nni1, Arrays(), order);
        return nz;
    }
    std::vector<double> Solve(std::vector<double> b)
    {
        std::vector<double> y(b.size());
        BWDSUB(n, nni1, Arrays(), b, icr, y);
        return b;
    }

    int32_t n, nni, capacity, nz = 0, nni1 = 0;
    std::vector<int32_t> irow, icol, nextr, nextc, irowh, ilowh, ncnt, ipos, icolh, iprow, ipcol,
        ngt, iwork, icr;
    std::vector<double> aval;
};

class MrxSparse : public zlxtest::MrxRunFixture {
protected:
    void SetUp() override
    {
        MrxRunFixture::SetUp();
        d = Started();
    }
    std::string End()
    {
        (void)CommonEnd(*d);
        return Read("MEROXA.LOG");
    }
    std::unique_ptr<MrxData> d;
};

// A random system with a strong diagonal, entries row by row.
std::vector<Entry> Random(int32_t n, double density, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0), chance(0.0, 1.0);
    std::vector<Entry> entries;
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            if (i == j)
                entries.push_back({i, j, 4.0 + value(random)});
            else if (chance(random) < density)
                entries.push_back({i, j, value(random)});
        }
    }
    return entries;
}

struct RandomCase {
    int32_t n;
    double density;
    unsigned seed;
    int32_t pivoting;
    bool ordered = false;   // rows in the minimum-degree order
};

TEST_F(MrxSparse, RandomSystemsAsNumpyAndScipySolveThem)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::vector<RandomCase> cases = {
        {1, 0.0, 1, 1},     {2, 0.5, 2, 1},    {7, 0.3, 3, 0},     {50, 0.05, 4, 1},
        {200, 0.02, 5, 1},  {200, 0.02, 6, 0}, {800, 0.004, 7, 1}, {2000, 0.0015, 8, 1},
        {7, 0.3, 3, 0, true}, {200, 0.02, 5, 1, true}, {800, 0.004, 7, 0, true},
        {2000, 0.0015, 8, 1, true},
    };
    for (const RandomCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " seed " << c.seed);
        const auto entries = Random(c.n, c.density, c.seed);
        System s(c.n, entries, 400 * c.n);
        MrxOrdering ordering;
        if (c.ordered) {
            ASSERT_TRUE(ordering.Update(c.n, s.nni, s.irow, s.icol));
        }
        ASSERT_GT(s.Factorise(*d, c.pivoting, 1, ordering.Order()), 0);
        if (c.ordered) {
            for (int32_t w = 1; w <= c.n; ++w)
                ASSERT_EQ(s.iprow[w], ordering.Order()[w]) << w;
        }
        ASSERT_LE(s.nz, s.capacity);
        {
            std::vector<int> seenRow(c.n + 1), seenCol(c.n + 1);
            for (int32_t w = 1; w <= c.n; ++w) {
                ++seenRow[s.iprow[w]];
                ++seenCol[s.ipcol[w]];
            }
            for (int32_t i = 1; i <= c.n; ++i)
                ASSERT_TRUE(seenRow[i] == 1 && seenCol[i] == 1) << i;
        }
        std::ostringstream text;
        text.precision(17);
        text << c.n << "\n";
        for (const Entry& e : entries)
            text << e.row << ' ' << e.column << ' ' << e.value << "\n";
        std::vector<double> b(static_cast<size_t>(c.n) + 1);
        for (int32_t i = 1; i <= c.n; ++i)
            b[i] = std::sin(i);
        const auto file = mScratch.write("system.txt", text.str());
        const std::string script =
            "import sys, numpy as np\n"
            "lines = open(sys.argv[1]).read().split('\\n')\n"
            "n = int(lines[0])\n"
            "a = np.zeros((n, n))\n"
            "for line in lines[1:]:\n"
            "    if line:\n"
            "        i, j, v = line.split()\n"
            "        a[int(i) - 1, int(j) - 1] += float(v)\n"
            "b = np.sin(np.arange(1, n + 1))\n"
            "x = np.linalg.solve(a, b)\n"
            "from scipy.sparse import csc_matrix\n"
            "from scipy.sparse.linalg import spsolve\n"
            "s = np.atleast_1d(spsolve(csc_matrix(a), b))\n"
            "print(repr(float(np.linalg.norm(a @ x - b, np.inf))))\n"
            "for u, v in zip(x, s): print(repr(float(u)), repr(float(v)))\n";
        std::string out;
        ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script, file.string()}, out), 0);
        std::istringstream in(out);
        double residual = 0;
        in >> residual;
        const auto x = s.Solve(b);
        for (int32_t i = 1; i <= c.n; ++i) {
            double expected = 0, sparse = 0;
            in >> expected >> sparse;
            EXPECT_NEAR(x[i], expected, 1e-6 + 1e-6 * std::fabs(expected)) << i;
            EXPECT_NEAR(x[i], sparse, 1e-6 + 1e-6 * std::fabs(sparse)) << i;
        }
        // The multipliers are applied in single precision: the residual is
        // that of single precision, bounded well below the solution's size.
        std::vector<double> ax(static_cast<size_t>(c.n) + 1, 0.0);
        for (const Entry& e : entries)
            ax[e.row] += e.value * x[e.column];
        for (int32_t i = 1; i <= c.n; ++i)
            EXPECT_LE(std::fabs(ax[i] - b[i]), 1e-6 + residual) << i;
    }
}

TEST_F(MrxSparse, OneElement)
{
    System s(1, {{1, 1, 4.0}}, 1);
    EXPECT_EQ(s.Factorise(*d, 1), 2);
    EXPECT_DOUBLE_EQ(s.Solve({0, 3.0})[1], 0.75);
    End();
}

struct FailureCase {
    const char* name;
    int32_t n;
    std::vector<Entry> entries;
    int32_t pivoting;
    std::string line;
};

TEST_F(MrxSparse, NullRowsAndZeroPivots)
{
    const std::string nullRow = " SUBR.FWDSUB NICHT AUSFUEHRBAR,MATR.ZEILENNR.";
    const std::vector<FailureCase> cases = {
        {"lowest empty row", 4, {{1, 1, 1}, {4, 4, 1}}, 1, nullRow + "   2IST NULLZEILE * DATENSATZ UEBERPRUEFEN"},
        // Rows 1 and 2 are equal: eliminating row 1 empties row 2.
        {"row emptied", 2, {{1, 1, 1}, {2, 1, 1}}, 1, nullRow + "   2IST NULLZEILE"},
        {"no diagonal", 2, {{1, 2, 1}, {2, 1, 1}}, 0,
         " Faktorisierung, Pivot Null in Zeile     1 W,N,NNI:      1      2      2"},
        {"zero diagonal", 2, {{1, 1, 0}, {1, 2, 1}, {2, 1, 1}, {2, 2, 1}}, 0,
         " Faktorisierung, Pivot Null in Zeile"},
        {"pivot below the smallest float", 1, {{1, 1, 1e-50}}, 1,
         " Faktorisierung, Pivot Null in Zeile     1 W,N,NNI:      1      1      1"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        System s(c.n, c.entries, 10);
        EXPECT_EQ(s.Factorise(*d, c.pivoting), 0);
        const std::string log = End();
        EXPECT_TRUE(Contains(log, c.line)) << log;
        EXPECT_TRUE(Contains(mConsole + log, c.line));
        TearDown();
        SetUp();
    }
    End();
}

TEST_F(MrxSparse, MagnitudePivotingPivotsElsewhere)
{
    System s(2, {{1, 2, 1}, {2, 1, 2}}, 4);
    ASSERT_GT(s.Factorise(*d, 1), 0);
    const auto x = s.Solve({0, 3.0, 4.0});
    EXPECT_DOUBLE_EQ(x[1], 2.0);
    EXPECT_DOUBLE_EQ(x[2], 3.0);
    End();
}

TEST_F(MrxSparse, PoolLimits)
{
    // Capacity NNI + 1: the chains are built, then NNI + 2 is returned.
    System tight(2, {{1, 1, 1}, {2, 2, 1}}, 0);
    EXPECT_EQ(tight.Factorise(*d, 1), 4);
    // A full 2 x 2 pattern after elimination needs one fill-in.
    System fill(3, {{1, 1, 4}, {1, 2, 1}, {2, 1, 1}, {2, 2, 4}, {3, 1, 1}, {3, 3, 4}}, 1);
    EXPECT_EQ(fill.Factorise(*d, 1), fill.capacity + 1);
    End();
}

TEST_F(MrxSparse, SlotsOfOnePlaceAreAdded)
{
    // Row 1 holds column 1 twice (1 + 3) and column 2; as if assembled.
    System s(2, {{1, 1, 1}, {1, 1, 3}, {1, 2, 1}, {2, 1, 1}, {2, 2, 2}}, 10);
    ASSERT_GT(s.Factorise(*d, 1), 0);
    const auto x = s.Solve({0, 6.0, 5.0});   // 4x + y = 6, x + 2y = 5
    EXPECT_NEAR(x[1], 1.0, 1e-12);
    EXPECT_NEAR(x[2], 2.0, 1e-12);
    End();
}

TEST_F(MrxSparse, OneFactorisationForManyRightHandSides)
{
    const auto entries = Random(60, 0.08, 21);
    System once(60, entries, 4000);
    ASSERT_GT(once.Factorise(*d, 1), 0);
    for (int k = 0; k < 3; ++k) {
        std::vector<double> b(61);
        for (int32_t i = 1; i <= 60; ++i)
            b[i] = std::cos(i * (k + 1));
        System fresh(60, entries, 4000);
        ASSERT_GT(fresh.Factorise(*d, 1), 0);
        EXPECT_EQ(once.Solve(b), fresh.Solve(b));
    }
    End();
}

TEST_F(MrxSparse, ArrowheadEliminatesTheLeavesFirst)
{
    // Hub row 1 joined to every leaf; the leaves have two elements each.
    const int32_t n = 30;
    std::vector<Entry> entries;
    for (int32_t j = 1; j <= n; ++j)
        entries.push_back({1, j, j == 1 ? 100.0 : 1.0});
    for (int32_t i = 2; i <= n; ++i) {
        entries.push_back({i, 1, 1.0});
        entries.push_back({i, i, 5.0});
    }
    System s(n, entries, 10);
    EXPECT_EQ(s.Factorise(*d, 0), s.nni + 1);   // no fill-in
    EXPECT_EQ(s.iprow[n], 1);                   // the hub comes last
    std::vector<double> b(n + 1, 1.0);
    const auto x = s.Solve(b);
    for (int32_t i = 2; i <= n; ++i)
        EXPECT_NEAR(1.0 * x[1] + 5.0 * x[i], 1.0, 1e-12);
    End();
}

} // namespace
