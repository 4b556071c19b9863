// The load-flow and short-circuit options dialogs: the rules between the
// controls and the variables both ways, the iteration limits, and the
// data command that with neither box checked changes nothing.
#include "qzv32/shell/OptDlgPow.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/calc/MathLib.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/calc/ShortOptionen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/Hauptfenster.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

class OptDlgPow : public ::testing::Test {
protected:
    void SetUp() override { Zuruecksetzen(); }
    void TearDown() override
    {
        Zuruecksetzen();
        TOptDlgPow::Benutzer = nullptr;
        TOptDlgSho::Benutzer = nullptr;
    }
    static void Zuruecksetzen()
    {
        GlobalDaten = {};
        Optionen = {};
        PowerOptionen = {};
        ShortOptionen = {};
        VerfahrenPower = 0;
        FehlerShort = 3;
        ZielShort = 1;
        Spannungstoleranz_gross = false;
        forms::ResetBoxes();
        PlanListe.FreeAllBM();
    }
};

TEST_F(OptDlgPow, TheLoadFlowOptionsFollowTheirRules)
{
    const struct {
        int verfahren;
        const char *gs, *di;
        uint8_t verfahrenPower;
        int32_t gsMax, diMax;
    } faelle[] = {
        {2, "12.6", "3", 1, 13, 7}, {0, "100", "7", 2, 100, 7}, {1, "abc", "50.4", 0, 0, 50},
    };
    for (const auto& f : faelle) {
        TOptDlgPow::Benutzer = [&](TOptDlgPow& d) {
            d.RV.ItemIndex = f.verfahren;
            d.Egsmax.Text = f.gs;
            d.Edimax.Text = f.di;
            d.RZ.ItemIndex = 0; // "Zweigströme"
            d.RK.ItemIndex = 1;
            d.ModalResult = 1;
        };
        TOptDlgPow dialog;
        EXPECT_EQ(dialog.ShowModal(), 1);
        EXPECT_EQ(VerfahrenPower, f.verfahrenPower) << f.verfahren;
        EXPECT_EQ(PowerOptionen.MaxIterGaussSeidel, f.gsMax) << f.gs;
        EXPECT_EQ(PowerOptionen.MaxIterDirekt, f.diMax) << f.di;
        EXPECT_EQ(PowerOptionen.AusgabevarianteZweige, 2);
        EXPECT_EQ(PowerOptionen.AusgabevarianteKnoten, 2);
    }
    // Shown again: the inverse rules; a stored 1 shows "Zweigleistungen".
    PowerOptionen.AusgabevarianteZweige = 1;
    VerfahrenPower = 1;
    TOptDlgPow d;
    d.FormShow();
    EXPECT_EQ(d.RZ.Items[size_t(d.RZ.ItemIndex)], "Zweigleistungen");
    EXPECT_EQ(d.RV.Items[size_t(d.RV.ItemIndex)], "Newton-Raphson");
    EXPECT_EQ(d.Eeps.Text, "0.000050");
    EXPECT_EQ(d.Egsmax.Text, "0");
    // A cancel keeps everything.
    TOptDlgPow::Benutzer = [](TOptDlgPow& dlg) { dlg.Edimax.Text = "99"; };
    TOptDlgPow abbrechen;
    EXPECT_EQ(abbrechen.ShowModal(), 2);
    EXPECT_EQ(PowerOptionen.MaxIterDirekt, 50);
}

TEST_F(OptDlgPow, SettingPowersToZeroWithNeitherBoxChangesNothing)
{
    TOptDlgPow d;
    d.FormShow();
    d.BTKPLastenClick();
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].text, "Verarbeitet wurden: 0 S\xE4tze");
    // Reading powers from a file: a cancelled dialog reads nothing.
    d.Button1Click();
    EXPECT_EQ(forms::ShownBoxes().size(), 1u);
}

TEST_F(OptDlgPow, TheShortCircuitOptionsFollowTheirRules)
{
    TOptDlgSho::Benutzer = [](TOptDlgSho& d) {
        EXPECT_EQ(d.RK.ItemIndex, 3);
        EXPECT_EQ(d.RA.ItemIndex, 0);
        EXPECT_EQ(d.RZU.ItemIndex, 0);
        d.RK.ItemIndex = 0;
        d.RA.ItemIndex = 1;
        d.RGToleranzNS.ItemIndex = 1;
        d.RZU.ItemIndex = 3;
        d.RSS.ItemIndex = 1;
        d.Etk.Text = "0.2";
        d.RG_B01.ItemIndex = 1;
        d.ModalResult = 1;
    };
    TOptDlgSho dialog;
    EXPECT_EQ(dialog.ShowModal(), 1);
    EXPECT_EQ(FehlerShort, 0);
    EXPECT_EQ(ZielShort, 0);
    EXPECT_TRUE(Spannungstoleranz_gross);
    EXPECT_EQ(ShortOptionen.AusgabeZweigstroemeUnsym, 4);
    EXPECT_EQ(ShortOptionen.AusgabeSpannungenSym, 2);
    EXPECT_EQ(ShortOptionen.AusgabeZweigstroemeSym, 1);
    EXPECT_DOUBLE_EQ(ShortOptionen.KurzschlussdauerTk, 0.2);
    EXPECT_EQ(ShortOptionen.AusgabeBericht01, 1);
}

TEST_F(OptDlgPow, TheCalculationMenusOpenTheDialogs)
{
    zlxtest::ScratchDir dir;
    TMainForm form({dir.path(), dir.path(), {}, dir.path()});
    int pow = 0, sho = 0;
    TOptDlgPow::Benutzer = [&](TOptDlgPow&) { ++pow; };
    TOptDlgSho::Benutzer = [&](TOptDlgSho&) { ++sho; };
    BefehlAusfuehren(form, "&Power|&Vorgaben...");
    BefehlAusfuehren(form, "&Short|&Vorgaben...");
    EXPECT_EQ(pow, 1);
    EXPECT_EQ(sho, 1);
    EXPECT_TRUE(forms::ShownBoxes().empty());
}

} // namespace
