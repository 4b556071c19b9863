// The short circuit's equation core: entry search, the minimum-degree
// factorisation (tie rule, isolated nodes, fill-ins merged into existing
// entries), solutions checked by their residual, the symmetrical
// components and the two kappa rules against the peak-factor formula.
#include "qzv32/calc/GS_Short.h"

#include "platform/forms/MessageBox.h"
#include "tests/qzv32/calc/MeldungenUndZeilen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Header.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using qzvtest::Gemeldet;

class ShortKern : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        forms::ResetBoxes();
        ip_mit_Sicherheit = 1.0f;
        d.assign(size_t(kMaxKnoten) + 1, TKomplex{});
        e.assign(size_t(kMaxZweige) + 1, TZweigY{});
        m = 0;
        MaxZwShort = 0;
    }
    void TearDown() override { ip_mit_Sicherheit = 1.15f; }

    // A series admittance y between i and k, as the element models enter it.
    void Zweig(int32_t i, int32_t k, TKomplex y)
    {
        int32_t idx = 0;
        ZweigEintragShort(i, k, m, e, idx);
        e[size_t(idx)].Zeile = i;
        e[size_t(idx)].Spalte = k;
        e[size_t(idx)].Y = e[size_t(idx)].Y + y;
        d[size_t(i)] = d[size_t(i)] - y;
        d[size_t(k)] = d[size_t(k)] - y;
    }
    void Quer(int32_t i, TKomplex y) { d[size_t(i)] = d[size_t(i)] - y; }

    std::vector<TKomplex> d;
    std::vector<TZweigY> e;
    int32_t m = 0;
};

TEST_F(ShortKern, ParallelBranchesShareOneEntryInEitherOrientation)
{
    Zweig(1, 2, {1, -2});
    Zweig(2, 1, {0.5L, -1});
    Zweig(2, 3, {1, -1});
    EXPECT_EQ(m, 2);
    EXPECT_EQ(MaxZwShort, 3);
    EXPECT_DOUBLE_EQ(double(e[1].Y.re), 1.5);
    EXPECT_DOUBLE_EQ(double(e[1].Y.im), -3.0);
    EXPECT_DOUBLE_EQ(double(d[1].im), 3.0);
    EXPECT_DOUBLE_EQ(double(d[2].im), 4.0);
}

TEST_F(ShortKern, TheEliminationOrderFollowsDegreeWithTiesToTheLowestNode)
{
    struct Fall {
        const char* name;
        int32_t n;
        std::vector<std::pair<int32_t, int32_t>> zweige;
        std::vector<int32_t> pivots; // rows of the factor entries in order
        int32_t eintraege;
    };
    const Fall faelle[] = {
        // A path 1-2-3: ends have degree 1, the lower end goes first.
        {"path", 3, {{1, 2}, {2, 3}}, {1, 2}, 2},
        // A star around 3: leaves 1, 2, 4 first, in that order.
        {"star", 4, {{3, 1}, {3, 2}, {3, 4}}, {1, 2, 3}, 3},
        // A triangle: node 1 first; its fill-in (2, 3) merges into the
        // existing entry, so no entry is added.
        {"triangle", 3, {{1, 2}, {2, 3}, {1, 3}}, {1, 1, 2}, 3},
        // A ring of four: node 1, then the fill-in (2, 4) is new.
        {"ring", 4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {1, 1, 2, 2, 3}, 5},
    };
    for (const Fall& f : faelle) {
        SetUp();
        for (int32_t i = 1; i <= f.n; ++i)
            Quer(i, {0, -10});
        for (auto [a, b] : f.zweige)
            Zweig(a, b, {0.1L, -1});
        int32_t eintraege = -1;
        ASSERT_TRUE(Short::Dreiecksform(eintraege, m, f.n, d, e)) << f.name;
        ASSERT_EQ(eintraege, f.eintraege) << f.name;
        for (size_t j = 0; j < f.pivots.size(); ++j)
            EXPECT_EQ(e[j + 1].Zeile, f.pivots[j]) << f.name << " entry " << j + 1;
    }
}

