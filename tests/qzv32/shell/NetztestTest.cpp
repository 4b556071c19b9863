// The network analyser: the structure test's findings and counters, and
// the tidying commands (switches on with hidden ones kept, machines off,
// switches hidden, empty rows removed one of two per run), each undone
// whole by one Undo of the plan window.
#include "qzv32/shell/FQZV_Analyse.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/TextFileZugriff.h"
#include "qzv32/shell/Hauptfenster.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/fenster.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace {

class Netztest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Optionen = {};
        forms::ResetBoxes();
        PlanListe.FreeAllBM();
        RueckgaengigVergessen();
    }
    void TearDown() override
    {
        PlanListe.FreeAllBM();
        RueckgaengigVergessen();
        GlobalDaten = {};
    }
    TBetriebsmittel& Element(uint8_t art, const char* name, const char* a, const char* b, int16_t zeile, int16_t spalte1,
                             int16_t spalte2)
    {
        BMRecord rec;
        BMRecordVorbelegen(art, rec);
        rec.SetTyp(art);
        rec.SetZei1(zeile);
        rec.SetZei2(zeile);
        rec.SetSpa1(spalte1);
        rec.SetSpa2(spalte2);
        rec.SetName(name);
        rec.SetKA(a);
        rec.SetKB(b);
        const int32_t i = PlanListe.AddBM(NeuesBetriebsmittel(rec));
        return *PlanListe.GetBM(i);
    }
    static bool Enthaelt(const std::vector<std::string>& zeilen, std::string_view text)
    {
        return std::any_of(zeilen.begin(), zeilen.end(), [&](const std::string& z) { return z == text; });
    }
};

TEST_F(Netztest, TheStructureTestListsItsFindingsAndCounts)
{
    TBetriebsmittel& isoliert = Element(Art::LTG, "L1", "K1", "K2", 2, 2, 6);
    isoliert.Rec.SetF32(BM::Ltg::L, 2);
    isoliert.Rec.SetU8(BM::Ltg::Anzahl, 1);
    isoliert.KnotenNrA = 1; // end B isolated
    TBetriebsmittel& kurz = Element(Art::LTG, "L2", "K3", "K3", 4, 2, 6);
    kurz.KnotenNrA = kurz.KnotenNrB = 2;
    kurz.Rec.SetF32(BM::Ltg::L, 0.0005f);
    kurz.Rec.SetU8(BM::Ltg::Anzahl, 0);
    TBetriebsmittel& ebenen = Element(Art::DRO, "D1", "K4", "K5", 6, 2, 6);
    ebenen.KnotenNrA = ebenen.KnotenNrB = 3;
    ebenen.KnotenUnA = 20;
    ebenen.KnotenUnB = 0.4f;
    TBetriebsmittel& trafo = Element(Art::TRA, "T1", "K6", "K7", 8, 2, 6);
    trafo.KnotenNrA = trafo.KnotenNrB = 4;
    trafo.Rec.SetF32(BM::Tra::UnKA, 20);
    trafo.Rec.SetF32(BM::Tra::UnKB, 20);
    Element(Art::KTN, "SS", "SS", "", 10, 2, 6); // node number 0: isolated

    TFNetztest t;
    t.BTSTR_Test1Click();
    const auto& z = t.RichEdit;
    EXPECT_EQ(z[0], "Testserie 1");
    EXPECT_EQ(z[1], "Anzahl BM  5");
    EXPECT_TRUE(Enthaelt(z, " LTG              L1              K1              K2"));
    EXPECT_TRUE(Enthaelt(z, "Anzahl isol. TRA,DRO,DTR,LTG,KUP   1"));
    EXPECT_TRUE(Enthaelt(z, "Anzahl isol. GEN,DAM,NTZ   0"));
    EXPECT_TRUE(Enthaelt(z, " KTN              SS              SS"));
    EXPECT_TRUE(Enthaelt(z, "isolierte Sammelschienen   1"));
    EXPECT_TRUE(Enthaelt(z, "Anfangsknoten=Endknoten"));
    EXPECT_TRUE(Enthaelt(z, " DRO              D1              K4              K5  20.0000   0.4000"));
    EXPECT_TRUE(Enthaelt(z, " LTG              L2              K3              K3     0.0005    0"));
    EXPECT_TRUE(Enthaelt(z, " TRA              T1              K6              K7   20.000   20.000"));
    EXPECT_EQ(std::count(z.begin(), z.end(), "---------------------------------"), 7);
    EXPECT_EQ(std::count(z.begin(), z.end(), "Anzahl Fehler  1"), 4);
}

