// The Gauss-Seidel and Newton-Raphson load flows on small networks put
// straight into the equation store: their solutions against scipy's root
// of the same node balances, the Jacobian against numpy's finite
// differences, the load models, the stop rules and the refusals at the
// store's limits.
#include "qzv32/calc/ListePower.h"
#include "qzv32/calc/NewtonRaphson.h"
#include "qzv32/calc/PowerOptionen.h"

#include "platform/forms/MessageBox.h"
#include "platform/os/NumberFormat.h"
#include "qzv32/model/Header.h"
#include "tests/qzv32/calc/MeldungenUndZeilen.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using qzvtest::Gemeldet;

struct Knoten {
    uint8_t typ;
    float un, w1, w2, w3 = 0, w4 = 0;
};
struct Zweig {
    int32_t a, b;
    double r, x, b2 = 0; // series impedance (ohm), half the shunt susceptance (S)
};

// A network given with the slack last; with `slackZuerst` the slack and
// node 1 exchange their numbers, as the driver does for Newton-Raphson.
struct Netz {
    std::vector<Knoten> knoten;
    std::vector<Zweig> zweige;
};

TKomplex K(std::complex<long double> z) { return {z.real(), z.imag()}; }
std::complex<long double> C(const TKomplex& z) { return {z.re, z.im}; }

