// Dense and sparse LU decompositions: row exchanges and their sign, the
// failure statuses, the capacity answer, and solutions against
// numpy.linalg.solve and scipy.sparse.linalg.spsolve.
#include "calc/CCALC/BerLinSolve.h"
#include "calc/CCALC/SolverCommon.h"
#include "tests/ccalc/SolverFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <vector>

namespace {

class BerLinSolve : public zlxtest::SolverFixture {
protected:
    void SetUp() override
    {
        SolverFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
    }

    std::string Log()
    {
        f_close(10, "");
        return zlxtest::ScratchDir::read(File("BER.LOG"));
    }

    // The sparse arrays for n rows and `entries` entries.
    static void AllocSparse(int32_t n, int32_t entries)
    {
        CCalcArrTable& t = gCalcArrTable;
        for (auto* e : {&t.ihash, &t.jhash, &t.ipt, &t.jpt})
            ASSERT_EQ(AllocCalcArr(*e, entries, __LINE__), 0);
        ASSERT_EQ(AllocCalcArr(t.val, entries, __LINE__), 0);
        ASSERT_EQ(AllocCalcArr(t.b, 2 * (n + 1), __LINE__), 0);
        ASSERT_EQ(AllocCalcArr(t.t, n + 1, __LINE__), 0);
        for (auto* e : {&t.ufpt, &t.lfpt, &t.roword, &t.colord, &t.num, &t.colfpt, &t.link, &t.ta, &t.tc})
            ASSERT_EQ(AllocCalcArr(*e, n + 1, __LINE__), 0);
    }

    static void SetEntries(const std::vector<std::tuple<int32_t, int32_t, double>>& entries)
    {
        CCalcArrTable& t = gCalcArrTable;
        for (size_t e = 0; e < entries.size(); ++e) {
            *t.ihash.At(static_cast<int32_t>(e)) = std::get<0>(entries[e]);
            *t.jhash.At(static_cast<int32_t>(e)) = std::get<1>(entries[e]);
            *t.val.At(static_cast<int32_t>(e)) = std::get<2>(entries[e]);
        }
    }
};

// Runs a python script and gives its output's numbers; skips (fails in CI)
// when numpy or scipy is missing.
bool RunOracle(const std::string& script, const std::string& arg, std::vector<double>& numbers)
{
    std::string out;
    if (zlxtest::RunCapture({zlxtest::kPython, "-c", script, arg}, out) != 0)
        return false;
    std::istringstream in(out);
    for (double v; in >> v;)
        numbers.push_back(v);
    return true;
}

TEST_F(BerLinSolve, DenseExchangesRowsForAZeroFirstPivot)
{
    // [[0, 1], [1, 1]] by columns.
    std::vector<double> a{0.0, 1.0, 1.0, 1.0};
    std::vector<double> scale(3);
    std::vector<int32_t> rows(3);
    float sign = 0.0f;
    int32_t status = -1;
    berlu(scale.data(), a.data(), 2, 2, rows.data(), sign, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(sign, -1.0f);
    EXPECT_EQ(rows[1], 2);
    std::vector<double> b{0.0, 3.0, 5.0};
    berlusolve(a.data(), 2, 2, rows.data(), b.data());
    EXPECT_DOUBLE_EQ(b[1], 2.0);
    EXPECT_DOUBLE_EQ(b[2], 3.0);
}

TEST_F(BerLinSolve, DenseFailuresSetTheDataFileErrorFlag)
{
    struct Case {
        std::vector<double> a;
        int32_t status;
    };
    // An all-zero row; a singular matrix whose second pivot is zero.
    for (const Case& c : {Case{{1.0, 0.0, 2.0, 0.0}, 1}, Case{{1.0, 2.0, 2.0, 4.0}, 2}}) {
        gBerCom.dataFileErrorFlag = 0;
        std::vector<double> a = c.a, scale(3);
        std::vector<int32_t> rows(3);
        float sign = 0.0f;
        int32_t status = -1;
        berlu(scale.data(), a.data(), 2, 2, rows.data(), sign, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(gBerCom.dataFileErrorFlag, 1);
    }
}

TEST_F(BerLinSolve, DenseAgreesWithNumpy)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const int32_t n = 7, ld = 9;
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> a(static_cast<size_t>(ld * n), 99.0), b(n + 1);
    std::ostringstream arg;
    arg.precision(17);
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            const double v = u(rng) + (i == j ? 4.0 : 0.0);
            a[(j - 1) * ld + (i - 1)] = v;
            arg << v << (j < n ? "," : ";");
        }
    }
    for (int32_t i = 1; i <= n; ++i) {
        b[i] = u(rng);
        arg << b[i] << (i < n ? "," : "");
    }
    std::vector<double> scale(n + 1);
    std::vector<int32_t> rows(n + 1);
    float sign = 0.0f;
    int32_t status = -1;
    berlu(scale.data(), a.data(), n, ld, rows.data(), sign, status);
    ASSERT_EQ(status, 0);
    berlusolve(a.data(), n, ld, rows.data(), b.data());
    const char* script = R"(
import sys, numpy as np
parts = sys.argv[1].split(';')
A = np.array([[float(v) for v in r.split(',')] for r in parts[:-1]])
b = np.array([float(v) for v in parts[-1].split(',')])
print(' '.join(repr(v) for v in np.linalg.solve(A, b)))
)";
    std::vector<double> x;
    if (!RunOracle(script, arg.str(), x) || x.size() != static_cast<size_t>(n)) {
        if (zlxtest::InCI())
            FAIL() << "python3-numpy did not run; run scripts/setup";
        GTEST_SKIP() << "python3-numpy is not installed";
    }
    for (int32_t i = 1; i <= n; ++i)
        EXPECT_NEAR(b[i], x[i - 1], 1e-10 * std::fabs(x[i - 1]) + 1e-14) << "unknown " << i;
}

