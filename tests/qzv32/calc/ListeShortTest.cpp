// The short-circuit driver on a small radial 20 kV network (an earthed
// grid at K1, lines K1-K2 and K2-K3, optionally a 20/0.4 kV transformer to
// K4): the export file against the hand calculation (the impedances add
// up), the words that end its lines, the branch-current export, the
// refusals (no branch, a node without admittance, two marked elements, an
// export that cannot be written), a busbar without zero-sequence path, and
// the report's branch and voltage lines.
#include "qzv32/calc/ListeShort.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/calc/ShortAusgabe.h"
#include "qzv32/calc/ShortOptionen.h"

#include "platform/forms/MessageBox.h"
#include "tests/qzv32/calc/MeldungenUndZeilen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/PlanFensterDaten.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using C = std::complex<double>;

std::vector<std::string> Zeilen(const std::string& text)
{
    return qzvtest::CrLfZeilen(text);
}

std::vector<std::string> Woerter(const std::string& zeile)
{
    std::istringstream s(zeile);
    std::vector<std::string> w;
    for (std::string t; s >> t;)
        w.push_back(t);
    return w;
}

using qzvtest::Gemeldet;

bool EndetMit(const std::string& s, std::string_view ende)
{
    return s.size() >= ende.size() && s.compare(s.size() - ende.size(), ende.size(), ende) == 0;
}

