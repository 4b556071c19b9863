// The grading data and presets: resets of the strand, the line page with
// its per-cent column, reading the rule back, the hint for old strands, the
// "UW" boxes, the repaired presets and the presets dialog.
#include "qzv32/grading/Vantoril_Dialog.h"
#include "qzv32/grading/Vantoril_Dialog_Voreinstellungen.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"
#include "tests/qzv32/calc/MeldungenUndZeilen.h"

#include <gtest/gtest.h>

namespace {

class Staffeldaten : public ::testing::Test {
protected:
    void SetUp() override
    {
        Optionen = {};
        GlobalDaten = {};
        forms::ResetBoxes();
    }
    void TearDown() override { Optionen = {}; }
};

TEST_F(Staffeldaten, AResetGivesTheDefaultStrand)
{
    TVantoril_Dialog d;
    const char* erwartet[3][3] = {{"K1", "K2", "LTG_1"}, {"K2", "K3", "LTG_2"}, {"K3", "K4", "LTG_3"}};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Leitung(n).KPA, erwartet[n - 1][0]);
        EXPECT_EQ(Leitung(n).KPB, erwartet[n - 1][1]);
        EXPECT_EQ(Leitung(n).NameLTG, erwartet[n - 1][2]);
    }
    for (int n : {4, 5}) {
        EXPECT_EQ(Leitung(n).KPA, "");
        EXPECT_EQ(Leitung(n).NameLTG, "");
    }
    EXPECT_EQ(StrangDateiName, "?");
    EXPECT_EQ(InfoText[7], ">");
    EXPECT_EQ(d.Info[0].Text, ">");
    EXPECT_EQ(Strang.Musterindex, 1);
    EXPECT_EQ(Strang.SchutzVersion, 2005000);
    EXPECT_FALSE(d.EHinweis.Visible);
    EXPECT_FALSE(Berechnet);
    // Saved and calculated "1 January 2005" at midnight, in the user's format.
    const std::string& gespeichert = d.EGespeichert.Text;
    ASSERT_GT(gespeichert.size(), 13u);
    EXPECT_EQ(gespeichert.substr(gespeichert.size() - 13), " um: 00:00:00");
    EXPECT_NE(gespeichert.find("05"), std::string::npos);
    EXPECT_EQ(d.EBerechnet.Text, gespeichert);
    // Pattern 1: every relay has 0.1, 0.7, 1.2, 1.7, 2.1 s except T3 of the
    // relays at line 3 end A and line 1 end B, graded with T2.
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        const TStaffelRelais& rel = TVantoril_Dialog::Relais(r);
        EXPECT_DOUBLE_EQ(double(rel.T1), 0.1);
        EXPECT_DOUBLE_EQ(double(rel.T2), 0.7);
        EXPECT_DOUBLE_EQ(double(rel.T3), r == 2 || r == 3 ? 0.7 : 1.2);
        EXPECT_DOUBLE_EQ(double(rel.T4), 1.7);
        EXPECT_DOUBLE_EQ(double(rel.T5), 2.1);
        EXPECT_EQ(rel.FreierWandler, " 600\\5 ");
        EXPECT_DOUBLE_EQ(double(rel.Ue), 4.0);
    }
    EXPECT_EQ(d.RelaisFeld[0].Zeit[2].Text, "1.20");
    EXPECT_EQ(d.RelaisFeld[3].Zeit[2].Text, "0.70");

    Ltg4.KPA = "K4";
    d.Standards(false);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(Leitung(n).KPA, "") << n;
}

TEST_F(Staffeldaten, TheLinePageShowsImpedancesAndTheirShareOfLineOne)
{
    TVantoril_Dialog d;
    Ltg2.RL = 3;
    Ltg2.XL = 4;
    d.DatenInLtgGrid();
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(d.Ltg[size_t(n)].Zp.Text, "--.--") << n;
    EXPECT_EQ(d.Ltg[2].Z.Text, "5.000");

    Ltg1.RL = 6;
    Ltg1.XL = 8;
    d.DatenInLtgGrid();
    const char* prozent[] = {"", "100", "050", "000", "000", "000"};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(d.Ltg[size_t(n)].Zp.Text, prozent[n]) << n;

    // Edited values come back into the records; a text that is no number
    // keeps the record's value.
    d.Ltg[3].R.Text = "1.25";
    d.Ltg[3].X.Text = "abc";
    Ltg3.XL = 7;
    d.DatenAusLtgGrid();
    EXPECT_FLOAT_EQ(Ltg3.RL, 1.25f);
    EXPECT_FLOAT_EQ(Ltg3.XL, 7);
}

TEST_F(Staffeldaten, TheRuleIsReadBackWithTheBuiltInDefaults)
{
    TVantoril_Dialog d;
    EXPECT_EQ(d.Faktor[0].Text, "0.90");
    EXPECT_EQ(d.Faktor[10].Text, "1.20"); // F2A32
    d.Faktor[0].Text = "abc";
    d.Faktor[1].Text = "0.5";
    d.Faktor[27].Text = "";
    d.BerR[4].SetChecked(false);
    d.RechenvorschriftHolen();
    const TRechenvorschrift& r = Strang.Rechenvorschrift;
    EXPECT_FLOAT_EQ(r.F1A11, 0.90f);
    EXPECT_FLOAT_EQ(r.F1A21, 0.5f);
    EXPECT_FLOAT_EQ(r.F3B33, 0.90f);
    EXPECT_FALSE(r.BerR2B);
    EXPECT_FALSE(Ltg2.BerechnenB);
    EXPECT_TRUE(Ltg2.BerechnenA);

    // Showing a rule follows its flags in the panels and the enabled fields.
    d.RechenvorschriftAnzeigen(StandardRechenvorschrift[4], true);
    d.RelaisFelderFreigeben();
    EXPECT_TRUE(d.RelaisFeld[0].Panel.Visible);
    EXPECT_FALSE(d.RelaisFeld[1].Panel.Visible); // BerR2A of entry 4
    EXPECT_FALSE(d.RelaisFeld[1].IWandler.Enabled);
    EXPECT_FALSE(d.RelaisFeld[1].GBZeit.Visible);
    EXPECT_EQ(d.Faktor[2].Text, "1.00"); // F1A22 of entry 4
}

