// The short-circuit models one at a time: the transformer's correction
// factor and its refusals, the side swap, the vector groups' earthing
// corrections, the line's capacitances and resistance factor and its
// refusals, the open coupler, the three-winding pair without power, the
// motor, generator and grid rules. Expected values are the standard's
// formulas written out here.
#include "qzv32/calc/BM_Short.h"
#include "qzv32/calc/ShortAusgabe.h"
#include "qzv32/calc/ShortOptionen.h"

#include "platform/forms/MessageBox.h"
#include "tests/qzv32/calc/MeldungenUndZeilen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Header.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace {

using C = std::complex<double>;

C Z(const TKomplex& z)
{
    return {double(z.re), double(z.im)};
}

using qzvtest::Gemeldet;

void Nahe(const TKomplex& ist, C soll, double rel = 1e-6)
{
    EXPECT_LE(std::abs(Z(ist) - soll), rel * std::abs(soll) + 1e-15)
        << "is " << Z(ist) << ", expected " << soll;
}

class ShortModell : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        BatchEinstellungenZuruecksetzen();
        Spannungstoleranz_gross = true;
        forms::ResetBoxes();
        NullsystemNoetig = false;
        Ykk1Short.assign(size_t(kMaxKnoten) + 1, TKomplex{});
        Ykk0Short = Ykk1Short;
        Yik1Short.assign(size_t(kMaxZweige) + 1, TZweigY{});
        Yik0Short = Yik1Short;
        MShort = 0;
    }

    std::unique_ptr<TBetriebsmittel> Element(uint8_t art, float unA, float unB = 0)
    {
        BMRecord rec;
        BMRecordVorbelegen(art, rec);
        rec.SetName("E1");
        rec.SetBib("Typ");
        rec.SetSKA(1);
        rec.SetSKB(1);
        auto bm = NeuesBetriebsmittel(rec);
        bm->KnotenNrA = 1;
        bm->KnotenNrB = 2;
        bm->KnotenUnA = unA;
        bm->KnotenUnB = unB;
        BibRecInit(art == Art::DSM ? Art::GEN : art, bm->TypDaten);
        return bm;
    }

    // A 20/0.4 kV transformer of 0.63 MVA, uk 6 %, 6.5 kW, K as given.
    std::unique_ptr<TBetriebsmittel> Trafo(float K, uint8_t sg = 1, uint8_t kern = 0,
                                           uint8_t erdung = 1, bool getauscht = false)
    {
        auto bm = Element(Art::TRA, getauscht ? 0.4f : 20, getauscht ? 20 : 0.4f);
        bm->Rec.SetF32(BM::Tra::UnKA, getauscht ? 0.4f : 20);
        bm->Rec.SetF32(BM::Tra::UnKB, getauscht ? 20 : 0.4f);
        bm->Rec.SetF32(BM::Tra::KKorr, K);
        bm->Rec.SetU8(BM::Tra::Erdung, erdung);
        BibRecord& b = bm->TypDaten;
        *b.Feld("UrOS") = 20;
        *b.Feld("UrUS") = 0.4f;
        *b.Feld("Sr") = 0.63f;
        *b.Feld("uk") = 6;
        *b.Feld("Pvk") = 6.5f;
        b.SG = sg;
        b.Kern = kern;
        return bm;
    }

    std::unique_ptr<TBetriebsmittel> Leitung(float un, float l = 2, uint8_t n = 1)
    {
        auto bm = Element(Art::LTG, un, un);
        bm->Rec.SetF32(BM::Ltg::L, l);
        bm->Rec.SetU8(BM::Ltg::Anzahl, n);
        BibRecord& b = bm->TypDaten;
        for (auto [f, v] : {std::pair{"R1", 0.2f}, {"X1", 0.1f}, {"C1", 300.0f}, {"R0", 0.8f},
                            {"X0", 0.4f}, {"C0", 200.0f}, {"G1", 1e-6f}})
            *b.Feld(f) = v;
        return bm;
    }
};