TEST_F(ShortKern, TheMergedFillInAddsItsValueAndDropsBothCounts)
{
    // Triangle with a pendant node 4 at node 3: after node 4 (degree 1)
    // node 1 is eliminated; its fill-in on (2, 3) merges. Then 2 and 3 each
    // hold one entry, so 2 (lower) is the next pivot, not 3.
    for (int32_t i = 1; i <= 4; ++i)
        Quer(i, {0, -10});
    Zweig(1, 2, {0, -1});
    Zweig(2, 3, {0, -2});
    Zweig(1, 3, {0, -3});
    Zweig(3, 4, {0, -4});
    int32_t eintraege = 0;
    ASSERT_TRUE(Short::Dreiecksform(eintraege, m, 4, d, e));
    EXPECT_EQ(eintraege, 4);
    EXPECT_EQ(e[1].Zeile, 4);
    EXPECT_EQ(e[2].Zeile, 1);
    EXPECT_EQ(e[3].Zeile, 1);
    EXPECT_EQ(e[4].Zeile, 2);
    EXPECT_EQ(e[4].Spalte, 3);
    // (2,3) = -2j - v2 v3 / D1 with v2 = -1j, v3 = -3j, D1 = 14j: -2j - 3/14 j.
    EXPECT_NEAR(double(e[4].Y.im), -2.0 + (-3.0 / 14.0), 1e-12);
}

// Residual |-Y x - e_f| of a solution, from the matrix before factorising.
long double Residuum(const std::vector<TKomplex>& d0, const std::vector<TZweigY>& e0, int32_t m,
                     int32_t n, const std::vector<TKomplex>& x, int32_t f)
{
    std::vector<TKomplex> r(size_t(n) + 1);
    for (int32_t i = 1; i <= n; ++i)
        r[size_t(i)] = d0[size_t(i)] * x[size_t(i)];
    for (int32_t j = 1; j <= m; ++j) {
        const TZweigY& z = e0[size_t(j)];
        r[size_t(z.Zeile)] = r[size_t(z.Zeile)] + z.Y * x[size_t(z.Spalte)];
        r[size_t(z.Spalte)] = r[size_t(z.Spalte)] + z.Y * x[size_t(z.Zeile)];
    }
    r[size_t(f)].re -= 1;
    long double groesste = 0;
    for (int32_t i = 1; i <= n; ++i)
        groesste = std::max(groesste, KomplexBetrag(r[size_t(i)]));
    return groesste;
}

TEST_F(ShortKern, RandomMeshedNetworksAreSolvedForEveryFaultNode)
{
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> wert(0.1, 2.0);
    std::uniform_int_distribution<int32_t> knoten(1, 40);
    const int32_t n = 40;
    for (int32_t i = 1; i < n; ++i)
        Zweig(i, i + 1, {wert(zufall), -10 * wert(zufall)});
    for (int k = 0; k < 60; ++k) {
        const int32_t a = knoten(zufall), b = knoten(zufall);
        if (a != b)
            Zweig(a, b, {wert(zufall), -10 * wert(zufall)});
    }
    Quer(1, {0.5L, -20});
    Quer(17, {0.2L, -5});
    const auto d0 = d;
    const auto e0 = e;
    int32_t eintraege = 0;
    ASSERT_TRUE(Short::Dreiecksform(eintraege, m, n, d, e));
    for (int32_t f : {1, 2, 17, 40}) {
        std::vector<TKomplex> x(size_t(kMaxKnoten) + 1);
        x[size_t(f)] = {1, 0};
        ASSERT_TRUE(Short::Ab_Und_Auf(n, eintraege, e, x, d));
        EXPECT_LT(double(Residuum(d0, e0, m, n, x, f)), 1e-12) << "fault at " << f;
    }
}

TEST_F(ShortKern, WithoutEntriesTheSolutionIsTheUnitVectorOverItsDiagonal)
{
    Quer(1, {0, -4});
    Quer(2, {0, -2});
    int32_t eintraege = -1;
    ASSERT_TRUE(Short::Dreiecksform(eintraege, 0, 2, d, e));
    EXPECT_EQ(eintraege, 0);
    std::vector<TKomplex> x(size_t(kMaxKnoten) + 1);
    x[2] = {1, 0};
    ASSERT_TRUE(Short::Ab_Und_Auf(2, 0, e, x, d));
    EXPECT_NEAR(double(x[2].im), -0.5, 1e-15); // 1 / (2j)
    EXPECT_EQ(double(x[1].re), 0.0);
}