TEST_F(Staffeldaten, AnOldStrandShowsTheHint)
{
    TVantoril_Dialog d;
    for (int32_t version : {0, 2004000, 2005000}) {
        Strang.SchutzVersion = version;
        d.DateninDialog();
        EXPECT_EQ(d.EHinweis.Visible, version != 2005000) << version;
        EXPECT_EQ(d.EVersion.Text, std::to_string(version));
    }
}

TEST_F(Staffeldaten, StationsNamedUWTickTheirBoxes)
{
    TVantoril_Dialog d;
    Ltg1.KPA = "UW Nord";
    Ltg1.KPB = "uw S\xFC" "d";
    Ltg2.KPB = "Station UW";
    d.UWserkennenClick();
    EXPECT_TRUE(d.Ltg[1].UWA.Checked());
    EXPECT_FALSE(d.Ltg[1].UWB.Checked());
    EXPECT_TRUE(d.Ltg[2].UWB.Checked());

    // A double click exchanges the two stations of the line.
    d.StationDblClick(1);
    EXPECT_EQ(Ltg1.KPA, "uw S\xFC" "d");
    EXPECT_EQ(d.Ltg[1].StationB.Text, "UW Nord");
    EXPECT_TRUE(d.Ltg[1].UWB.Checked());
}

TEST_F(Staffeldaten, PresetsOutOfUseAreRepairedAtCreation)
{
    struct Fall {
        int32_t nachkomma;
        int32_t danach;
        const char* maske;
    };
    const Fall faelle[] = {{-1, 1, "#0.000"}, {-3, 1, "#0.000"}, {0, 0, "#0.0000"},
                           {2, 2, "#0.00"}, {-4, -4, "#0.00"}};
    for (const Fall& f : faelle) {
        Optionen.StandardNachkomma = f.nachkomma;
        Optionen.StandardRelais = -6;
        Optionen.StandardStromWandler = -1;
        TVantoril_Dialog d;
        EXPECT_EQ(Optionen.StandardNachkomma, f.danach);
        EXPECT_EQ(ZahlMaske, f.maske);
        EXPECT_EQ(Optionen.StandardRelais, 1);
        EXPECT_EQ(Optionen.StandardStromWandler, 1);
        EXPECT_EQ(d.RelaisFeld[0].RelaisTyp.Text, "SD 36");
    }
}

TEST_F(Staffeldaten, ThePresetsDialogShowsAndStoresMilliseconds)
{
    Optionen.Staffelzeit[2] = 1200;
    TVantorilVor_Dia p;
    p.FormShow();
    EXPECT_EQ(p.Et[2].Text, "1.200");
    EXPECT_EQ(p.CBStdIWnd.Text, "250|5");
    p.Et[2].Text = "1.2345";
    p.Et[0].Text = "x"; // not a number: the old value stays
    p.RGNachkomma.ItemIndex = 0;
    p.OKBtnClick();
    EXPECT_EQ(Optionen.Staffelzeit[2], 1235);
    EXPECT_EQ(Optionen.Staffelzeit[0], 100);
    EXPECT_EQ(ZahlMaske, "#0.0000");
    EXPECT_EQ(p.ModalResult, 1);

    p.StandardsSetzenClick();
    EXPECT_EQ(p.Et[2].Text, "1.200");
    EXPECT_EQ(p.Et[4].Text, "2.100");
    EXPECT_EQ(p.CBStdDSR.Text, "SD 36");
    EXPECT_EQ(p.CBStdUWnd.Text, "20|01");
    EXPECT_EQ(p.RGStdSchrift.ItemIndex, 1);
    EXPECT_EQ(Optionen.Staffelzeit[2], 1235); // nothing stored before OK

    forms::TEdit& e = p.Et[1];
    e.Text = "x1";
    e.SelStart = 2;
    p.Et1Exit(e);
    EXPECT_TRUE(e.Focused);
    EXPECT_EQ(e.SelStart, 0);
}

TEST(Staffelzahlen, FormatMasksAndConversions)
{
    struct Fall {
        const char* maske;
        long double wert;
        const char* text;
    };
    const Fall faelle[] = {{"#0.00", 4.5L, "4.50"},   {"#0.000", 11.1139L, "11.114"},
                           {"#0.0000", 0.9L, "0.9000"}, {"#000", 50, "050"},
                           {"#000", 1234.4L, "1234"},  {"##0.000", 0, "0.000"},
                           {"0.00", -1.005L, "-1.00"}, {"#0.00", -0.5L, "-0.50"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(FormatFloat(f.maske, f.wert), f.text) << f.maske << " " << double(f.wert);
    EXPECT_EQ(TextZuGanzzahl("12", 3), 12);
    EXPECT_EQ(TextZuGanzzahl("1x", 3), 3);
    EXPECT_FLOAT_EQ(TextZuSingle("2.5", 1), 2.5f);
    EXPECT_FLOAT_EQ(TextZuSingle("1e99", 1), 1);
    EXPECT_FLOAT_EQ(TextZuSingle("", 0.9L), 0.9f);
}

} // namespace
