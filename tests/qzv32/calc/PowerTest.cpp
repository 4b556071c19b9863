// The load flow's equation store and element models: the minimum-degree
// factorisation on small graphs and random networks solved back, the
// equivalent circuits of transformers, lines and couplers with the values a
// hand calculation gives, their refusals, and the direct method's refusal
// of too small a network.
#include "qzv32/calc/BM_Power.h"
#include "qzv32/calc/ListePower.h"
#include "qzv32/calc/PowerOptionen.h"

#include "platform/forms/MessageBox.h"
#include "tests/qzv32/calc/MeldungenUndZeilen.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Header.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

std::vector<TZweigY> Liste(std::initializer_list<std::pair<int32_t, int32_t>> paare)
{
    std::vector<TZweigY> l(size_t(kMaxZweige) + 1);
    int32_t i = 1;
    for (auto [a, b] : paare)
        l[size_t(i++)] = {a, b, {-1, 0}};
    return l;
}

bool Gezeigt(std::string_view text)
{
    return qzvtest::Gemeldet(text);
}

class Power : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        PowerOptionen = {};
        forms::ResetBoxes();
        PowerSpeicher = std::make_unique<TGS_Power>();
        PowerSpeicher->Init(true);
    }
    void TearDown() override { PowerSpeicher.reset(); }

    std::unique_ptr<TBetriebsmittel> Element(uint8_t art, float unA, float unB)
    {
        BMRecord rec;
        BMRecordVorbelegen(art, rec);
        rec.SetName("E1");
        rec.SetBib("Typ");
        auto bm = NeuesBetriebsmittel(rec);
        bm->KnotenNrA = 1;
        bm->KnotenNrB = 2;
        bm->KnotenUnA = unA;
        bm->KnotenUnB = unB;
        BibRecInit(art, bm->TypDaten);
        return bm;
    }
};

void Nahe(const TKomplex& z, long double re, long double im, long double tol)
{
    EXPECT_NEAR(double(z.re), double(re), double(tol));
    EXPECT_NEAR(double(z.im), double(im), double(tol));
}