TEST_F(Netztest, TidyingIsUndoneWholeByOneUndo)
{
    TBetriebsmittel& l = Element(Art::LTG, "L1", "K1", "K2", 2, 2, 6);
    l.Rec.SetSKA(0);
    l.Rec.SetSKB(255);
    TBetriebsmittel& m = Element(Art::DAM, "M1", "K1", "", 4, 2, 2);
    m.Rec.SetSKA(0);
    TBetriebsmittel& t = Element(Art::TRA, "T1", "K2", "K3", 6, 2, 6);
    t.Rec.SetSKA(1);
    t.Rec.SetSKB(0);

    TFNetztest n;
    n.BT_Alles_EinClick();
    EXPECT_EQ(l.Rec.SKA(), 1);
    EXPECT_EQ(l.Rec.SKB(), 255); // a hidden switch stays hidden
    EXPECT_EQ(m.Rec.SKA(), 1);
    EXPECT_EQ(t.Rec.SKB(), 1);
    EXPECT_TRUE(Enthaelt(n.RichEdit, "Knotenliste neu aufgebaut"));
    EXPECT_TRUE(PlanEingabe.RueckgaengigAn);
    TWinPlan plan;
    plan.Rckgngig1Click();
    EXPECT_EQ(l.Rec.SKA(), 0);
    EXPECT_EQ(m.Rec.SKA(), 0);
    EXPECT_EQ(t.Rec.SKB(), 0);

    n.BT_Schalter_wegClick();
    EXPECT_EQ(t.Rec.SKA(), 255);
    EXPECT_EQ(l.Rec.SKA(), 0);
    EXPECT_TRUE(Enthaelt(n.RichEdit, "1 Schalter ausgeblendet "));
    n.BAMausClick();
    EXPECT_TRUE(Enthaelt(n.RichEdit, "1 Maschinen ausgeschalten "));
    plan.Rckgngig1Click(); // the image before "AM aus"
    EXPECT_EQ(t.Rec.SKA(), 255);
    n.Button3Click();
    EXPECT_TRUE(n.RichEdit.empty());
    EXPECT_FALSE(n.Visible);
}

TEST_F(Netztest, EmptyRowsGoOneOfTwoPerRun)
{
    // Rows 0 to 3 and 6 used, rows 4 and 5 empty; columns 0 and 1 used.
    for (int16_t zeile : {0, 1, 2})
        Element(Art::KTN, "S", "S", "", zeile, 0, 1);
    TBetriebsmittel& a = Element(Art::LTG, "L1", "K1", "K2", 3, 0, 1);
    TBetriebsmittel& b = Element(Art::LTG, "L2", "K2", "K3", 6, 0, 1);
    TFNetztest n;
    n.BT_PlanClick();
    EXPECT_EQ(b.Rec.Zei1(), 5);
    EXPECT_TRUE(Enthaelt(n.RichEdit, "Nach Optimierung"));
    n.BT_PlanClick();
    EXPECT_EQ(b.Rec.Zei1(), 4);
    EXPECT_EQ(a.Rec.Zei1(), 3);
    TWinPlan plan;
    plan.Rckgngig1Click();
    EXPECT_EQ(b.Rec.Zei1(), 5);

    // The plan window's command shows the analyser.
    zlxtest::ScratchDir dir;
    TMainForm form({dir.path(), dir.path(), {}, dir.path()});
    form.AddWindow();
    BefehlAusfuehren(form, "&Spezial|Netztest");
    EXPECT_TRUE(form.Netztest.Visible);
    EXPECT_TRUE(forms::ShownBoxes().empty());
}