class Kurzschluss : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Programmeinstellungen = {};
        BatchEinstellungenZuruecksetzen();
        Spannungstoleranz_gross = true;
        ShortOptionen = {};
        forms::ResetBoxes();
        PlanListe.FreeAllBM();
        MarkierListe.FreeAllBM();
        PlanFensterDaten.LetzteMarkierung = {};
        ExportShort = dir / "ShortData.txt";
    }
    void TearDown() override
    {
        (void)ShortBeenden();
        PlanListe.FreeAllBM();
        MarkierListe.FreeAllBM();
        GlobalDaten = {};
        ShortOptionen = {};
        BatchEinstellungenZuruecksetzen();
    }

    TBetriebsmittel& Neu(uint8_t art, const std::string& name, const std::string& ka,
                         const std::string& kb = "")
    {
        BMRecord rec;
        BMRecordVorbelegen(art, rec);
        rec.SetName(name);
        rec.SetKA(ka);
        rec.SetKB(kb);
        rec.SetBib("Typ");
        rec.SetSKA(1);
        rec.SetSKB(1);
        return *PlanListe.GetBM(PlanListe.AddBM(NeuesBetriebsmittel(rec)));
    }
    TBetriebsmittel& Knoten(const std::string& k, int16_t zeile)
    {
        auto& e = Neu(Art::KTN, k, k);
        e.Rec.SetZei1(zeile);
        e.Rec.SetZei2(zeile);
        e.Rec.SetSpa1(3);
        e.Rec.SetSpa2(6);
        return e;
    }
    TBetriebsmittel& Leitung(const std::string& name, const std::string& a, const std::string& b,
                             float l)
    {
        auto& e = Neu(Art::LTG, name, a, b);
        e.Rec.SetF32(BM::Ltg::L, l);
        e.Rec.SetU8(BM::Ltg::Anzahl, 1);
        BibRecInit(kBibLeitung, e.TypDaten);
        for (auto [f, v] : {std::pair{"R1", 0.2f}, {"X1", 0.1f}, {"R0", 0.8f}, {"X0", 0.4f}})
            *e.TypDaten.Feld(f) = v;
        return e;
    }
    // Grid 20 kV, 500 MVA, R/X 0.1, earthed (X0/X 1, R0/X0 0.2), at K1;
    // L12 2 km, L23 1 km.
    void Netz(bool trafo = false)
    {
        auto& ntz = Neu(Art::NTZ, "N1", "K1");
        ntz.Rec.SetF32(BM::Ntz::UnNTZ, 20);
        ntz.Rec.SetF32(BM::Ntz::Sk2NTZ, 500);
        ntz.Rec.SetF32(BM::Ntz::R1X1NTZ, 0.1f);
        ntz.Rec.SetU8(BM::Ntz::SPENTZ, 1);
        ntz.Rec.SetF32(BM::Ntz::X0X1NTZ, 1);
        ntz.Rec.SetF32(BM::Ntz::R0R1NTZ, 0.2f);
        Knoten("K1", 10);
        Knoten("K2", 20);
        Knoten("K3", 30);
        Leitung("L12", "K1", "K2", 2);
        Leitung("L23", "K2", "K3", 1);
        if (trafo) {
            Knoten("K4", 40);
            auto& t = Neu(Art::TRA, "T1", "K1", "K4");
            t.Rec.SetF32(BM::Tra::UnKA, 20);
            t.Rec.SetF32(BM::Tra::UnKB, 0.4f);
            t.Rec.SetF32(BM::Tra::KKorr, 1);
            t.Rec.SetU8(BM::Tra::Erdung, 0);
            BibRecInit(kBibTrafo, t.TypDaten);
            for (auto [f, v] : {std::pair{"UrOS", 20.0f}, {"UrUS", 0.4f}, {"Sr", 0.63f},
                                {"uk", 6.0f}, {"Pvk", 6.5f}})
                *t.TypDaten.Feld(f) = v;
            t.TypDaten.SG = 0; // Yd5: no zero-sequence path on the 0.4 kV side
        }
        ASSERT_EQ(PlanListe.Knotenliste_Neu(AnzahlKnoten), 1);
    }
    TBetriebsmittel& Element(const std::string& name)
    {
        for (int32_t i = 0; i < PlanListe.Count(); ++i)
            if (PlanListe.GetBM(i)->Rec.Name() == name)
                return *PlanListe.GetBM(i);
        throw std::logic_error(name);
    }
    // The batch's export run: every busbar, or the marked one.
    bool Export(uint8_t ziel, const std::string& fehlerknoten = "")
    {
        GlobalDaten.BatchModus = 1;
        ShortOptionen.ShortAusgabeFehlerWandert = ziel == 0;
        ShortOptionen.ShortAusgabeKnoten = ziel == 1;
        ShortOptionen.ShortAusgabeZweige = ziel == 2;
        if (!fehlerknoten.empty())
            Element(fehlerknoten).Marken[TBetriebsmittel::kKnotenlistenMarke] = 1;
        const bool ok = ShortInitialisieren() && ShortBerechnenOOP();
        (void)ShortBeenden();
        return ok;
    }
    std::vector<std::string> ExportZeilen() { return Zeilen(zlxtest::ScratchDir::read(ExportShort)); }
    std::vector<std::string> Zeile(const std::string& name)
    {
        for (const auto& z : ExportZeilen())
            if (z.rfind(name + " ", 0) == 0)
                return Woerter(z);
        return {};
    }

    zlxtest::ScratchDir dir;
};

// The hand calculation of the radial network: grid plus lines.
struct Radial {
    C zq, zq0, zl12, zl120;
    Radial()
    {
        const double zQ = 1.1 * 400 / 500, xq = zQ / std::sqrt(1.01);
        zq = {0.1 * xq, xq};
        zq0 = {0.2 * xq, xq};
        zl12 = {0.4, 0.2};
        zl120 = {1.6, 0.8};
    }
};

