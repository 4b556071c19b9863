// Strand lines from the plan: taking the marked plan line, joining it in
// series or in parallel, joining the memory line, releasing the grading
// marks by whole names, and the structure test of the station chain.
#include "qzv32/grading/Vantoril_Dialog.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/Optionen.h"

#include <gtest/gtest.h>

namespace {

class Leitungen : public ::testing::Test {
protected:
    void SetUp() override
    {
        Optionen = {};
        GlobalDaten = {};
        forms::ResetBoxes();
        PlanListe.FreeAllBM();
        PlanFensterDaten = {};
    }
    void TearDown() override
    {
        PlanListe.FreeAllBM();
        PlanFensterDaten = {};
        Optionen = {};
    }
    // A plan line on its own row with its type data per km; returns its index.
    int32_t PlanLeitung(const char* name, const char* a, const char* b, float km = 1,
                        uint8_t systeme = 1, float r = 3, float x = 4)
    {
        BMRecord rec;
        BMRecordVorbelegen(Art::LTG, rec);
        rec.SetTyp(Art::LTG);
        const int16_t zeile = int16_t(2 * PlanListe.Count() + 1);
        rec.SetZei1(zeile);
        rec.SetZei2(zeile);
        rec.SetSpa1(1);
        rec.SetSpa2(4);
        rec.SetName(name);
        rec.SetKA(a);
        rec.SetKB(b);
        rec.SetBib("TYP-1");
        rec.SetF32(BM::Ltg::L, km);
        rec.SetU8(BM::Ltg::Anzahl, systeme);
        auto bm = NeuesBetriebsmittel(rec);
        BibRecInit(kBibLeitung, bm->TypDaten);
        bm->TypDaten.Name = "TYP-1";
        *bm->TypDaten.Feld("R1") = r;
        *bm->TypDaten.Feld("X1") = x;
        return PlanListe.AddBM(std::move(bm));
    }
    void Markieren(int32_t i)
    {
        const BMRecord& r = PlanListe.GetBM(i)->Rec;
        PlanFensterDaten.LetzteMarkierung = {r.Zei1(), r.Spa1(), r.Zei2(), r.Spa2()};
    }
    static std::vector<std::string> Boxen()
    {
        std::vector<std::string> texte;
        for (const forms::ShownBox& b : forms::ShownBoxes())
            texte.push_back(b.text);
        return texte;
    }
    // Line 1 taken from a plan line K1-K2 of 3+j4 ohm.
    void Linie1(TVantoril_Dialog& d)
    {
        Markieren(PlanLeitung("L1", "K1", "K2"));
        d.BTN_LTGClick(1);
        forms::ResetBoxes();
    }
};

TEST_F(Leitungen, TakesTheMarkedPlanLine)
{
    TVantoril_Dialog d;
    d.Standards(false);
    d.Ltg[2].Fiktiv.SetChecked(true);
    const int32_t i = PlanLeitung("Kabel 7", "UW Nord", "K9", 10, 2, 0.12f, 0.4f);
    Markieren(i);
    d.BTN_LTGClick(2);
    EXPECT_FLOAT_EQ(Ltg2.RL, 0.6f);
    EXPECT_FLOAT_EQ(Ltg2.XL, 2.0f);
    EXPECT_EQ(Ltg2.Status, 2);
    EXPECT_EQ(Ltg2.KPA, "UW Nord");
    EXPECT_EQ(Ltg2.KPB, "K9");
    EXPECT_EQ(Ltg2.AUS, "Kabel 7");
    EXPECT_EQ(Ltg2.NameBib, "TYP-1");
    EXPECT_EQ(Ltg2.Anz, 2);
    EXPECT_FLOAT_EQ(Ltg2.RBib, 0.12f);
    EXPECT_FLOAT_EQ(Ltg2.linkm, 10.0f);
    EXPECT_EQ(PlanListe.GetBM(i)->StaffelMarke, 1);
    EXPECT_FALSE(d.Ltg[2].Fiktiv.Checked());
    EXPECT_EQ(d.Ltg[2].R.Text, "0.600");
    EXPECT_TRUE(d.Ltg[2].UWA.Checked());

    // Below 1 ohm the line counts as a short one; without systems as one system.
    Markieren(PlanLeitung("Kurz", "A", "B", 0.1f, 0));
    d.BTN_LTGClick(5);
    EXPECT_EQ(Ltg5.Status, 1);
    EXPECT_EQ(Ltg5.Anz, 1);
    EXPECT_FLOAT_EQ(Ltg5.RL, 0.3f);
}

TEST_F(Leitungen, NothingOrNoLineMarkedLeavesTheRecord)
{
    TVantoril_Dialog d;
    d.Standards(true);
    PlanLeitung("L1", "K1", "K2");
    d.BTN_LTGClick(1);
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Ein Element mu\xDF markiert sein"});
    EXPECT_EQ(Ltg1.KPA, "K1");
    EXPECT_EQ(Ltg1.NameLTG, "LTG_1");

    BMRecord trafo;
    BMRecordVorbelegen(Art::TRA, trafo);
    trafo.SetTyp(Art::TRA);
    trafo.SetZei1(9);
    trafo.SetZei2(9);
    trafo.SetSpa1(1);
    trafo.SetSpa2(3);
    PlanListe.AddBM(NeuesBetriebsmittel(trafo));
    PlanFensterDaten.LetzteMarkierung = {9, 1, 9, 3};
    forms::ResetBoxes();
    d.BTN_L_fiktivClick(1);
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Ein Leitung mu\xDF markiert sein"});
    EXPECT_EQ(Ltg1.KPB, "K2");
    EXPECT_EQ(Ltg1.Status, 0);
}

// Each station pattern of a marked line against line 1 K1-K2 (3+j4 ohm).
TEST_F(Leitungen, JoinsTheMarkedLineInSeriesOrInParallel)
{
    struct Fall {
        const char *a, *b;
        float r, x;
        const char *box, *kpa, *kpb, *aus;
        float rl, xl;
    };
    const Fall faelle[] = {
        {"K2", "K3", 3, 4, "Reihenschaltung LSCH ->LQZV", "K1", "K3", "L1--P", 6, 8},
        {"K0", "K1", 3, 4, "Reihenschaltung LQZV-> LSCH ", "K0", "K2", "L1--P", 6, 8},
        {"K3", "K2", 3, 4, "Reihenschaltung LausQZV ->LSchutz", "K3", "K1", "L1--P", 6, 8},
        {"K1", "K0", 3, 4, "Reihenschaltung LausQZV ->LSchutz", "K0", "K2", "L1--P", 6, 8},
        {"K2", "K1", 3, 4, "Parallelschaltung LSCH II LQZV ", "K2", "K1", "L1//P", 1.5f, 2},
        {"k1", "K2", 6, 8, "Parallelschaltung LSCH II LQZV ", "k1", "K2", "L1//P", 2, 8.0f / 3},
    };
    for (const Fall& f : faelle) {
        SetUp();
        TVantoril_Dialog d;
        d.Standards(false);
        Linie1(d);
        const int32_t p = PlanLeitung("P", f.a, f.b, 1, 1, f.r, f.x);
        Markieren(p);
        d.BTN_L_fiktivClick(1);
        SCOPED_TRACE(std::string(f.a) + "-" + f.b);
        EXPECT_EQ(Boxen(), std::vector<std::string>{f.box});
        EXPECT_EQ(Ltg1.KPA, f.kpa);
        EXPECT_EQ(Ltg1.KPB, f.kpb);
        EXPECT_EQ(Ltg1.AUS, f.aus);
        EXPECT_NEAR(Ltg1.RL, f.rl, 1e-5);
        EXPECT_NEAR(Ltg1.XL, f.xl, 1e-5);
        EXPECT_EQ(Ltg1.NameLTG, "L*");
        EXPECT_EQ(Ltg1.NameBib, "L*");
        EXPECT_EQ(Ltg1.Status, 4);
        EXPECT_EQ(PlanListe.GetBM(p)->StaffelMarke, 1);
        EXPECT_TRUE(d.Ltg[1].Fiktiv.Checked());
        EXPECT_EQ(d.Info[0].Text, f.aus);
    }
}

TEST_F(Leitungen, ALineThatFitsNoJoinChangesNothing)
{
    Optionen.FiktiveLeitung = "Fiktive Leitung 12345";
    TVantoril_Dialog d;
    d.Standards(false);
    Linie1(d);
    const TStaffelLeitung vorher = Ltg1;
    const int32_t p = PlanLeitung("P", "K5", "K6");
    Markieren(p);
    d.BTN_L_fiktivClick(1);
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Gew\xE4hlte LTG pa\xDFt nicht "});
    EXPECT_EQ(Ltg1.KPA, vorher.KPA);
    EXPECT_EQ(Ltg1.AUS, vorher.AUS);
    EXPECT_FLOAT_EQ(Ltg1.RL, vorher.RL);
    EXPECT_EQ(Ltg1.Status, 2);
    EXPECT_EQ(PlanListe.GetBM(p)->StaffelMarke, 0);
    EXPECT_TRUE(d.Ltg[1].Fiktiv.Checked()) << "the box is ticked although nothing was joined";

    // A short series join keeps status 3; the fictive name is cut to 16.
    Markieren(PlanLeitung("Q", "K2", "K3", 0.01f));
    d.BTN_L_fiktivClick(1);
    EXPECT_EQ(Ltg1.NameLTG, "Fiktive Leitung ");
    Ltg2 = {};
    Markieren(PlanLeitung("R", "A", "B", 0.05f));
    d.BTN_LTGClick(2);
    Markieren(PlanLeitung("S", "B", "C", 0.05f));
    d.BTN_L_fiktivClick(2);
    EXPECT_EQ(Ltg2.Status, 3);
}

TEST_F(Leitungen, JoinsTheMemoryLine)
{
    struct Fall {
        const char *ma, *mb, *box, *kpa, *kpb, *aus;
        float rl;
    };
    const Fall faelle[] = {
        {"K2", "K3", "Reihenschaltung LSCH ->LQZV", "K1", "K3", "L1--M", 6},
        {"K0", "K1", "Reihenschaltung LQZV-> LSCH ", "K0", "K2", "L1--M", 6},
        // Reversed stations: only the parallel join applies.
        {"K2", "K1", "Parallelschaltung LSCH II LQZV ", "K2", "K1", "L1//M", 1.5f},
    };
    for (const Fall& f : faelle) {
        SetUp();
        TVantoril_Dialog d;
        d.Standards(false);
        Linie1(d);
        Markieren(PlanLeitung("M", f.ma, f.mb));
        d.BTN_LTGClick(5);
        forms::ResetBoxes();
        d.BTN_LmitL5Click(1);
        SCOPED_TRACE(f.aus);
        EXPECT_EQ(Boxen(), std::vector<std::string>{f.box});
        EXPECT_EQ(Ltg1.KPA, f.kpa);
        EXPECT_EQ(Ltg1.KPB, f.kpb);
        EXPECT_EQ(Ltg1.AUS, f.aus);
        EXPECT_FLOAT_EQ(Ltg1.RL, f.rl);
        EXPECT_EQ(Ltg1.Status, 4);
        EXPECT_TRUE(d.Ltg[1].Fiktiv.Checked());
    }

    // An empty memory line: nothing joined and the box unticked.
    SetUp();
    TVantoril_Dialog d;
    d.Standards(false);
    Linie1(d);
    d.Ltg[1].Fiktiv.SetChecked(true);
    d.BTN_LmitL5Click(1);
    EXPECT_EQ(Boxen(), std::vector<std::string>{"L5 mu\xDF gew\xE4hlt sein"});
    EXPECT_EQ(Ltg1.AUS, "L1");
    EXPECT_FALSE(d.Ltg[1].Fiktiv.Checked());
}

// Deleting a strand line releases the marks of the plan lines it is made
// of, found by whole names: "L1" does not release "L10".
TEST_F(Leitungen, DeletingReleasesTheMarksOfItsPlanLines)
{
    TVantoril_Dialog d;
    d.Standards(false);
    const int32_t l1 = PlanLeitung("L1", "K1", "K2");
    const int32_t l10 = PlanLeitung("L10", "K7", "K8");
    const int32_t p2 = PlanLeitung("p2", "K2", "K3");
    Markieren(l10);
    d.BTN_LTGClick(2);
    Markieren(l1);
    d.BTN_LTGClick(1);
    Markieren(p2);
    d.BTN_L_fiktivClick(1);
    ASSERT_EQ(Ltg1.AUS, "L1--p2");
    bool neuGezeichnet = false;
    d.PlanNeuZeichnen = [&] { neuGezeichnet = true; };
    d.Btn_DEL_LClick(1);
    EXPECT_TRUE(neuGezeichnet);
    EXPECT_EQ(PlanListe.GetBM(l1)->StaffelMarke, 0);
    EXPECT_EQ(PlanListe.GetBM(p2)->StaffelMarke, 0);
    EXPECT_EQ(PlanListe.GetBM(l10)->StaffelMarke, 1);
    EXPECT_EQ(Ltg1.Status, 0);
    EXPECT_EQ(Ltg1.AUS, "");
    EXPECT_FALSE(d.Ltg[1].Fiktiv.Checked());
}

TEST_F(Leitungen, TheStructureTestChecksTheStationChain)
{
    struct Fall {
        const char* stationen[8]; // KPA, KPB of lines 1 to 4
        std::vector<std::string> boxen;
        const char *kpa4, *kpb4;
    };
    const std::string tausch =
        "KB von LTG 3 und KA von LTG4 passen nicht zusammen, KA und KB von LTG4 werden getauscht";
    const std::string eventuell = "Eventuell sind Knotennamen vertaucht (Rechnung aber m\xF6glich)";
    const Fall faelle[] = {
        {{"K1", "K2", "k2", "K3", "K3", "K4", "K4", "K5"}, {}, "K4", "K5"},
        {{"K1", "K2", "K2", "K3", "K3", "K4", "K5", "K4"}, {tausch}, "K4", "K5"},
        {{"K1", "K2", "K2", "K3", "K3", "K4", "K6", "K7"}, {tausch, eventuell}, "K7", "K6"},
        {{"K1", "K2", "K9", "K3", "K3", "K4", "", ""},
         {"KB von LTG 1- und KA von LTG 2 passen nicht zusammen", eventuell}, "", ""},
        {{"K1", "K2", "K2", "K3", "K8", "K4", "K4", ""},
         {"KB von LTG 2 und KA von LTG 3 passen nicht zusammen", eventuell}, "K4", ""},
    };
    for (const Fall& f : faelle) {
        TVantoril_Dialog d;
        d.Standards(false);
        for (int n = 1; n <= 4; ++n) {
            Leitung(n).KPA = f.stationen[2 * n - 2];
            Leitung(n).KPB = f.stationen[2 * n - 1];
        }
        forms::ResetBoxes();
        d.BTN_SDtrukturtestClick();
        SCOPED_TRACE(f.stationen[6]);
        EXPECT_EQ(Boxen(), f.boxen);
        EXPECT_EQ(Ltg4.KPA, f.kpa4);
        EXPECT_EQ(Ltg4.KPB, f.kpb4);
        EXPECT_EQ(d.Ltg[4].StationA.Text, f.kpa4);
    }
}

} // namespace