// Z of the 630 kVA transformer on its upper side before correction.
C TrafoZ()
{
    const double zt = 0.06 * 400 / 0.63, rt = (20 / 0.63) * (20 / 0.63) * 0.0065;
    return {rt, std::sqrt(zt * zt - rt * rt)};
}

TEST_F(ShortModell, TheTransformerTakesKOrComputesItFromTheLowerSide)
{
    const C z = TrafoZ();
    const double xt = z.imag() * 0.63 / 400;
    struct Fall {
        float K;
        bool ok;
        double k;
    };
    const Fall faelle[] = {
        {0, true, double(float(0.95 * 1.1 / (1 + 0.6 * xt)))}, // c of 0.4 kV, 10 % tolerance
        {0.9f, true, double(0.9f)},
        {1.1f, true, double(1.1f)},
        {1.11f, false, 0},
        {-0.5f, false, 0},
    };
    for (const Fall& f : faelle) {
        SetUp();
        auto bm = Trafo(f.K);
        TTraSho m(bm.get());
        ASSERT_EQ(m.AdmittanzBerechnen(), f.ok) << f.K;
        if (!f.ok) {
            EXPECT_TRUE(Gemeldet("VDE-Korrekturfaktor")) << f.K;
            EXPECT_EQ(bm->Rec.SKA(), 0) << "switched off";
            continue;
        }
        const double t = 50;
        const C y = 1.0 / (f.k * z);
        Nahe(m.Y1AB, t * y, 1e-6);
        Nahe(m.Y1A0, (1 - t) * y, 1e-6);
        Nahe(m.Y1B0, t * (t - 1) * y, 1e-6);
    }
    // With the 6 % tolerance the lower side's c is 1.05.
    SetUp();
    Spannungstoleranz_gross = false;
    auto bm = Trafo(0);
    TTraSho m(bm.get());
    ASSERT_TRUE(m.AdmittanzBerechnen());
    Nahe(m.Y1AB, 50.0 / (double(float(0.95 * 1.05 / (1 + 0.6 * xt))) * z), 1e-6);
}

TEST_F(ShortModell, ATransformerWithItsLowerSideAtAExchangesOnlyItsShunts)
{
    NullsystemNoetig = true;
    auto oben = Trafo(0, 1, 0, 1, false);
    auto unten = Trafo(0, 1, 0, 1, true);
    TTraSho a(oben.get()), b(unten.get());
    ASSERT_TRUE(a.AdmittanzBerechnen());
    ASSERT_TRUE(b.AdmittanzBerechnen());
    Nahe(b.Y1AB, Z(a.Y1AB), 1e-12);
    Nahe(b.Y1A0, Z(a.Y1B0), 1e-12);
    Nahe(b.Y1B0, Z(a.Y1A0), 1e-12);
    Nahe(b.Y0A0, Z(a.Y0B0), 1e-12);
    EXPECT_NE(std::abs(Z(b.Y0A0)), 0.0);
}