TEST_F(Netztest, AllSwitchesOnRepaintsTheActivePlanOnly)
{
    TBetriebsmittel& l = Element(Art::LTG, "L1", "K1", "K2", 2, 2, 6);
    l.Rec.SetSKA(0);
    zlxtest::ScratchDir dir;
    TMainForm form({dir.path(), dir.path(), {}, dir.path()});
    std::vector<const TWinPlan*> gemalt;
    form.PlanNeuZeichnen = [&](TWinPlan& p) { gemalt.push_back(&p); };
    form.AddWindow();
    TWinPlan& aktiv = form.AddWindow();
    BefehlAusfuehren(form, "&Spezial|Netztest");
    gemalt.clear();
    form.Netztest.BT_Alles_EinClick();
    EXPECT_EQ(l.Rec.SKA(), 1);
    ASSERT_EQ(gemalt.size(), 1u);
    EXPECT_EQ(gemalt[0], &aktiv);
}

TEST_F(Netztest, TheSeriesBeforeALoadFlowChecksSlackNamesLibraryAndBands)
{
    zlxtest::ScratchDir dir;
    GlobalDaten.BibPfad = dir.write("QZVwin.BIB", "").string();
    BibRecord trafo;
    BibRecInit(Art::TRA, trafo);
    trafo.Name = "T20";
    *trafo.Feld("UrOS") = 20;
    *trafo.Feld("UrUS") = 0.4f;
    *trafo.Feld("Sr") = 0.63f;
    *trafo.Feld("uk") = 2.5f;
    ASSERT_TRUE(SpeichereRecBib(trafo, Art::TRA));
    BibRecord kabel;
    BibRecInit(Art::LTG, kabel);
    kabel.Name = "K1";
    *kabel.Feld("R1") = 5.0f;
    *kabel.Feld("X1") = 0.1f;
    ASSERT_TRUE(SpeichereRecBib(kabel, Art::LTG));

    for (const char* name : {"S1", "S2"}) {
        TBetriebsmittel& s = Element(Art::KTN, name, name, "", 2, 2, 6);
        s.Rec.SetU8(BM::Ktn::KpTyp, 2);
        s.Rec.SetF32(BM::Ktn::USlack, name[1] == '1' ? 20.0f : 0.0f);
        s.KnotenUnA = 20;
    }
    TBetriebsmittel& t = Element(Art::TRA, "T1", "S1", "S3", 4, 2, 6);
    t.Rec.SetBib("T20");
    t.Rec.SetF32(BM::Tra::UnKA, 0.4f); // reversed orientation is fine
    t.Rec.SetF32(BM::Tra::UnKB, 20);
    TBetriebsmittel& eins = Element(Art::LTG, "abc", "S3", "S4", 6, 2, 6);
    eins.Rec.SetBib("K1");
    eins.Rec.SetF32(BM::Ltg::L, 1); // exactly 1 km: no data or length test
    TBetriebsmittel& lang = Element(Art::LTG, "ABC", "S3", "S5", 8, 2, 6);
    lang.Rec.SetBib("K1");
    lang.Rec.SetF32(BM::Ltg::L, 6);
    lang.KnotenUnA = 0.4f;
    Element(Art::DRO, "D1", "S3", "S6", 10, 2, 6); // no key

    TFNetztest n;
    n.Button2Click();
    const auto& z = n.RichEdit;
    const auto beginnt = [&](std::string_view vorne) {
        return std::count_if(z.begin(), z.end(), [&](const std::string& zeile) { return zeile.starts_with(vorne); });
    };
    EXPECT_EQ(z[0], "Testserie Leistungsfluss");
    EXPECT_TRUE(Enthaelt(z, "             S1              S1  20.0000  20.0000"));
    EXPECT_TRUE(Enthaelt(z, "Fehler:Spannung an Slack <=0"));
    EXPECT_TRUE(Enthaelt(z, "Fehler: Mehr als ein Slack vorgegeben"));
    EXPECT_TRUE(Enthaelt(z, "Name bereits vergeben  LTG             ABC              S3 "));
    EXPECT_TRUE(Enthaelt(z, "Test: Es wurden 1 Namen mehrfach / nicht vergeben, Pr\xFC" "fen ! "));
    EXPECT_EQ(beginnt("Kein BmKennz vergeben"), 1);
    EXPECT_EQ(beginnt("Fehler BM nicht in Bibliothek"), 1); // the reactor
    // uk 2.5 % passes the wide band but not the band of 20 kV.
    EXPECT_EQ(beginnt("Warnung 2%<uk<20%"), 0);
    EXPECT_EQ(beginnt("Fehler:Spannungen am Trafo"), 0);
    EXPECT_TRUE(Enthaelt(z, "Fehler: uk sehr klein oder sehr gross"));
    EXPECT_TRUE(Enthaelt(z, "Test: An 1 Trafos uk \xFC" "berpr\xFC" "fen "));
    // Only the 6-km line is tested: R1 out of its band, and too long at 0.4 kV.
    EXPECT_EQ(beginnt("Warnung 0,08<R1<4,6"), 1);
    EXPECT_EQ(beginnt("Warnung 0.07<X1<0.9"), 0);
    EXPECT_EQ(beginnt("Leitung sehr lang"), 1);
    EXPECT_TRUE(Enthaelt(z, "Test: An 1 Leitungen L\xE4nge/km pr\xFC" "fen  "));

    n.BT_EDILoeschenClick();
    n.Btn_BibClick();
    EXPECT_EQ(n.RichEdit, (std::vector<std::string>{"Anzahl BM  6", "K1 ", "T20 "}));
}