TEST_F(Kurzschluss, EveryBusbarsFaultCurrentIsTheSourceVoltageOverTheSummedImpedances)
{
    const Radial r;
    const double e = 1.1 * 20 / std::sqrt(3.0);
    const C z1 = r.zq + r.zl12, z0 = r.zq0 + r.zl120; // at K2
    struct Fall {
        uint8_t art;
        double ik;
        const char* wort;
    };
    const Fall faelle[] = {
        {3, e / std::abs(z1), "dreipol"},
        {0, 3 * e / std::abs(2.0 * z1 + z0), "einpol"},
        {2, std::sqrt(3.0) * e / std::abs(2.0 * z1), "zweipol"},
    };
    for (const Fall& f : faelle) {
        TearDown();
        SetUp();
        FehlerShort = f.art;
        Netz();
        ASSERT_TRUE(Export(0)) << f.wort;
        const auto w = Zeile("K2");
        ASSERT_EQ(w.size(), 15u) << f.wort;
        EXPECT_NEAR(std::stod(w[2]), f.ik, 0.0006) << f.wort;
        EXPECT_NEAR(std::stod(w[7]), std::abs(z1), 0.000006) << f.wort; // |Zk1|
        EXPECT_EQ(w[12], "(K2)");
        EXPECT_EQ(w[13] + " " + w[14], std::string("maximal ") + f.wort);
        // Each busbar carries its own fault; every branch line zeros and "()".
        EXPECT_EQ(Zeile("K3")[12], "(K3)");
        const auto l = Zeile("L12");
        ASSERT_EQ(l.size(), 7u);
        EXPECT_EQ(l[1] + l[2] + l[3] + l[4], "0.0000.0000.000()");
    }
}

TEST_F(Kurzschluss, ExportLinesEndWithTheTargetAndTheFaultType)
{
    struct Fall {
        uint8_t ziel, art;
        const char* ende;
    };
    const Fall faelle[] = {
        {1, 1, ") maximal zweipolE"},
        {0, 2, ") minimal zweipol"},
        {1, 3, ") maximal dreipol"},
        {0, 0, ") minimal einpol"},
    };
    for (const Fall& f : faelle) {
        TearDown();
        SetUp();
        ZielShort = f.ziel;
        FehlerShort = f.art;
        Netz();
        ASSERT_TRUE(Export(0)) << f.ende;
        const auto z = ExportZeilen();
        ASSERT_EQ(z.size(), 1u + 3 + 1 + 1 + 2) << f.ende;
        EXPECT_EQ(z[0].substr(0, 20), "Knoten Un/kV, Ik\"/kA");
        EXPECT_EQ(z[4], "");
        EXPECT_EQ(z[5], "Zweige Ik\"L1/kA, Ik\"L2/kA, Ik\"L3/kA");
        for (size_t i : {1u, 2u, 3u, 6u, 7u})
            EXPECT_TRUE(EndetMit(z[i], f.ende)) << z[i];
    }
}

TEST_F(Kurzschluss, TheBranchExportCarriesTheCurrentsOfTheMarkedFault)
{
    Netz();
    ASSERT_TRUE(Export(2, "K2"));
    const auto k2 = Zeile("K2"), k1 = Zeile("K1");
    EXPECT_EQ(k2[12], "(K2)");
    EXPECT_EQ(k1[2], "0.000");
    EXPECT_EQ(k1[12], "()");
    // The whole fault current comes from the grid through L12; L23 leads nowhere.
    const auto l12 = Zeile("L12"), l23 = Zeile("L23");
    EXPECT_EQ(l12[1], k2[2]);
    EXPECT_EQ(l12[1], l12[3]);
    EXPECT_EQ(l12[4], "(K2)");
    EXPECT_EQ(l23[1], "0.000");
}

TEST_F(Kurzschluss, TheVoltageExportGivesEveryOtherBusbarItsVoltageDuringTheFault)
{
    Netz();
    ASSERT_TRUE(Export(1, "K2"));
    // The fault node keeps 0; K1 lies between grid and fault: c |ZL| / |ZQ + ZL|;
    // K3 hangs behind the fault and has no voltage either.
    const Radial r;
    const double u1 = 1.1 * std::abs(r.zl12) / std::abs(r.zq + r.zl12);
    const auto k1 = Zeile("K1"), k2 = Zeile("K2"), k3 = Zeile("K3");
    for (size_t i : {9u, 10u, 11u}) {
        EXPECT_EQ(k2[i], "0.00");
        EXPECT_NEAR(std::stod(k1[i]), u1, 0.006);
        EXPECT_EQ(k3[i], "0.00");
    }
    EXPECT_EQ(k1[12], "(K2)");
    EXPECT_EQ(k2[12], "(K2)");
}