TEST_F(ShortModell, VectorGroupsCorrectTheirEarthingOrHaveNoZeroSequencePath)
{
    NullsystemNoetig = true;
    struct Fall {
        const char* name;
        uint8_t sg, kern, erdung;
        uint8_t erdungDanach;
        const char* meldung; // warning text, or nullptr
        bool nullsystem;
    };
    const Fall faelle[] = {
        {"Yd5 both earthed", 0, 0, 2, 0, "Dreieckswicklung kann nicht geerdet werden", true},
        {"Dy5 upper earthed", 1, 0, 0, 1, "Erdung nur f\xFCr Sternwicklung", true},
        {"Yz5 lower earthed", 3, 0, 1, 0, "Erdung nur f\xFCr Sternwicklung", true},
        {"Yy0 five-limb, upper earthed", 2, 1, 0, 0, "BM hat kein Nullsystem", false},
        {"Yy0 three-limb, upper earthed", 2, 0, 0, 0, nullptr, true},
        {"Yy0 both earthed", 2, 1, 2, 2, nullptr, true},
        {"not earthed", 1, 0, 3, 3, "BM hat kein Nullsystem", false},
    };
    for (const Fall& f : faelle) {
        SetUp();
        NullsystemNoetig = true;
        auto bm = Trafo(0, f.sg, f.kern, f.erdung);
        TTraSho m(bm.get());
        ASSERT_TRUE(m.AdmittanzBerechnen()) << f.name;
        EXPECT_EQ(bm->Rec.U8(BM::Tra::Erdung), f.erdungDanach) << f.name;
        if (f.meldung)
            EXPECT_TRUE(Gemeldet(f.meldung)) << f.name;
        else
            EXPECT_TRUE(forms::ShownBoxes().empty()) << f.name;
        const double null = std::abs(Z(m.Y0A0)) + std::abs(Z(m.Y0B0)) + std::abs(Z(m.Y0AB));
        EXPECT_EQ(null > 0, f.nullsystem) << f.name;
    }
    // Dyn5 three-limb, lower side earthed through 2 ohms: seen from below.
    SetUp();
    NullsystemNoetig = true;
    auto bm = Trafo(1.0f, 1, 0, 1);
    bm->Rec.SetF32(BM::Tra::RMEUS, 2);
    TTraSho m(bm.get());
    ASSERT_TRUE(m.AdmittanzBerechnen());
    const double f = 0.5 + 0.5 * 5 / 5.5;
    Nahe(m.Y0B0, 2500.0 / (3 * 2500.0 * 2 + f * TrafoZ()), 1e-6);
}

TEST_F(ShortModell, TheLinesCapacitanceEntersOnlyTheZeroSequence)
{
    NullsystemNoetig = true;
    auto bm = Leitung(20, 2, 2);
    TLtgSho m(bm.get());
    ASSERT_TRUE(m.AdmittanzBerechnen());
    m.YMatEintragen();
    const C y1 = 1.0 / C(0.2 * 2 / 2, 0.1 * 2 / 2);
    const C y0 = 1.0 / C(0.8 * 2 / 2, 0.4 * 2 / 2);
    const C b0(0, M_PI * 1e-9 * 50 * 200 * 2 * 2);
    Nahe(Ykk1Short[1], -y1);
    Nahe(Ykk0Short[1], -y0 - b0);
    Nahe(Yik1Short[1].Y, y1);
    Nahe(Yik0Short[1].Y, y0);
    EXPECT_NE(double(m.Y1A0.im), 0.0); // computed, but not entered
}

TEST_F(ShortModell, SmallestCurrentsRaiseR1By124PercentAtEveryVoltage)
{
    for (float un : {0.4f, 20.0f}) {
        SetUp();
        NullsystemNoetig = true;
        ZielShort = 0;
        auto bm = Leitung(un);
        TLtgSho m(bm.get());
        ASSERT_TRUE(m.AdmittanzBerechnen());
        Nahe(m.Y1AB, 1.0 / C(0.2 * 2 * 1.24, 0.2), 1e-6);
        Nahe(m.Y0AB, 1.0 / C(0.8 * 2, 0.8), 1e-6);
    }
}

TEST_F(ShortModell, ALineWithoutLengthCountOrReactanceIsRefused)
{
    struct Fall {
        const char* name;
        float l;
        uint8_t n;
        float x1, x0;
        bool null;
        bool ok;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"no systems", 2, 0, 0.1f, 0.4f, false, false, "nge <=0"},
        {"length 0", 0, 1, 0.1f, 0.4f, false, false, "nge <=0"},
        {"negative length", -1, 1, 0.1f, 0.4f, false, false, "nge <=0"},
        {"X1 0", 2, 1, 0, 0.4f, false, false, "nge <=0"},
        {"X0 0, three-phase", 2, 1, 0.1f, 0, false, true, nullptr},
        {"X0 0, single-phase", 2, 1, 0.1f, 0, true, false, "BM hat kein Nullsystem"},
    };
    for (const Fall& f : faelle) {
        SetUp();
        NullsystemNoetig = f.null;
        auto bm = Leitung(20, f.l, f.n);
        *bm->TypDaten.Feld("X1") = f.x1;
        *bm->TypDaten.Feld("X0") = f.x0;
        TLtgSho m(bm.get());
        EXPECT_EQ(m.AdmittanzBerechnen(), f.ok) << f.name;
        if (f.meldung) {
            EXPECT_TRUE(Gemeldet(f.meldung)) << f.name;
        }
    }
}