TEST_F(ShortKern, AZeroPivotIsReportedAndAnswersFalse)
{
    GlobalDaten.BatchModus = 0;
    Zweig(1, 2, {0, -1}); // D1 = D2 = 1j, the pair alone: after 1, D2 = 0
    Quer(1, {0, 1});
    int32_t eintraege = 0;
    EXPECT_FALSE(Short::Dreiecksform(eintraege, m, 2, d, e));
    EXPECT_TRUE(Gemeldet("Exception Short:Dreiecksform"));
}

TEST_F(ShortKern, SymmetricalComponentsGiveThePhases)
{
    const TKomplex I{2, -1};
    const auto gleich = SymmKomponenten(I, I, I);
    EXPECT_NEAR(double(gleich[0].re), 6, 1e-15);
    EXPECT_NEAR(double(gleich[0].im), -3, 1e-15);
    EXPECT_NEAR(double(KomplexBetrag(gleich[1])), 0, 1e-15);
    EXPECT_NEAR(double(KomplexBetrag(gleich[2])), 0, 1e-15);
    const auto gegen = SymmKomponenten(I, TKomplex{} - I, {});
    const TKomplex jw3I{std::sqrt(3.0L) * -I.im, std::sqrt(3.0L) * I.re}; // j sqrt3 I
    EXPECT_NEAR(double(KomplexBetrag(gegen[0])), 0, 1e-15);
    EXPECT_NEAR(double(gegen[1].re), double(-jw3I.re), 1e-15);
    EXPECT_NEAR(double(gegen[1].im), double(-jw3I.im), 1e-15);
    EXPECT_NEAR(double(gegen[2].re), double(jw3I.re), 1e-15);
    EXPECT_NEAR(double(gegen[2].im), double(jw3I.im), 1e-15);
}

TEST_F(ShortKern, KappaFollowsThePeakFactorFormulaWithItsLimits)
{
    auto iec = [](double rx) { return 1.02 + 0.98 * std::exp(-3 * rx); };
    struct Fall {
        float sicherheit;
        TKomplex I;
        long double Un;
        double zweig, knoten;
    };
    const Fall faelle[] = {
        {1.0f, {5, 0}, 20, 1.02, 1.02},             // no imaginary part: r = 16
        {1.0f, {0, -5}, 20, 2.0, 2.0},              // r = 0
        {1.0f, {1, -10}, 20, iec(0.1), iec(0.1)},   // the formula
        {1.0f, {3, -2}, 20, iec(1.5), iec(1.5)},
        {1.15f, {0.5, -10}, 20, 2.0, 2.0},          // 2.14 limited to 2.0
        {1.15f, {0.5, -10}, 0.4, 1.8, 1.8},         // and to 1.8 at 0.4 kV
        {1.15f, {0.5, -10}, 1.0, 1.8, 2.0},         // at exactly 1 kV: branch 1.8, node 2.0
        {1.15f, {3, -2}, 20, iec(1.5) * double(1.15f), iec(1.5) * double(1.15f)},
    };
    for (const Fall& f : faelle) {
        ip_mit_Sicherheit = f.sicherheit;
        EXPECT_NEAR(double(KappaZweig(f.I, f.Un)), f.zweig, 1e-12);
        EXPECT_NEAR(double(KappaKnoten(RXVerhaeltnis(f.I), f.Un)), f.knoten, 1e-12);
    }
    ip_mit_Sicherheit = 1.0f;
    // Node rule: r at or below 1e-8 gives 2.0, just above uses the formula.
    EXPECT_DOUBLE_EQ(double(KappaKnoten(1e-9L, 20)), 2.0);
    EXPECT_NEAR(double(KappaKnoten(1e-7L, 20)), iec(1e-7), 1e-12);
}

} // namespace