TEST_F(BerLinSolve, SparseRowWithoutEntriesIsNamed)
{
    AllocSparse(3, 20);
    SetEntries({{1, 1, 2.0}, {3, 3, 1.0}, {1, 3, 1.0}});
    int32_t n = 3;
    EXPECT_EQ(bersparselu(n, 3, 20, 1, 1, gCalcArrTable), 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(gBerCom.dataFileErrorFlag, 1);
    EXPECT_NE(Log().find("Zeile        2 der Matrix ist leer"), std::string::npos);
}

TEST_F(BerLinSolve, SparseCapacityAnswersWithTheNeededSize)
{
    // A ring of four nodes: whichever row goes first, its elimination
    // joins its two neighbours, two fill-in entries.
    const std::vector<std::tuple<int32_t, int32_t, double>> ring{
        {1, 1, 4.0}, {2, 2, 4.0}, {3, 3, 4.0}, {4, 4, 4.0}, {1, 2, 1.0}, {2, 1, 1.0},
        {2, 3, 1.0}, {3, 2, 1.0}, {3, 4, 1.0}, {4, 3, 1.0}, {1, 4, 1.0}, {4, 1, 1.0}};
    AllocSparse(4, 30);
    int32_t n = 4;
    SetEntries(ring);
    EXPECT_EQ(bersparselu(n, 12, 12, 1, 1, gCalcArrTable), 13);
    SetEntries(ring);
    EXPECT_EQ(bersparselu(n, 12, 13, 1, 1, gCalcArrTable), 14);
    SetEntries(ring);
    EXPECT_EQ(bersparselu(n, 12, 30, 0, 0, gCalcArrTable), 14);
}

TEST_F(BerLinSolve, SparseZeroPivotAndSingularSolve)
{
    AllocSparse(2, 20);
    // A diagonal pivot of 0 with diagonal pivoting.
    SetEntries({{1, 2, 1.0}, {2, 1, 1.0}, {2, 2, 1.0}, {1, 1, 0.0}});
    int32_t n = 2;
    EXPECT_EQ(bersparselu(n, 4, 20, 1, 0, gCalcArrTable), 0);
    EXPECT_NE(Log().find("Pivot 0 in Zeile"), std::string::npos);
    // The same matrix with the largest entry as pivot factorises.
    ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
    SetEntries({{1, 2, 1.0}, {2, 1, 1.0}, {2, 2, 1.0}, {1, 1, 0.0}});
    ASSERT_GT(bersparselu(n, 4, 20, 1, 1, gCalcArrTable), 0);
    *gCalcArrTable.b.At(0) = 2.0;
    *gCalcArrTable.b.At(1) = 5.0;
    int32_t status = -1;
    bersparsesolve(2, status, gCalcArrTable);
    EXPECT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(*gCalcArrTable.b.At(0), 3.0);
    EXPECT_DOUBLE_EQ(*gCalcArrTable.b.At(1), 2.0);
}

// A random sparse, diagonally dominant system with duplicate entries,
// against scipy's spsolve, with both option pairs; the partial solve for a
// unit right side against the full one.
TEST_F(BerLinSolve, SparseAgreesWithScipy)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const int32_t n = 40;
    std::mt19937 rng(99);
    std::uniform_int_distribution<int32_t> idx(1, n);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<std::tuple<int32_t, int32_t, double>> entries;
    for (int32_t i = 1; i <= n; ++i)
        entries.emplace_back(i, i, 6.0 + u(rng));
    for (int k = 0; k < 110; ++k)
        entries.emplace_back(idx(rng), idx(rng), u(rng));
    entries.emplace_back(3, 3, 0.5); // a duplicate of a diagonal entry
    std::vector<double> rhs(n + 1);
    std::ostringstream arg;
    arg.precision(17);
    for (const auto& [r, c, v] : entries)
        arg << r << "," << c << "," << v << ";";
    for (int32_t i = 1; i <= n; ++i) {
        rhs[i] = u(rng);
        arg << rhs[i] << (i < n ? "," : "");
    }
    const char* script = R"(
import sys, numpy as np
from scipy.sparse import coo_matrix
from scipy.sparse.linalg import spsolve
parts = sys.argv[1].split(';')
trip = [p.split(',') for p in parts[:-1]]
n = 40
A = coo_matrix(([float(t[2]) for t in trip], ([int(t[0]) - 1 for t in trip], [int(t[1]) - 1 for t in trip])), shape=(n, n)).tocsc()
b = np.array([float(v) for v in parts[-1].split(',')])
print(' '.join(repr(v) for v in spsolve(A, b)))
)";
    std::vector<double> x;
    if (!RunOracle(script, arg.str(), x) || x.size() != static_cast<size_t>(n)) {
        if (zlxtest::InCI())
            FAIL() << "python3-scipy did not run; run scripts/setup";
        GTEST_SKIP() << "python3-scipy is not installed";
    }
    const int32_t cap = 2000;
    AllocSparse(n, cap);
    for (const auto& [sortLists, largest] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{1, 0}}) {
        SetEntries(entries);
        int32_t dim = n;
        const int32_t fill = bersparselu(dim, static_cast<int32_t>(entries.size()), cap, sortLists, largest,
                                         gCalcArrTable);
        ASSERT_GT(fill, 0);
        ASSERT_LE(fill, cap);
        for (int32_t i = 1; i <= n; ++i)
            *gCalcArrTable.b.At(i - 1) = rhs[i];
        int32_t status = -1;
        bersparsesolve(n, status, gCalcArrTable);
        ASSERT_EQ(status, 0);
        for (int32_t i = 1; i <= n; ++i)
            EXPECT_NEAR(*gCalcArrTable.b.At(i - 1), x[i - 1], 1e-10 * std::fabs(x[i - 1]) + 1e-13)
                << "unknown " << i << " options " << sortLists << largest;
    }

    // The column of the inverse for row q: the partial solve gives the
    // same value at q's pivot column as the full solve.
    const int32_t q = 17;
    for (int32_t i = 1; i <= n; ++i)
        *gCalcArrTable.b.At(i - 1) = i == q ? 1.0 : 0.0;
    int32_t status = -1;
    bersparsesolve(n, status, gCalcArrTable);
    const int32_t col = *gCalcArrTable.colord.At(q - 1);
    const double full = *gCalcArrTable.b.At(col - 1);
    for (int32_t i = 1; i <= n; ++i)
        *gCalcArrTable.b.At(i - 1) = i == q ? 1.0 : 0.0;
    bersparsesolvepart(n, q, status, gCalcArrTable);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(*gCalcArrTable.b.At(col - 1), full, 1e-12);
}

} // namespace