TEST_F(Kurzschluss, ABusbarWithoutZeroSequencePathOnlyWarnsAndTheRunGoesOn)
{
    FehlerShort = 0;
    GlobalDaten.BatchModus = 0; // messages show
    Netz(true);
    ShortOptionen.ShortAusgabeFehlerWandert = true;
    ASSERT_TRUE(ShortInitialisieren());
    EXPECT_TRUE(Gemeldet("Diagonalelement im Nullsystem = Null"));
    EXPECT_TRUE(Gemeldet("Knoten K4"));
    GlobalDaten.BatchModus = 1;
    ASSERT_TRUE(ShortBerechnenOOP());
    EXPECT_LT(std::stod(Zeile("K4")[2]), 0.001); // no earth return: no single-phase current
    EXPECT_GT(std::stod(Zeile("K2")[2]), 1.0);
}

TEST_F(Kurzschluss, TheDriverRefusesWhatItCannotCalculate)
{
    // Without any branch: false and no message.
    GlobalDaten.BatchModus = 0;
    auto& ntz = Neu(Art::NTZ, "N1", "K1");
    ntz.Rec.SetF32(BM::Ntz::UnNTZ, 20);
    ntz.Rec.SetF32(BM::Ntz::Sk2NTZ, 500);
    Knoten("K1", 10);
    ASSERT_EQ(PlanListe.Knotenliste_Neu(AnzahlKnoten), 1);
    EXPECT_FALSE(ShortInitialisieren());
    EXPECT_TRUE(forms::ShownBoxes().empty());
    (void)ShortBeenden();

    // A node without positive-sequence admittance: message 27, once per node.
    TearDown();
    SetUp();
    GlobalDaten.BatchModus = 0;
    Netz();
    ShortListe = std::make_unique<TListeShort>();
    ASSERT_TRUE(ShortListe->InitFelder());
    ASSERT_TRUE(ShortListe->AufbauListeShort(PlanListe));
    NShort += 2; // two numbers that no element reaches
    EXPECT_FALSE(ShortListe->YMatShortAufbauen());
    int meldungen = 0;
    for (const auto& box : forms::ShownBoxes())
        meldungen += box.text.find("Diagonalelement im Mitsystem = Null") != std::string::npos;
    EXPECT_EQ(meldungen, 2);
    (void)ShortBeenden();

    // A model that is refused switches its element off and stops the run.
    TearDown();
    SetUp();
    GlobalDaten.BatchModus = 0;
    Netz();
    Element("L23").Rec.SetU8(BM::Ltg::Anzahl, 0);
    EXPECT_FALSE(ShortInitialisieren());
    EXPECT_TRUE(Gemeldet("Berechnung der Admittanz"));
    EXPECT_EQ(Element("L23").Rec.SKA(), 0);
}

TEST_F(Kurzschluss, TwoMarkedElementsEndTheReportWithoutAFile)
{
    GlobalDaten.BatchModus = 0;
    Netz();
    MarkierListe.AddRef(&Element("K1"));
    MarkierListe.AddRef(&Element("K2"));
    std::string datei = "x";
    EXPECT_TRUE(StarteShort(datei));
    EXPECT_EQ(datei, "");
    EXPECT_TRUE(Gemeldet("mehr als ein Knotenpunkt markiert"));
}

TEST_F(Kurzschluss, AnExportThatCannotBeWrittenFailsTheRun)
{
    Netz();
    ExportShort = dir / "fehlt" / "ShortData.txt";
    EXPECT_FALSE(Export(0));
    EXPECT_FALSE(fs::exists(ExportShort));
}