TEST_F(Netztest, TheVoltageSeriesAcceptsEitherOrientation)
{
    TFNetztest leer;
    leer.Button1Click();
    EXPECT_EQ(leer.RichEdit, (std::vector<std::string>{"Testserie 2", "Kein Netz ge\xF6" "ffnet"}));

    TBetriebsmittel& t = Element(Art::TRA, "T1", "NS", "MS", 2, 2, 6);
    t.Rec.SetF32(BM::Tra::UnKA, 20);
    t.Rec.SetF32(BM::Tra::UnKB, 0.4f);
    t.KnotenUnA = 0.4f; // busbar A modelled at 0.4 kV, B at 20 kV
    t.KnotenUnB = 20;
    TBetriebsmittel& falsch = Element(Art::TRA, "T2", "MS", "HS", 4, 2, 6);
    falsch.Rec.SetF32(BM::Tra::UnKA, 110);
    falsch.Rec.SetF32(BM::Tra::UnKB, 20);
    falsch.KnotenUnA = 20;
    falsch.KnotenUnB = 100;
    TFNetztest n;
    n.Button1Click();
    const auto& z = n.RichEdit;
    EXPECT_TRUE(Enthaelt(z, "Keine Knotenpunktliste es fehlt mind. 1 Netz oder 1 Trafo"));
    EXPECT_EQ(std::count(z.begin(), z.end(), "Fehler Un des Trafos muss Un des Netzes entsprechen"), 1);
    EXPECT_TRUE(Enthaelt(z, " TRA              T2              MS              HS   20.000  100.000"));
    EXPECT_TRUE(Enthaelt(z, "             Netzmodell Knoten              MS  110.000   20.000"));
    EXPECT_TRUE(Enthaelt(z, "Anzahl Fehler  1"));
    // Data 20, 0.4, 110; model 0.4, 20, 100: three values each.
    EXPECT_TRUE(Enthaelt(z, "3 110.00"));
    EXPECT_TRUE(Enthaelt(z, "3 100.00"));
    EXPECT_TRUE(Enthaelt(z, "Netznennspannungen ok"));
}

