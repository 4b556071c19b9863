// The grading dialog's input handlers: customer installations and the rule
// derived for them, the arc resistances and the relay page, setting a
// pattern, the transformer page, the earth-fault setting, the comparison
// with the element library and the remarks.
#include "qzv32/grading/Vantoril_Dialog.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kRot = 0x0000FF, kLimone = 0x00FF00, kGelb = 0x00FFFF;

class Eingaben : public ::testing::Test {
protected:
    void SetUp() override
    {
        Optionen = {};
        GlobalDaten = {};
        forms::ResetBoxes();
    }
    void TearDown() override
    {
        Optionen = {};
        GlobalDaten = {};
    }
    static std::vector<std::string> Boxen()
    {
        std::vector<std::string> texte;
        for (const forms::ShownBox& b : forms::ShownBoxes())
            texte.push_back(b.text);
        return texte;
    }
};

TEST_F(Eingaben, TheInstallationPositionIsCheckedOnLeaving)
{
    struct Fall {
        const char* text;
        float wea;         // WEA of line 1 afterwards (it starts at 1)
        const char* box;   // the box shown, or ""
    };
    const Fall faelle[] = {
        {"0.5", 0.5f, ""},
        {"0,25", 0.25f, ""},
        {"1", 1.0f, ""},
        {"0.01", 0.01f, ""},
        {"0.99", 0.99f, ""},
        {"1.5", 1.0f, "Eingabe: 1.50 au\xDF" "erhalb des zul. Bereichs: 0.01 ... 0.99 "},
        {"0.005", 1.0f, "Eingabe: 0.00 au\xDF" "erhalb des zul. Bereichs: 0.01 ... 0.99 "},
        {"-0.5", 1.0f, "Eingabe: -0.50 au\xDF" "erhalb des zul. Bereichs: 0.01 ... 0.99 "},
        {"x", 1.0f, "Eingegebener Wert ist keine Zahl: -->x<--"},
    };
    for (const Fall& f : faelle) {
        TVantoril_Dialog d;
        forms::ResetBoxes();
        d.Ltg[1].WEA.Text = f.text;
        d.Ltg[1].WEA.SelStart = 3;
        d.EWEA_LExit(1);
        SCOPED_TRACE(f.text);
        EXPECT_FLOAT_EQ(Ltg1.WEA, f.wea);
        EXPECT_EQ(Boxen(), std::string(f.box).empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{f.box});
        if (std::string(f.box).rfind("Eingabe:", 0) == 0) {
            EXPECT_TRUE(d.Ltg[1].WEA.Focused);
            EXPECT_EQ(d.Ltg[1].WEA.SelStart, 0);
        }
    }
}

// A customer installation halfway along line 2 shortens the factors that
// reach over line 2: relays A up to it, relays B from it.
TEST_F(Eingaben, TheRuleWithInstallationShortensTheFactorsOverItsLine)
{
    TVantoril_Dialog d;
    const TRechenvorschrift regel = Strang.Rechenvorschrift;
    d.Ltg[2].WEA.Text = "0.5";
    d.EWEA_LExit(2);
    d.RGMitWea.ItemIndex = 1;
    d.RGMitWeaClick();
    const TRechenvorschrift& ka = Strang.RechenvorschriftKA;
    for (int i = 0; i < TRechenvorschrift::kFaktoren; ++i) {
        const std::string name = TRechenvorschrift::FaktorName(i);
        const bool halb = name == "F1A22" || name == "F2A11" || name == "F2B11" || name == "F3B22";
        EXPECT_FLOAT_EQ(ka.Faktor(i), halb ? regel.Faktor(i) / 2 : regel.Faktor(i)) << name;
        EXPECT_EQ(d.Faktor[size_t(i)].Color, halb ? kLimone : forms::kFensterFarbe) << name;
        EXPECT_FLOAT_EQ(Strang.Rechenvorschrift.Faktor(i), regel.Faktor(i)) << "the active rule stays";
    }
    // "ohne Kundenanlage" takes the colours back.
    d.RGMitWea.ItemIndex = 0;
    d.RGMitWeaClick();
    for (const forms::TEdit& f : d.Faktor)
        EXPECT_EQ(f.Color, forms::kFensterFarbe);
}