TEST_F(Kurzschluss, TheReportMarksTheFaultNodeAndLeavesOutWhatIsNotThere)
{
    GlobalDaten.BatchModus = 0;
    Netz();
    const TBetriebsmittel& k3 = Element("K3");
    PlanFensterDaten.LetzteMarkierung = {k3.Rec.Zei1(), k3.Rec.Spa1(), k3.Rec.Zei2(), k3.Rec.Spa2()};
    auto bericht = [&] {
        std::string datei;
        EXPECT_TRUE(StarteShort(datei));
        auto z = Zeilen(zlxtest::ScratchDir::read(datei));
        fs::remove(datei);
        return z;
    };
    // The last line that begins so (the voltage lines follow the fault line).
    auto zeile = [](const std::vector<std::string>& z, std::string_view anfang) {
        std::string gefunden;
        for (const auto& s : z)
            if (s.rfind(anfang, 0) == 0)
                gefunden = s;
        return gefunden;
    };
    ShortOptionen.ShortAusgabeFehlerstelle = false;
    ShortOptionen.ShortAusgabeZweige = true;
    auto z = bericht();
    EXPECT_EQ(z.back(), "---- Ende der Ausgabe ----");
    // No rated current: dots; the line at the fault node K3 is marked.
    EXPECT_TRUE(EndetMit(zeile(z, "L12 "), " ....... ")) << zeile(z, "L12 ");
    EXPECT_TRUE(EndetMit(zeile(z, "L23 "), " .......  *")) << zeile(z, "L23 ");
    EXPECT_EQ(Element("L12").Beschriftung[1], ErgebnisText("%6.2f kA ", std::stod(Woerter(zeile(z, "L12 "))[2])));

    ShortOptionen.ShortAusgabeZweige = false;
    ShortOptionen.ShortAusgabeKnoten = true;
    Programmeinstellungen.KPstattNamen = true;
    z = bericht();
    const std::string k3Zeile = zeile(z, "K3 "), k1Zeile = zeile(z, "K1 ");
    EXPECT_TRUE(EndetMit(k3Zeile, " *")) << k3Zeile;
    EXPECT_NE(k3Zeile.find("  ......."), std::string::npos) << k3Zeile;
    EXPECT_FALSE(EndetMit(k1Zeile, " *")) << k1Zeile;

    // Variant 2 of the three-phase branch line: an end without current has
    // no impedance columns (fault at K2: nothing flows in L23).
    const TBetriebsmittel& k2 = Element("K2");
    PlanFensterDaten.LetzteMarkierung = {k2.Rec.Zei1(), k2.Rec.Spa1(), k2.Rec.Zei2(), k2.Rec.Spa2()};
    ShortOptionen.ShortAusgabeKnoten = false;
    ShortOptionen.ShortAusgabeZweige = true;
    ShortOptionen.AusgabeZweigstroemeSym = 2;
    z = bericht();
    EXPECT_EQ(zeile(z, "L23 ").size(), 15u + 5 + 8 * 9);
    EXPECT_EQ(zeile(z, "L12 ").size(), 15u + 5 + 12 * 9);
    // The report begins with its head.
    EXPECT_EQ(z[0].substr(0, 11), "Ergebnisaus");
}