class Iteration : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        PowerOptionen = {};
        forms::ResetBoxes();
        GlobalDaten.ProtokollDatei = dir.write("Pro_test", "").string();
        GlobalDaten.ProtokollAktiv = 1;
        PowerSpeicher = std::make_unique<TGS_Power>();
        PowerSpeicher->Init(true);
    }
    void TearDown() override
    {
        PowerSpeicher.reset();
        GlobalDaten = {};
        PowerOptionen = {};
    }

    int32_t Nummer(int32_t k) const
    {
        const int32_t n = int32_t(netz.knoten.size());
        if (!slackZuerst)
            return k;
        return k == n ? 1 : k == 1 ? n : k;
    }

    void Laden(const Netz& nz, bool zuerst)
    {
        netz = nz;
        slackZuerst = zuerst;
        TGS_Power& s = *PowerSpeicher;
        s.NPower = int32_t(nz.knoten.size());
        for (int32_t k = 1; k <= s.NPower; ++k) {
            const Knoten& kn = nz.knoten[size_t(k - 1)];
            const int32_t i = Nummer(k);
            TKnotenPower& kp = s.Knoten(i);
            kp.SetName("K" + std::to_string(k));
            kp.Knotentyp = kn.typ;
            kp.Un = kn.un;
            kp.Wert1 = kn.w1;
            kp.Wert2 = kn.w2;
            kp.Wert3 = kn.w3;
            kp.Wert4 = kn.w4;
            const long double betrag = kn.typ == 0 ? kn.un : kn.w1;
            const long double winkel = kn.typ == 2 ? kn.w2 : 0;
            s.Uk1Power[size_t(i)] = K(std::polar(betrag, winkel));
        }
        for (const Zweig& z : nz.zweige) {
            const auto y = 1.0L / std::complex<long double>(z.r, z.x);
            const int32_t a = Nummer(z.a), b = Nummer(z.b);
            int32_t index = 0;
            ZweigEintragSuchen(a, b, s.MPower, s.Yik1Power, index, s.MaxZwPower);
            s.Yik1Power[size_t(index)] = {a, b, K(C(s.Yik1Power[size_t(index)].Y) + y)};
            for (int32_t k : {a, b})
                s.Ykk1Power[size_t(k)] =
                    K(C(s.Ykk1Power[size_t(k)]) - y - std::complex<long double>(0, z.b2));
        }
    }

    // The store as the oracle reads it; `mitSpannung` the present voltages.
    std::string Fixture() const
    {
        const TGS_Power& s = *PowerSpeicher;
        std::string t = "N " + std::to_string(s.NPower) + "\n";
        for (int32_t k = 1; k <= s.NPower; ++k) {
            const TKnotenPower& kp = s.Knoten(k);
            t += os::FormatC("K %d %d %.17g %.17g %.17g %.17g %.17g %.17Lg %.17Lg\n", k,
                             kp.Knotentyp, double(kp.Un), double(kp.Wert1), double(kp.Wert2),
                             double(kp.Wert3), double(kp.Wert4), s.Uk1Power[size_t(k)].re,
                             s.Uk1Power[size_t(k)].im);
            t += os::FormatC("D %d %.17Lg %.17Lg\n", k, s.Ykk1Power[size_t(k)].re,
                             s.Ykk1Power[size_t(k)].im);
        }
        for (int32_t i = 1; i <= s.MPower; ++i) {
            const TZweigY& e = s.Yik1Power[size_t(i)];
            t += os::FormatC("E %d %d %.17Lg %.17Lg\n", e.Zeile, e.Spalte, e.Y.re, e.Y.im);
        }
        return t;
    }

    // Runs the oracle in `modus` on the fixture text; its output on failure.
    void Orakel(const std::string& modus, const std::string& text)
    {
        const fs::path datei = dir.write("netz.txt", text);
        std::string aus;
        const int status = zlxtest::RunCapture(
            {zlxtest::kPython, zlxtest::SourceDir().string() + "/tests/qzv32/check_iteration.py",
             modus, datei.string()},
            aus);
        EXPECT_EQ(status, 0) << aus;
    }

    std::string Protokoll() const
    {
        std::ifstream in(GlobalDaten.ProtokollDatei, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TKomplex U(int32_t k) const { return PowerSpeicher->Uk1Power[size_t(Nummer(k))]; }
    TKomplex S(int32_t k) const { return PowerSpeicher->Sk1Power[size_t(Nummer(k))]; }

    Netz netz;
    bool slackZuerst = false;
    zlxtest::ScratchDir dir;
};

// A load node fed by the slack over one line of 0.5 + j0.8 ohm at 20 kV.
Netz ZweiKnoten(float p = 4, float q = 2, float ep = 0, float eq = 0)
{
    return {{{0, 20, p, q, ep, eq}, {2, 20, 20.6f, 0}}, {{1, 2, 0.5, 0.8}}};
}

// Slack 5, generator 4 at 20.4 kV feeding 3 MW, load nodes of constant
// power, current and admittance; a mesh of six lines with charging.
Netz FuenfKnoten()
{
    return {{{0, 20, 3, 1.5f, 0, 0},
             {0, 20, 2, 0.8f, 1, 1},
             {0, 20, 2.5f, 1, 2, 2},
             {1, 20, 20.4f, -3},
             {2, 20, 20.5f, 0.05f}},
            {{5, 1, 0.4, 0.9, 2e-5},
             {1, 2, 0.6, 1.1, 1e-5},
             {2, 3, 0.5, 0.7},
             {3, 4, 0.3, 0.8, 3e-5},
             {4, 5, 0.35, 0.6},
             {2, 4, 0.9, 1.4}}};
}

using Verfahren = bool (*)();
struct Fall {
    const char* name;
    Verfahren verfahren;
    bool slackZuerst;
};
const Fall kVerfahren[] = {{"Gauss-Seidel", GaussSeidel, false},
                           {"Newton-Raphson", NewtonRaphson, true}};

// Both methods land on scipy's solution of the same node balances; the
// slack feeds the loads and the losses, a generator node holds its set-point.
TEST_F(Iteration, BothMethodsSolveTheNodeBalancesAsScipyDoes)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    for (const Fall& f : kVerfahren) {
        for (const Netz& nz : {ZweiKnoten(), ZweiKnoten(4, 2, 2, 2), FuenfKnoten()}) {
            SCOPED_TRACE(f.name + std::to_string(nz.knoten.size()));
            SetUp();
            Laden(nz, f.slackZuerst);
            ASSERT_TRUE(f.verfahren()) << Protokoll();
            Orakel("solve", Fixture());
            // Slack power = -(loads + losses): the sum of all node powers is
            // the negated loss, which the line currents give.
            std::complex<long double> summe, verluste;
            for (int32_t k = 1; k <= int32_t(nz.knoten.size()); ++k)
                summe += C(S(k));
            for (const Zweig& z : nz.zweige) {
                const auto du = C(U(z.a)) - C(U(z.b));
                const auto y = 1.0L / std::complex<long double>(z.r, z.x);
                verluste += du * std::conj(y * du);
                for (int32_t k : {z.a, z.b})
                    verluste += std::norm(C(U(k))) * std::complex<long double>(0, -z.b2);
            }
            EXPECT_NEAR(double(summe.real()), double(-verluste.real()), 1e-6);
            EXPECT_NEAR(double(summe.imag()), double(-verluste.imag()), 1e-6);
            EXPECT_LT(S(int32_t(nz.knoten.size())).re, 0); // the slack feeds
            for (int32_t k = 1; k <= int32_t(nz.knoten.size()); ++k) {
                if (nz.knoten[size_t(k - 1)].typ == 1) {
                    EXPECT_NEAR(double(KomplexBetrag(U(k))), nz.knoten[size_t(k - 1)].w1, 1e-3);
                }
            }
        }
    }
}