TEST_F(Power, TheFactorisationPivotsOnTheSmallestDegreeAndMergesFillIns)
{
    struct Fall {
        const char* name;
        int32_t n;
        std::vector<TZweigY> liste;
        int32_t zweige, eintraege, erstePivot;
    };
    const Fall faelle[] = {
        {"path 1-2-3", 3, Liste({{1, 2}, {2, 3}}), 2, 2, 1},
        {"triangle", 3, Liste({{1, 2}, {1, 3}, {2, 3}}), 3, 3, 1},
        {"star with centre 1", 5, Liste({{1, 2}, {1, 3}, {1, 4}, {1, 5}}), 4, 4, 2},
        {"node 3 without entries", 3, Liste({{1, 2}}), 1, 1, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<TKomplex> d(size_t(f.n) + 1, TKomplex{4, 0});
        std::vector<TZweigY> l = f.liste;
        int32_t e = -1;
        ASSERT_TRUE(Dreiecksform(e, f.zweige, d, l, f.n));
        EXPECT_EQ(e, f.eintraege);
        EXPECT_EQ(l[1].Zeile, f.erstePivot); // the first factor entry's pivot
    }
}

// Plan labels with two decimals: a value that rounds to zero has no sign.
TEST(PlanText, ZeroShowsWithoutASign)
{
    const std::pair<long double, const char*> faelle[] = {
        {-0.004L, "  0.00 MW "}, {-0.0L, "  0.00 MW "}, {0.004L, "  0.00 MW "},
        {-0.005L, " -0.01 MW "}, {-12.345L, "-12.35 MW "}, {1.5L, "  1.50 MW "}};
    for (const auto& [wert, text] : faelle)
        EXPECT_EQ(PlanText("%6.2f MW ", wert), text) << double(wert);
}

// A meshed network whose fill-in outgrows the store is refused with the
// store's limit named, not as a numerical fault.
TEST_F(Power, AFillInBeyondTheStoreNamesItsLimit)
{
    const int32_t n = 3000;
    std::vector<TZweigY> l(size_t(kMaxZweige) + 1);
    std::vector<TKomplex> d(size_t(n) + 1, TKomplex{30, -30});
    std::mt19937 zufall(3);
    int32_t m = 0;
    for (int32_t k = 2; k <= n; ++k)
        l[size_t(++m)] = {k, 1 + int32_t(zufall() % uint32_t(k - 1)), {-1, 1}};
    while (m < 12000) {
        const int32_t a = 1 + int32_t(zufall() % n), b = 1 + int32_t(zufall() % n);
        if (a != b)
            l[size_t(++m)] = {a, b, {-1, 1}};
    }
    int32_t e = -1;
    EXPECT_FALSE(Dreiecksform(e, m, d, l, n));
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(Gezeigt("mehr als 45000 Faktoreintr\xE4ge"));
    EXPECT_FALSE(Gezeigt("Gleitkommafehler"));
}

// A random connected network of 50 nodes: r = Y x solved back gives x.
TEST_F(Power, RandomNetworksAreSolvedBack)
{
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> wert(0.1, 2.0);
    for (int runde = 0; runde < 5; ++runde) {
        const int32_t n = 50;
        std::vector<TZweigY> l(size_t(kMaxZweige) + 1);
        std::vector<TKomplex> d(size_t(n) + 1);
        int32_t m = 0;
        auto zweig = [&](int32_t a, int32_t b) {
            for (int32_t i = 1; i <= m; ++i)
                if ((l[size_t(i)].Zeile == a && l[size_t(i)].Spalte == b)
                    || (l[size_t(i)].Zeile == b && l[size_t(i)].Spalte == a))
                    return;
            const TKomplex y{wert(zufall), -wert(zufall)};
            l[size_t(++m)] = {a, b, y};
            d[size_t(a)] = d[size_t(a)] - y;
            d[size_t(b)] = d[size_t(b)] - y;
        };
        for (int32_t k = 2; k <= n; ++k)
            zweig(k, 1 + int32_t(zufall() % uint32_t(k - 1)));
        for (int i = 0; i < 40; ++i) {
            const int32_t a = 1 + int32_t(zufall() % n), b = 1 + int32_t(zufall() % n);
            if (a != b)
                zweig(a, b);
        }
        for (int32_t k = 1; k <= n; ++k)
            d[size_t(k)] = d[size_t(k)] - TKomplex{0.05, 0.02}; // a shunt keeps it regular
        std::vector<TKomplex> x(size_t(n) + 1), r(size_t(n) + 1);
        for (int32_t k = 1; k <= n; ++k)
            x[size_t(k)] = {wert(zufall), wert(zufall) - 1};
        for (int32_t k = 1; k <= n; ++k)
            r[size_t(k)] = d[size_t(k)] * x[size_t(k)];
        for (int32_t i = 1; i <= m; ++i) {
            const TZweigY& e = l[size_t(i)];
            r[size_t(e.Zeile)] = r[size_t(e.Zeile)] + e.Y * x[size_t(e.Spalte)];
            r[size_t(e.Spalte)] = r[size_t(e.Spalte)] + e.Y * x[size_t(e.Zeile)];
        }
        int32_t eintraege = 0;
        ASSERT_TRUE(Dreiecksform(eintraege, m, d, l, n));
        EXPECT_GE(eintraege, m);
        ASSERT_TRUE(AbAufrechnen(n, eintraege, r, d, l));
        for (int32_t k = 1; k <= n; ++k)
            Nahe(r[size_t(k)], x[size_t(k)].re, x[size_t(k)].im, 1e-12L);
    }
}

TEST_F(Power, AZeroPivotIsReported)
{
    std::vector<TKomplex> d(4, TKomplex{1, 0});
    d[1] = {0, 0};
    std::vector<TZweigY> l = Liste({{1, 2}, {2, 3}});
    int32_t e = -1;
    EXPECT_FALSE(Dreiecksform(e, 2, d, l, 3));
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(Gezeigt("Gleitkommafehler in Dreiecksform"));
}

TEST_F(Power, TwoWindingTransformerModel)
{
    PowerOptionen.P0Trafo = false;
    auto bm = Element(Art::TRA, 110, 20);
    bm->Rec.SetF32(BM::Tra::UnKA, 110);
    bm->Rec.SetF32(BM::Tra::UnKB, 20);
    for (auto [feld, wert] : {std::pair{"UrOS", 110.0f}, {"UrUS", 20.0f}, {"Sr", 40.0f},
                              {"uk", 12.0f}, {"Pvk", 0.0f}})
        *bm->TypDaten.Feld(feld) = wert;
    TTraPow tra(bm.get());
    ASSERT_TRUE(tra.AdmittanzBerechnen());
    Nahe(tra.Y1AB, 0, -0.15152L, 1e-5L);
    Nahe(tra.Y1A0, 0, 0.12397L, 1e-5L);
    Nahe(tra.Y1B0, 0, -0.68182L, 1e-5L);

    // Side A on 20 kV: the shunts change places.
    auto lv = Element(Art::TRA, 20, 110);
    lv->Rec.SetF32(BM::Tra::UnKA, 20);
    lv->Rec.SetF32(BM::Tra::UnKB, 110);
    lv->TypDaten = bm->TypDaten;
    TTraPow getauscht(lv.get());
    ASSERT_TRUE(getauscht.AdmittanzBerechnen());
    Nahe(getauscht.Y1AB, 0, -0.15152L, 1e-5L);
    Nahe(getauscht.Y1A0, 0, -0.68182L, 1e-5L);
    Nahe(getauscht.Y1B0, 0, 0.12397L, 1e-5L);

    // The no-load admittance of 40 MVA at 110 kV.
    PowerOptionen.P0Trafo = true;
    TTraPow leer(bm.get());
    ASSERT_TRUE(leer.AdmittanzBerechnen());
    Nahe(leer.Y1A0 - tra.Y1A0, 1.70e-6L, -9.85e-6L, 0.01e-6L);

    // 110 kV at a node of 140 kV is refused and switched off; 135 kV passes.
    bm->KnotenUnA = 140;
    TTraPow fern(bm.get());
    EXPECT_FALSE(fern.AdmittanzBerechnen());
    EXPECT_EQ(bm->Rec.SKA(), 0);
    EXPECT_TRUE(Gezeigt(" (KA), Bib: "));
    bm->KnotenUnA = 135;
    bm->Rec.SetSKA(1);
    TTraPow nah(bm.get());
    EXPECT_TRUE(nah.AdmittanzBerechnen());
}

TEST_F(Power, LineModel)
{
    auto bm = Element(Art::LTG, 20, 20);
    bm->Rec.SetF32(BM::Ltg::L, 10);
    bm->Rec.SetU8(BM::Ltg::Anzahl, 1);
    *bm->TypDaten.Feld("R1") = 0.1f;
    *bm->TypDaten.Feld("X1") = 0.4f;
    *bm->TypDaten.Feld("C1") = 10;
    TLtgPow ltg(bm.get());
    ASSERT_TRUE(ltg.AdmittanzBerechnen());
    Nahe(ltg.Y1AB, 0.05882L, -0.23529L, 1e-5L);
    Nahe(ltg.Y1A0, 0, 1.5708e-5L, 1e-9L);
    Nahe(ltg.Y1B0, 0, 1.5708e-5L, 1e-9L);

    bm->Rec.SetU8(BM::Ltg::Anzahl, 2);
    TLtgPow zwei(bm.get());
    ASSERT_TRUE(zwei.AdmittanzBerechnen());
    const TKomplex z = TKomplex{1, 0} / zwei.Y1AB;
    Nahe(z, 0.5L, 2, 1e-5L);
    Nahe(zwei.Y1A0, 0, 3.1416e-5L, 1e-9L);

    // Low voltage at 80 degrees: the resistance times 1.24.
    PowerOptionen.Leitungen80Grad = true;
    bm->KnotenUnA = 0.4f;
    bm->Rec.SetU8(BM::Ltg::Anzahl, 1);
    TLtgPow kabel(bm.get());
    ASSERT_TRUE(kabel.AdmittanzBerechnen());
    Nahe(TKomplex{1, 0} / kabel.Y1AB, 1.24L, 4, 1e-5L);

    *bm->TypDaten.Feld("X1") = 0;
    TLtgPow ohneX(bm.get());
    EXPECT_FALSE(ohneX.AdmittanzBerechnen());
    EXPECT_EQ(bm->Rec.SKA(), 0);
    EXPECT_TRUE(Gezeigt("LTG: E1 Bib: Typ"));
}

TEST_F(Power, ParallelCouplersShareOneEntry)
{
    auto a = Element(Art::KUP, 20, 20);
    auto b = Element(Art::KUP, 20, 20);
    for (auto* bm : {a.get(), b.get()}) {
        bm->Rec.SetSKA(1);
        bm->Rec.SetF32(BM::Kup::Rzu, 0);
        bm->Rec.SetF32(BM::Kup::Xzu, 0.5f);
    }
    b->KnotenNrA = 2;
    b->KnotenNrB = 1;
    TKupPow ka(a.get()), kb(b.get());
    ASSERT_TRUE(ka.AdmittanzBerechnen());
    ASSERT_TRUE(kb.AdmittanzBerechnen());
    ka.YMatEintragen();
    kb.YMatEintragen();
    const TGS_Power& s = *PowerSpeicher;
    EXPECT_EQ(s.MPower, 1);
    EXPECT_EQ(s.MaxZwPower, 2);
    Nahe(s.Yik1Power[1].Y, 0, -4, 1e-12L);
    Nahe(s.Ykk1Power[1], 0, 4, 1e-12L);

    a->Rec.SetF32(BM::Kup::Xzu, 0);
    TKupPow null(a.get());
    EXPECT_FALSE(null.AdmittanzBerechnen());
}

TEST_F(Power, ThreeWindingTransformerModel)
{
    auto bm = Element(Art::DTR, 110, 20);
    bm->KnotenNrC = 3;
    bm->KnotenUnC = 10;
    bm->Rec.SetF32(BM::Dtr::UnKA, 110);
    bm->Rec.SetF32(BM::Dtr::UnKB, 20);
    bm->Rec.SetF32(BM::Dtr::UnKC, 10);
    for (auto [feld, wert] : {std::pair{"UrOS", 110.0f}, {"UrUS", 20.0f}, {"UrTS", 10.0f},
                              {"Sr1", 40.0f}, {"Sr2", 0.0f}, {"Sr3", 20.0f}, {"uk1", 12.0f},
                              {"uk2", 8.0f}, {"uk3", 10.0f}})
        *bm->TypDaten.Feld(feld) = wert;
    // Without the pair 2-3 it stands in with 100000 ohms: the delta still
    // forms with every admittance finite.
    TDtrPow dtr(bm.get());
    ASSERT_TRUE(dtr.AdmittanzBerechnen());
    for (const TKomplex* y : {&dtr.Y1AB, &dtr.Y1AC, &dtr.Y1BC, &dtr.Y1A0, &dtr.Y1B0, &dtr.Y1C0})
        EXPECT_TRUE(Endlich(*y));

    // Node C not in the node list: false with a protocol line only, the
    // element stays switched on.
    bm->KnotenNrC = 0;
    TDtrPow ohneC(bm.get());
    EXPECT_FALSE(ohneC.AdmittanzBerechnen());
    EXPECT_NE(bm->Rec.SKA(), 0);
    EXPECT_TRUE(forms::ShownBoxes().empty());
}

TEST_F(Power, RenumberingReplacesANodeAtBothEnds)
{
    auto bm = Element(Art::LTG, 20, 20);
    bm->KnotenNrA = bm->KnotenNrB = 5;
    TLtgPow ltg(bm.get());
    KnotenUmnummerieren(ltg, 5, 7);
    EXPECT_EQ(bm->KnotenNrA, 7);
    EXPECT_EQ(bm->KnotenNrB, 7);
    bm->KnotenNrA = 0;
    bm->KnotenNrB = 5;
    KnotenUmnummerieren(ltg, 5, 7);
    EXPECT_EQ(bm->KnotenNrB, 5); // node A not connected: nothing changes
}

TEST_F(Power, TheSlackStartsAtItsVoltageAndAngle)
{
    auto bm = Element(Art::KTN, 110, 0);
    bm->Rec.SetU8(BM::Ktn::KpTyp, 2);
    bm->Rec.SetF32(BM::Ktn::USlack, 110);
    bm->Rec.SetF32(BM::Ktn::DeltaSlack, 30);
    TKtnPow knoten(bm.get());
    ASSERT_TRUE(knoten.KnotenDaten());
    Nahe(PowerSpeicher->Uk1Power[1], 95.26L, 55.00L, 0.005L);
}

TEST_F(Power, TheDirectMethodNeedsThreeNodes)
{
    PowerSpeicher->NPower = 2;
    EXPECT_FALSE(DirekteLoesung());
    EXPECT_TRUE(Gezeigt("mindestens 3 Netzknoten"));
}

} // namespace