TEST_F(Kurzschluss, UnbalancedFaultsReportBothDirectionsAndThePhaseVoltages)
{
    GlobalDaten.BatchModus = 0;
    FehlerShort = 0;
    Netz();
    auto& leg = Neu(Art::LEG, "Legende", "");
    const TBetriebsmittel& k2 = Element("K2");
    PlanFensterDaten.LetzteMarkierung = {k2.Rec.Zei1(), k2.Rec.Spa1(), k2.Rec.Zei2(), k2.Rec.Spa2()};
    ShortOptionen.ShortAusgabeFehlerstelle = false;
    ShortOptionen.ShortAusgabeZweige = true;
    ShortOptionen.AusgabeZweigstroemeUnsym = 3;
    std::string datei;
    ASSERT_TRUE(StarteShort(datei));
    auto z = Zeilen(zlxtest::ScratchDir::read(datei));
    fs::remove(datei);
    auto finde = [&](std::string_view teil) {
        for (const auto& s : z)
            if (s.find(teil) != std::string::npos)
                return s;
        return std::string();
    };
    // Both ends of L12, each with |I|, ip and angle for L1, L2, L3.
    const std::string ab = finde("L12             LTG  KA -> KB"), ba = finde("L12             LTG  KB -> KA");
    ASSERT_FALSE(ab.empty());
    ASSERT_FALSE(ba.empty());
    EXPECT_EQ(ab.size(), 15u + 5 + 9 + 9 * 9);
    // Single-phase fault: the phase L1 current of L12 is the fault current,
    // L2 and L3 carry nothing (a radial network with one earthed source).
    const auto w = Woerter(ab);
    EXPECT_GT(std::stod(w[5]), 1.0);
    EXPECT_EQ(w[8], "0");
    EXPECT_EQ(w[11], "0");
    EXPECT_EQ(leg.Rec.Name(), "Kurzschluss");
    EXPECT_EQ(static_cast<TLegende&>(leg).Text(0, 1), "Ik\"OS/kA");

    // The voltages: the fault node's faulted phase has none.
    ShortOptionen.ShortAusgabeZweige = false;
    ShortOptionen.ShortAusgabeKnoten = true;
    ASSERT_TRUE(StarteShort(datei));
    z = Zeilen(zlxtest::ScratchDir::read(datei));
    fs::remove(datei);
    std::string k2Zeile;
    for (const auto& s : z)
        if (s.rfind("K2 ", 0) == 0)
            k2Zeile = s;
    EXPECT_TRUE(EndetMit(k2Zeile, " *")) << k2Zeile;
    EXPECT_EQ(Woerter(k2Zeile)[2], ".....") << k2Zeile;
    EXPECT_EQ(static_cast<TLegende&>(leg).Text(2, 1), "U/%");
}

} // namespace

namespace {

TEST_F(Kurzschluss, TheAllBusbarsReportGivesEveryBusbarItsFaultAndItsPartialCurrents)
{
    GlobalDaten.BatchModus = 0;
    Netz();
    ShortOptionen.ShortAusgabeFehlerstelle = false;
    ShortOptionen.ShortAusgabeFehlerWandert = true;
    PowerOptionen.ProtokollMatrizen = true;
    std::string datei;
    ASSERT_TRUE(StarteShort(datei));
    const auto z = Zeilen(zlxtest::ScratchDir::read(datei));
    fs::remove(datei);
    int wechselt = 0, teil = 0, fehler = 0;
    std::vector<std::string> leitungen;
    for (const auto& s : z) {
        wechselt += s == "Fehlerstelle wechselt automatisch zu allen Sammelschienen";
        teil += s == "Teilkurzschlussstr\xF6me";
        fehler += s.rfind("Dreipoliger Kurzschluss -->: ", 0) == 0;
        if (s.rfind("L12 ", 0) == 0 || s.rfind("L23 ", 0) == 0)
            leitungen.push_back(s.substr(0, 3));
    }
    EXPECT_EQ(wechselt, 1);
    EXPECT_EQ(fehler, 3);
    EXPECT_EQ(teil, 3);
    // Only the grid feeds: a fault at K1 drives nothing through L12; at K2
    // L12 carries the current and L23 nothing; at K3 it flows through L23.
    // Lines without current are left out.
    EXPECT_EQ(leitungen, (std::vector<std::string>{"L12", "L23"}));
    PowerOptionen.ProtokollMatrizen = false;
}

} // namespace