// Exponent 0 draws constant power, 2 constant admittance: P = P0 (|U|/Un)^2.
TEST_F(Iteration, LoadExponentsGiveConstantPowerOrAdmittance)
{
    for (const Fall& f : kVerfahren) {
        for (float e : {0.0f, 2.0f}) {
            SCOPED_TRACE(f.name + std::to_string(e));
            SetUp();
            Laden(ZweiKnoten(4, 2, e, e), f.slackZuerst);
            ASSERT_TRUE(f.verfahren());
            const long double a = KomplexBetrag(U(1)) / 20;
            EXPECT_GT(std::fabs(a - 1), 0.01L); // far enough from Un to tell the models apart
            EXPECT_NEAR(double(S(1).re), double(4 * std::pow(a, e)), 1e-6);
            EXPECT_NEAR(double(S(1).im), double(2 * std::pow(a, e)), 1e-6);
        }
    }
}

// Newton-Raphson rounds the exponents to whole numbers, halves to even.
TEST_F(Iteration, NewtonRaphsonRoundsTheExponents)
{
    const std::pair<float, float> faelle[] = {{0.6f, 1}, {1.5f, 2}, {2.5f, 2}, {0.4f, 0}};
    for (auto [gegeben, gerundet] : faelle) {
        SCOPED_TRACE(gegeben);
        SetUp();
        Laden(ZweiKnoten(4, 2, gerundet, gerundet), true);
        ASSERT_TRUE(NewtonRaphson());
        const TKomplex erwartet = U(1);
        SetUp();
        Laden(ZweiKnoten(4, 2, gegeben, gegeben), true);
        ASSERT_TRUE(NewtonRaphson());
        EXPECT_NEAR(double(U(1).re), double(erwartet.re), 1e-12);
        EXPECT_NEAR(double(U(1).im), double(erwartet.im), 1e-12);
    }
}

// The Jacobian and right-hand side equal numpy's finite differences of the
// mismatch equations, at the start voltages and after two iterations.
TEST_F(Iteration, TheJacobianIsTheDerivativeOfTheMismatch)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    for (int32_t schritte : {0, 2}) {
        SCOPED_TRACE(schritte);
        SetUp();
        Laden(FuenfKnoten(), true);
        TGS_Power& s = *PowerSpeicher;
        const int32_t n = s.NPower, m = s.MPower;
        TNRArbeit a(n, m);
        TNRFaktoren faktoren;
        NRVorbereiten(s, a);
        for (int32_t i = 0; i < schritte; ++i) {
            JacobiAufbauen(s, a);
            ASSERT_TRUE(faktoren.Faktorisieren(2 * n, 4 * m + n, a.d, a.Saetze, s.ZaehlerNR));
            faktoren.Loesen(a.x);
            for (int32_t p = 2; p <= n; ++p) {
                s.Uk1Power[size_t(p)].re += a.x[size_t(n + p)];
                s.Uk1Power[size_t(p)].im += a.x[size_t(p)];
            }
        }
        JacobiAufbauen(s, a);
        std::string t = Fixture();
        for (int32_t r = 1; r <= 2 * n; ++r) {
            t += os::FormatC("J %d %d %.17g\n", r, r, a.d[size_t(r)]);
            t += os::FormatC("X %d %.17g\n", r, a.x[size_t(r)]);
        }
        for (int32_t j = 1; j <= 4 * m + n; ++j) {
            const TNRSatz& r = a.Saetze[size_t(j)];
            t += os::FormatC("J %d %d %.17g\nJ %d %d %.17g\n", r.Zeile, r.Spalte, r.Oben, r.Spalte,
                             r.Zeile, r.Unten);
        }
        Orakel("jacobian", t);
    }
}