TEST_F(Eingaben, InstallationsAtTheLimitsScaleNothing)
{
    TVantoril_Dialog d;
    const TRechenvorschrift regel = Strang.Rechenvorschrift;
    // 0.99 is neither below 0.99 nor leaves more than 0.01 to end B.
    Ltg1.WEA = 0.99f;
    Ltg2.WEA = 1.0f;
    Ltg3.WEA = 1.0f;
    d.Mit_WEA_rechnen();
    for (int i = 0; i < TRechenvorschrift::kFaktoren; ++i) {
        EXPECT_FLOAT_EQ(Strang.RechenvorschriftKA.Faktor(i), regel.Faktor(i));
        EXPECT_EQ(d.Faktor[size_t(i)].Color, forms::kFensterFarbe);
    }
    // Line 1 at 0.25 and line 3 at 0.8: red and yellow factors.
    Ltg1.WEA = 0.25f;
    Ltg3.WEA = 0.8f;
    d.Mit_WEA_rechnen();
    const TRechenvorschrift& ka = Strang.RechenvorschriftKA;
    EXPECT_FLOAT_EQ(ka.F1A11, regel.F1A11 * 0.25f);
    EXPECT_FLOAT_EQ(ka.F1B11, regel.F1B11 * 0.75f);
    EXPECT_FLOAT_EQ(ka.F3B33, regel.F3B33 * 0.75f);
    EXPECT_FLOAT_EQ(ka.F1A33, regel.F1A33 * 0.8f);
    EXPECT_NEAR(ka.F3B11, regel.F3B11 * 0.2f, 1e-6);
    EXPECT_EQ(d.Faktor[0].Color, kRot);
    EXPECT_EQ(d.Faktor[27].Color, kRot);
    EXPECT_EQ(d.Faktor[5].Color, kGelb);
    EXPECT_EQ(d.Faktor[22].Color, kGelb);
    EXPECT_EQ(d.Faktor[2].Color, forms::kFensterFarbe);

    // The menu shows the derived rule, then the active one again.
    forms::ResetBoxes();
    d.RV_WEA_InfoClick();
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Rechenvorschrift mit:KA"});
    EXPECT_EQ(d.ActivePage, VantorilSeite::Rechenvorschrift);
    EXPECT_EQ(d.Faktor[0].Color, forms::kFensterFarbe);
}

// "Staffelplan" with "mit Kundenanlage" calculates the reaches by the
// derived rule: relay 1A's zone 2 reaches half as far into line 2.
TEST_F(Eingaben, TheGradingUsesTheRuleWithInstallation)
{
    TVantoril_Dialog d;
    for (int n = 1; n <= 3; ++n) {
        Leitung(n).Status = 2;
        Leitung(n).RL = 3;
        Leitung(n).XL = 4;
    }
    d.DatenInLtgGrid();
    d.Ltg[2].WEA.Text = "0.5";
    d.RGMitWea.ItemIndex = 1;
    d.BTN_StaffelplanClick();
    const TRechenvorschrift& f = StandardRechenvorschrift[0];
    EXPECT_FLOAT_EQ(Ltg2.WEA, 0.5f);
    EXPECT_NEAR(double(Ltg1.RelaisA.X2), f.F1A21 * (4 + f.F1A22 * 0.5 * 4), 1e-5);
    EXPECT_NEAR(double(Ltg2.RelaisA.X1), f.F2A11 * 0.5 * 4, 1e-5);
    EXPECT_NEAR(double(Ltg3.RelaisA.X1), f.F3A11 * 4, 1e-5);

    d.RGMitWea.ItemIndex = 0;
    d.BTN_StaffelplanClick();
    EXPECT_NEAR(double(Ltg1.RelaisA.X2), f.F1A21 * (4 + f.F1A22 * 4), 1e-5);
}