TEST_F(Netztest, MachinesAreComparedWithTheLoadOfTheirBusbar)
{
    TBetriebsmittel& s = Element(Art::KTN, "SS1", "SS1", "", 2, 2, 6);
    s.Rec.SetF32(BM::Ktn::PLastKp, 1.0f);
    s.Rec.SetF32(BM::Ktn::QLastKp, 0.5f);
    const auto maschine = [&](const char* name, const char* knoten, int16_t zeile) -> TBetriebsmittel& {
        TBetriebsmittel& m = Element(Art::DAM, name, knoten, "", zeile, 2, 2);
        BibRecInit(Art::DAM, m.TypDaten);
        *m.TypDaten.Feld("Ur") = 6;
        *m.TypDaten.Feld("Ir") = 0.1f;
        *m.TypDaten.Feld("cos") = 0.85f;
        *m.TypDaten.Feld("eta") = 0.95f;
        m.KnotenUnA = 6;
        return m;
    };
    maschine("M1", "ss1", 4);  // 6 kV x 0.1 kA x sqrt 3 x 0.85 x 0.95 = 0.839 MW < 1 MW
    TBetriebsmittel& gross = maschine("M2", "SS1", 6);
    *gross.TypDaten.Feld("Ir") = 0.2f; // 1.678 MW: more than the busbar's load
    maschine("M3", "SS9", 8);         // no busbar
    TBetriebsmittel& aus = maschine("M4", "SS1", 10);
    aus.KnotenUnA = 0; // not in the network model: not listed
    TFNetztest n;
    n.BTesteMaschinenClick();
    EXPECT_EQ(n.RichEdit, (std::vector<std::string>{
                              "Maschine         Sammelschiene    PAM    PKp    QKp   ",
                              "M1               ss1               0.839   1.000  0.500 +  ",
                              "M2               SS1               1.678   1.000  0.500 + !",
                              "M3               SS9               0.839   0.000  0.000   !",
                              "2 Maschinen sind nicht ausreichend ber\xFC" "cksichtigt, siehe (!) ",
                              "---------------------------------"}));
}

TEST_F(Netztest, BusbarsShrinkToTheirAttachedElements)
{
    TBetriebsmittel& ss = Element(Art::KTN, "SS", "SS", "", 4, 2, 10);
    TBetriebsmittel& l = Element(Art::LTG, "L1", "SS", "K2", 4, 6, 6);
    l.Rec.SetZei2(8);
    TFNetztest n;
    n.BT_KTNOptimierenClick();
    EXPECT_EQ(ss.Rec.Spa1(), 6);
    EXPECT_EQ(ss.Rec.Spa2(), 6);
    EXPECT_EQ(n.RichEdit.back(), "Stop Sammelschienen optimieren");
    TWinPlan plan;
    plan.Rckgngig1Click();
    EXPECT_EQ(ss.Rec.Spa1(), 2);
    EXPECT_EQ(ss.Rec.Spa2(), 10);

    // A plan at the grid's edge moves two columns in; one at the 16-bit
    // limit is refused whole.
    ss.Rec.SetSpa1(0);
    n.BT_KTNOptimierenClick();
    EXPECT_EQ(l.Rec.Spa1(), 8);
    ss.Rec.SetSpa1(0);
    ss.Rec.SetSpa2(32767);
    const int16_t vorher = l.Rec.Spa1();
    n.BT_KTNOptimierenClick();
    EXPECT_EQ(n.RichEdit.back(), "Netzplan zu gro\xDF: Sammelschienen nicht gek\xFCrzt");
    EXPECT_EQ(ss.Rec.Spa2(), 32767);
    EXPECT_EQ(l.Rec.Spa1(), vorher);
}

} // namespace