// The factorisation of random sparse unsymmetric matrices solves A x = b.
TEST_F(Iteration, TheSparseEliminationSolvesUnsymmetricSystems)
{
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> wert(-1, 1);
    for (int32_t n : {2, 7, 40}) {
        SCOPED_TRACE(n);
        std::vector<std::vector<double>> dicht(size_t(n) + 1, std::vector<double>(size_t(n) + 1));
        std::vector<double> d(size_t(n) + 1);
        std::vector<TNRSatz> saetze(size_t(n) * size_t(n) + 1);
        int32_t r = 0;
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t k = i + 1; k <= n; ++k)
                if (k == i + 1 || zufall() % 5 == 0) {
                    saetze[size_t(++r)] = {k, i, wert(zufall), wert(zufall)}; // turned
                    dicht[size_t(k)][size_t(i)] = saetze[size_t(r)].Oben;
                    dicht[size_t(i)][size_t(k)] = saetze[size_t(r)].Unten;
                }
        for (int32_t i = 1; i <= n; ++i)
            d[size_t(i)] = dicht[size_t(i)][size_t(i)] = 6 + wert(zufall);
        std::vector<double> x(size_t(n) + 1), b(size_t(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            x[size_t(i)] = wert(zufall);
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t k = 1; k <= n; ++k)
                b[size_t(i)] += dicht[size_t(i)][size_t(k)] * x[size_t(k)];
        int32_t anzahl = 0;
        TNRFaktoren faktoren;
        ASSERT_TRUE(faktoren.Faktorisieren(n, r, d, saetze, anzahl));
        EXPECT_GE(anzahl, r);
        faktoren.Loesen(b);
        for (int32_t i = 1; i <= n; ++i)
            EXPECT_NEAR(b[size_t(i)], x[size_t(i)], 1e-10);
    }
}

TEST_F(Iteration, AZeroPivotEndsTheFactorisation)
{
    // A singular matrix: both rows alike.
    std::vector<double> d{0, 1, 1};
    std::vector<TNRSatz> saetze(2);
    saetze[1] = {1, 2, 1, 1};
    int32_t anzahl = 0;
    TNRFaktoren faktoren;
    EXPECT_FALSE(faktoren.Faktorisieren(2, 1, d, saetze, anzahl));
    EXPECT_TRUE(Gemeldet("EXeption: UnsDreiecksform"));
}

// Stop rules: Newton-Raphson with MaxIterationenAusfuehren runs to
// MaxIterNewtonRaphson - 1; Gauss-Seidel with a limit of 1 always fails
// with message 19; an unbounded Newton run fails with 19 after L + 1.
TEST_F(Iteration, TheIterationLimits)
{
    Laden(ZweiKnoten(), true);
    ASSERT_TRUE(NewtonRaphson());
    EXPECT_LT(std::stoi(PowerSpeicher->IterationsText), 9);
    EXPECT_EQ(PowerSpeicher->ZaehlerNR, 4 * 1 + 2);

    SetUp();
    PowerOptionen.MaxIterationenAusfuehren = true;
    Laden(ZweiKnoten(), true);
    ASSERT_TRUE(NewtonRaphson());
    EXPECT_EQ(PowerSpeicher->IterationsText, "   9");
    EXPECT_FALSE(Gemeldet("Anzahl max. Iterationen erreicht"));

    SetUp();
    PowerOptionen.EpsilonPower = -1;
    Laden(ZweiKnoten(), true);
    EXPECT_FALSE(NewtonRaphson());
    EXPECT_EQ(PowerSpeicher->IterationsText, "  11");
    EXPECT_TRUE(Gemeldet("Anzahl max. Iterationen erreicht"));

    SetUp();
    PowerOptionen.MaxIterGaussSeidel = 1;
    Laden(ZweiKnoten(), false);
    EXPECT_FALSE(GaussSeidel());
    EXPECT_TRUE(Gemeldet("Anzahl max. Iterationen erreicht"));
    EXPECT_NE(Protokoll().find("Power1: Function Gauss-Seidel,Iterationsschritte:"),
              std::string::npos);
}