TEST_F(Eingaben, TheEarthFaultSettingOfTheCableTransformer)
{
    TVantoril_Dialog d;
    d.EDie.Text = "12.5";
    d.RGErd_Wandler.ItemIndex = 0;
    Strang.Wandler = 5;
    d.BTN_Erd_7SA511Click();
    EXPECT_NEAR(Strang.EinstellwertIr, 0.04 * 12.5 / 60 / 2, 1e-9);
    EXPECT_NEAR(Strang.EinstellwertIr, 0.004167, 1e-6);
    EXPECT_EQ(Strang.Wandler, 0);
    EXPECT_FLOAT_EQ(Strang.IeinA, 12.5f);

    Strang.Wandler = 5;
    d.RGErd_Wandler.ItemIndex = -1;
    d.BTN_Erd_7SA511Click();
    EXPECT_EQ(Strang.EinstellwertIr, 0);
    EXPECT_EQ(Strang.Wandler, 5);

    d.EDie.Text = "zw\xF6lf";
    d.BTN_Erd_7SA511Click();
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Eingabefehler ErdschlussStrom"});
    EXPECT_EQ(Strang.IeinA, 0);
}

TEST_F(Eingaben, AnArcResistanceThatIsNoNumberBecomesZero)
{
    TVantoril_Dialog d;
    const char* texte[6] = {"1.5", "2", "2.5", "x", "3.5", "4"}; // relays 1A 2A 3A 1B 2B 3B
    for (int r = 0; r < 6; ++r) {
        d.RelaisFeld[size_t(r)].RLi.Text = texte[r];
        d.RelaisFeld[size_t(r)].InRechnung.SetChecked(r % 2 == 0);
    }
    d.RelaisFeld[5].RLi.Text = "";
    forms::ResetBoxes();
    d.TabRelaisExit();
    EXPECT_EQ(Boxen(), (std::vector<std::string>{"Eingabefehler RLi / LTG1", "Eingabefehler RLi / LTG3"}));
    const double erwartet[6] = {1.5, 2, 2.5, 0, 3.5, 0};
    for (int r = 0; r < 6; ++r) {
        EXPECT_DOUBLE_EQ(double(TVantoril_Dialog::Relais(r).RLi), erwartet[r]) << r;
        EXPECT_EQ(TVantoril_Dialog::Relais(r).MitRL, r % 2 == 0) << r;
    }
}

TEST_F(Eingaben, TheRelayPageIsTakenIntoTheRelays)
{
    TVantoril_Dialog d;
    for (int r = 0; r < 6; ++r) {
        d.RelaisFeld[size_t(r)].RLi.Text = "0";
        d.RelaisFeld[size_t(r)].RelaisTyp.ItemIndex = r;
        for (size_t i = 0; i < 5; ++i)
            d.RelaisFeld[size_t(r)].Zeit[i].Text = std::to_string(r) + "." + std::to_string(i + 1);
    }
    d.RelaisFeld[4].Zeit[2].Text = "drei";
    d.RGRit4DSRA.ItemIndex = 1;
    d.RGRit5DSRA.ItemIndex = 0;
    d.RGRit4DSRB.ItemIndex = 2;
    d.RGRit5DSRB.ItemIndex = -1; // none chosen: the directions held stay
    Ltg2.RelaisB.RiT5 = 1;
    Berechnet = true;
    d.TabRelaisExit();
    EXPECT_FALSE(Berechnet);
    for (int r = 0; r < 6; ++r) {
        const TStaffelRelais& rel = TVantoril_Dialog::Relais(r);
        EXPECT_EQ(rel.RelaisTyp, r);
        EXPECT_NEAR(double(rel.T1), r + 0.1, 1e-6);
        EXPECT_NEAR(double(rel.T5), r + 0.5, 1e-6);
        EXPECT_EQ(rel.RiT4, r < 3 ? 1 : 2);
    }
    EXPECT_NEAR(double(Ltg2.RelaisB.T3), 0.1, 1e-6) << "a time that is no number is 0.1 s";
    EXPECT_EQ(Ltg1.RelaisA.RiT5, 0);
    EXPECT_EQ(Ltg2.RelaisB.RiT5, 1);
}