TEST_F(ShortModell, AnOpenCouplerHasItsOpenImpedanceAndNoReportLine)
{
    zlxtest::ScratchDir dir;
    auto bm = Element(Art::KUP, 20, 20);
    bm->Rec.SetF32(BM::Kup::Rzu, 0.001f);
    bm->Rec.SetF32(BM::Kup::Xzu, 0.002f);
    bm->Rec.SetF32(BM::Kup::Roffen, 1000);
    bm->Rec.SetF32(BM::Kup::Xoffen, 2000);
    bm->Rec.SetSKA(0);
    TKupSho m(bm.get());
    ASSERT_TRUE(m.AdmittanzBerechnen());
    Nahe(m.Y1AB, 1.0 / C(1000, 2000), 1e-6);
    Uk1Short.assign(size_t(kMaxKnoten) + 1, TKomplex{});
    Uk0Short = Uk1Short;
    ShortOptionen.ShortAusgabeZweige = true;
    AusgabeText.open(dir / "report.txt", std::ios::binary);
    m.ZweigAusgeben();
    AusgabeText.close();
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "report.txt"), "");
    bm->Rec.SetSKA(1);
    ASSERT_TRUE(m.AdmittanzBerechnen());
    Nahe(m.Y1AB, 1.0 / C(0.001, 0.002), 1e-6);
    ShortOptionen = {};
}

TEST_F(ShortModell, AThreeWindingPairWithoutPowerIsAReactanceOf100000Ohms)
{
    auto bm = Element(Art::DTR, 110, 20);
    bm->KnotenNrC = 3;
    bm->KnotenUnC = 10;
    bm->Rec.SetF32(BM::Dtr::UnKA, 110);
    bm->Rec.SetF32(BM::Dtr::UnKB, 20);
    bm->Rec.SetF32(BM::Dtr::UnKC, 10);
    BibRecord& b = bm->TypDaten;
    for (auto [f, v] : {std::pair{"UrOS", 110.0f}, {"UrUS", 20.0f}, {"UrTS", 10.0f},
                        {"Sr1", 40.0f}, {"Sr2", 0.0f}, {"Sr3", 0.0f}, {"uk1", 12.0f},
                        {"uk2", 8.0f}, {"uk3", 10.0f}})
        *b.Feld(f) = v;
    TDtrSho m(bm.get());
    ASSERT_TRUE(m.AdmittanzBerechnen());
    // Star: Zp = Zps/2, Zs = Zps/2, Zt = 100000j - Zps/2 (pair values on the upper side).
    const double x = 0.12 * 110 * 110 / 40, k = 0.95 * 1.1 / (1 + 0.6 * 0.12);
    const C zps(0, k * x), zx(0, 100000);
    const C zp = 0.5 * (zps - zx + zx), zs = 0.5 * (zps + zx - zx), zt = 0.5 * (-zps + zx + zx);
    const C yp = 1.0 / zp, ys = 1.0 / zs, yt = 1.0 / zt, s = yp + ys + yt;
    Nahe(m.Y1AB, 5.5 * yp * ys / s);
    Nahe(m.Y1BC, 5.5 * 11 * ys * yt / s);
    // Without its node C the three-winding transformer is not usable.
    bm->KnotenNrC = 0;
    EXPECT_FALSE(m.AdmittanzBerechnen());
}