// One sweep (limit 0) moves the load node by a times the plain step.
TEST_F(Iteration, TheAccelerationFactorScalesTheGaussSeidelStep)
{
    const std::complex<long double> faktoren[] = {{1, 0}, {1.45L, 0}, {1.2L, 0.1L}};
    for (auto a : faktoren) {
        SetUp();
        PowerOptionen.MaxIterGaussSeidel = 0;
        PowerOptionen.GaussSeidelFaktorRe = double(a.real());
        PowerOptionen.GaussSeidelFaktorIm = double(a.imag());
        Laden(ZweiKnoten(), false);
        const TGS_Power& s = *PowerSpeicher;
        const auto u0 = C(s.Uk1Power[1]);
        const auto i = std::conj(std::complex<long double>(4, 2) / u0);
        const auto plain = (i - C(s.Yik1Power[1].Y) * C(s.Uk1Power[2])) / C(s.Ykk1Power[1]);
        EXPECT_FALSE(GaussSeidel());
        const auto erwartet = u0 + std::complex<long double>(double(a.real()), double(a.imag()))
                                       * (plain - u0);
        EXPECT_NEAR(double(s.Uk1Power[1].re), double(erwartet.real()), 1e-9);
        EXPECT_NEAR(double(s.Uk1Power[1].im), double(erwartet.imag()), 1e-9);
    }
}

// Newton-Raphson sizes its storage from the network: 45000 entries and
// 2001 nodes (once beyond its records) are not refused for storage; the
// run fails here only on the store's missing node data. Gauss-Seidel's
// store keeps its limit, checked before anything is indexed.
TEST_F(Iteration, NewtonRaphsonSizesItsStorageFromTheNetwork)
{
    TGS_Power& s = *PowerSpeicher;
    s.NPower = 2001;
    s.MPower = kMaxZweige;
    for (int32_t i = 1; i <= kMaxZweige; ++i)
        s.Yik1Power[size_t(i)] = {1 + i % 2000, 2 + i % 2000, {1, 1}};
    EXPECT_FALSE(NewtonRaphson());
    EXPECT_EQ(Protokoll().find("Speicherplatz\xFC" "berschreitung"), std::string::npos);
    EXPECT_NE(Protokoll().find("Speicherplatz Power (Newton-Raaphson)"), std::string::npos);

    // Gauss-Seidel with a node count beyond the store fails without
    // reading past it.
    s.NPower = kMaxKnoten + 1;
    s.MPower = 1;
    s.Yik1Power[1] = {1, kMaxKnoten + 1, {1, 1}};
    EXPECT_FALSE(GaussSeidel());
    EXPECT_TRUE(Gemeldet("Power1: Exception: Function Gauss-Seidel"));
}

} // namespace

namespace {

// A fault inside a method (a load node without nominal voltage) is caught,
// reported with the method's name, and the run fails; the end line of the
// protocol is still written.
TEST_F(Iteration, AFaultInsideAMethodFailsTheRun)
{
    for (const Fall& f : kVerfahren) {
        SCOPED_TRACE(f.name);
        SetUp();
        Netz nz = ZweiKnoten();
        nz.knoten[0].un = 0;
        Laden(nz, f.slackZuerst);
        PowerSpeicher->Uk1Power[size_t(Nummer(1))] = {20, 0};
        EXPECT_FALSE(f.verfahren());
        EXPECT_TRUE(Gemeldet(f.slackZuerst ? "Exception: Newton_Raphson"
                                           : "Power1: Exception: Function Gauss-Seidel"));
        EXPECT_NE(Protokoll().find(f.slackZuerst ? "Newton_Raphson" : "Iterationsschritte:"),
                  std::string::npos);
    }
}

} // namespace