TEST_F(Eingaben, SettingAPatternSetsTheLinesAndItsRule)
{
    struct Fall {
        int muster;
        uint8_t status[4];
    };
    const Fall faelle[] = {{3, {2, 2, 4, 4}}, {5, {2, 4, 4, 0}}, {9, {2, 0, 0, 0}}, {0, {0, 0, 0, 0}}};
    for (const Fall& f : faelle) {
        TVantoril_Dialog d;
        d.RGStaffelmuster.ItemIndex = f.muster;
        d.RGStaffelmusterExit();
        EXPECT_TRUE(d.Btn_Staffelmuster_setzen.Enabled);
        Berechnet = true;
        d.Btn_Staffelmuster_setzenClick();
        SCOPED_TRACE(f.muster);
        EXPECT_FALSE(d.Btn_Staffelmuster_setzen.Enabled);
        EXPECT_FALSE(Berechnet);
        EXPECT_EQ(Strang.Musterindex, f.muster);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(Leitung(n).Status, f.status[n - 1]) << n;
            EXPECT_EQ(d.Ltg[size_t(n)].Fiktiv.Checked(), f.status[n - 1] == 4) << n;
        }
        const size_t eintrag = f.muster <= 1 ? 0 : size_t(f.muster - 1);
        EXPECT_FLOAT_EQ(Strang.Rechenvorschrift.F1A21, StandardRechenvorschrift[eintrag].F1A21);
    }
}

TEST_F(Eingaben, TheFreeTransformerShowsForChoiceThree)
{
    TVantoril_Dialog d;
    for (TRelaisFelder& f : d.RelaisFeld)
        f.IWandler.ItemIndex = 1;
    d.RelaisFeld[4].IWandler.ItemIndex = 3;
    d.BtnUebernehmen.Enabled = false;
    d.TabWandlerShow();
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(d.RelaisFeld[size_t(r)].PIW.Visible, r == 4) << r;
    EXPECT_TRUE(d.BtnUebernehmen.Enabled);
}

TEST_F(Eingaben, LineImpedancesAreComparedWithTheLibrary)
{
    zlxtest::ScratchDir dir;
    GlobalDaten.BibPfad = dir.write("QZVwin.BIB", "LTG,NA2XS,20,0.3,0.4,300,0.8,0.4,250,0,0.01,0.25\r\n"
                                                  "LTG,NULL,20,0,0,300,0.8,0.4,250,0,0.01,0.25\r\n"
                                                  "---- Ende Bibliothek ----- \r\n")
                              .string();
    TVantoril_Dialog d;
    const struct {
        const char* typ;
        float r, x;
        const char* zelle;
    } linien[4] = {{"NA2XS", 0.3f, 0.4f, " 0.000"}, {"na2xs", 0.6f, 0.8f, "-100.000"},
                   {"FEHLT", 1, 1, ""}, {"NULL", 1, 1, ""}};
    for (int n = 1; n <= 4; ++n) {
        Leitung(n).NameBib = linien[n - 1].typ;
        Leitung(n).RBib = linien[n - 1].r;
        Leitung(n).XBib = linien[n - 1].x;
        d.Ltg[size_t(n)].dZBib.Text = "alt";
    }
    d.BZmitBibVergleichenClick();
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(d.Ltg[size_t(n)].dZBib.Text, linien[n - 1].zelle) << n;
}

TEST_F(Eingaben, RemarksAndTheFootButtons)
{
    TVantoril_Dialog d;
    d.Info[0].Text = std::string(300, 'a');
    d.Info[7].Text = "Letzte";
    d.EVantoBearbeiter.Text = "M\xFCller";
    d.TabSheet5Exit();
    EXPECT_EQ(InfoText[0].size(), 255u);
    EXPECT_EQ(InfoText[7], "Letzte");
    EXPECT_EQ(Strang.Bearbeiter, "M\xFCller");
    d.BtnKommentareloeschenClick();
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(InfoText[i], ">");
        EXPECT_EQ(d.Info[i].Text, ">");
    }
    Ltg1.KPA = "X";
    d.BTN_StandardsClick();
    EXPECT_EQ(Ltg1.KPA, "K1");
    ZwischenergebnisseAnzeigen = true;
    d.VoreinstellungenClick();
    ASSERT_TRUE(d.Vorgaben);
    EXPECT_TRUE(d.ErgebnisseSichtbar);
    ZwischenergebnisseAnzeigen = false;
    d.BerR[2].SetChecked(false);
    d.BerRClick(2);
    EXPECT_FALSE(d.RelaisFeld[2].Panel.Visible);
    EXPECT_FALSE(d.RelaisFeld[2].GBZeit.Visible);
    d.Button2Click();
    EXPECT_FALSE(d.Offen);
}

} // namespace