TEST_F(ShortModell, SourcesFollowTheirModelRules)
{
    // A motor of model 4 needs no starting-current ratio: ILR/Ir = 3.
    auto motor = Element(Art::DAM, 0.4f);
    motor->Rec.SetU8(BM::Dam::ModellShort, 4);
    *motor->TypDaten.Feld("Ur") = 0.4f;
    *motor->TypDaten.Feld("Ir") = 0.2f;
    TDamSho m(motor.get());
    ASSERT_TRUE(m.AdmittanzBerechnen());
    const double x = 0.995 * 0.4 / (std::sqrt(3.0) * 0.2 * 3);
    Nahe(m.Y1A0, 1.0 / C(0.1 * x, x), 1e-6);
    // It enters the matrix for the largest currents only.
    ZielShort = 0;
    m.YMatEintragen();
    EXPECT_EQ(std::abs(Z(Ykk1Short[1])), 0.0);
    ZielShort = 1;
    m.YMatEintragen();
    Nahe(Ykk1Short[1], -Z(m.Y1A0), 1e-12);
    // Model 0 without the ratio is refused.
    motor->Rec.SetU8(BM::Dam::ModellShort, 0);
    EXPECT_FALSE(m.AdmittanzBerechnen());
    EXPECT_TRUE(Gemeldet("AM (Asynchronmaschine)"));

    // A generator of model 2 needs no library entry and no correction.
    auto gen = Element(Art::GEN, 10.5f);
    gen->Rec.SetBib("");
    gen->Rec.SetU8(BM::Gen::ZGModell, 2);
    gen->Rec.SetF32(BM::Gen::RGen, 0.05f);
    gen->Rec.SetF32(BM::Gen::XGen, 1.5f);
    TGenSho g(gen.get());
    ASSERT_TRUE(g.AdmittanzBerechnen());
    Nahe(g.Y1A0, 1.0 / C(0.05, 1.5), 1e-6);
    // Model 1 with cos phi 0 is refused with message 51.
    forms::ResetBoxes();
    gen->Rec.SetBib("G");
    gen->Rec.SetU8(BM::Gen::ZGModell, 1);
    *gen->TypDaten.Feld("Ur") = 10.5f;
    *gen->TypDaten.Feld("Sr") = 10;
    *gen->TypDaten.Feld("xd2") = 0.12f;
    *gen->TypDaten.Feld("cos") = 0;
    EXPECT_FALSE(g.AdmittanzBerechnen());
    EXPECT_TRUE(Gemeldet("Sr,Ur,xd2 oder XG <= 0"));
    // With cos phi 0.8 the factor K_G applies.
    *gen->TypDaten.Feld("cos") = 0.8f;
    ASSERT_TRUE(g.AdmittanzBerechnen());
    const double kg = 1.1 / (1 + 0.12 * 0.6);
    Nahe(g.Y1A0, 1.0 / C(0, kg * 0.12 * 10.5 * 10.5 / 10), 1e-6);

    // An earthed grid with X0/X 0 is earthed solidly: Z0 = j 1e-6 ohm.
    NullsystemNoetig = true;
    auto netz = Element(Art::NTZ, 110);
    netz->Rec.SetF32(BM::Ntz::UnNTZ, 110);
    netz->Rec.SetF32(BM::Ntz::Sk2NTZ, 3000);
    netz->Rec.SetF32(BM::Ntz::R1X1NTZ, 0.1f);
    netz->Rec.SetU8(BM::Ntz::SPENTZ, 1);
    TNtzSho n(netz.get());
    ASSERT_TRUE(n.AdmittanzBerechnen());
    Nahe(n.Y0A0, C(0, -1e6), 1e-9);
    const double zq = 1.1 * 110 * 110 / 3000, xq = zq / std::sqrt(1.01);
    Nahe(n.Y1A0, 1.0 / C(0.1 * xq, xq), 1e-6);
}

} // namespace
