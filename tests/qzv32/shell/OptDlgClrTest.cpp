// The colour dialog: its buttons' limits, a chosen colour only after OK,
// a system colour as black, the fields that exist (no seventh special line
// colour), the marking colour that the plan's drawing keeps until the next
// start, and the main window's command that repaints the plans.
#include "qzv32/shell/OptDlgClr.h"

#include "qzv32/shell/OKHelpBottomDlg.h"

#include "platform/forms/FarbDialog.h"
#include "platform/forms/MessageBox.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Hauptfenster.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

class OptDlgClr : public ::testing::Test {
protected:
    void SetUp() override { Zuruecksetzen(); }
    void TearDown() override
    {
        Zuruecksetzen();
        TOptDlgClr::Benutzer = nullptr;
    }
    static void Zuruecksetzen()
    {
        GlobalDaten = {};
        Optionen = {};
        PowerOptionen = {};
        Planeinstellungen = {};
        forms::ResetBoxes();
        forms::ResetColorDialogs();
        StandardFarbenSetzen();
    }
};

TEST_F(OptDlgClr, TheButtonsShowTheirLimits)
{
    Optionen.SpannungsebeneKV[3] = 20;
    PowerOptionen.ErgebnisGrenzeI[7] = 1.25L;
    TOptDlgClr d;
    EXPECT_EQ(d.Knopf[2].Caption, "16 - 35 kV");
    EXPECT_EQ(d.Knopf[20].Caption, "Markierung");
    EXPECT_EQ(d.Knopf[27].Caption, "6");
    d.FormShow();
    const std::pair<int, const char*> faelle[] = {
        {1, "<=  1.00"}, {3, "<= 20.00"}, {6, "<= 220.00"}, {7, "<=  0.85"}, {13, "<=  1.15"},
        {14, "<=  0.40"}, {20, "<=  1.25"}, {21, "Markierung"}, {22, "Raster"}, {23, "1"}};
    for (const auto& [n, caption] : faelle)
        EXPECT_EQ(d.Knopf[size_t(n - 1)].Caption, caption) << n;
}

TEST_F(OptDlgClr, ChosenColoursCountAfterOkOnly)
{
    const int32_t sonder7 = Optionen.SonderFarbeLeitungen[7];
    const int32_t markierungAlt = Optionen.SpannungsebenenFarbe[8];
    const int32_t zeichenMarkierung = Planeinstellungen.Zeichenfarben[8];
    TOptDlgClr::Benutzer = [](TOptDlgClr& d) {
        forms::QueueColorDialogAnswer(0x00FF00);
        d.Button1Click(23); // special line colour 1
        EXPECT_EQ(forms::LastColorDialogStart(), Optionen.SonderFarbeLeitungen[1]);
        d.Button1Click(2); // cancelled: unchanged
        forms::QueueColorDialogAnswer(-16777201);
        d.Button1Click(8); // a system colour: black
        forms::QueueColorDialogAnswer(0x112233);
        d.Button1Click(21); // the marking colour
        forms::QueueColorDialogAnswer(0x445566);
        d.Button1Click(29); // no such field: no dialog
        d.ModalResult = 2;
    };
    {
        TOptDlgClr d;
        EXPECT_EQ(d.ShowModal(), 2);
        EXPECT_NE(Optionen.SonderFarbeLeitungen[1], 0x00FF00) << "a cancel keeps every colour";
    }
    forms::ResetColorDialogs();
    const int32_t ebene2 = Optionen.SpannungsebenenFarbe[2];
    auto benutzer = TOptDlgClr::Benutzer;
    TOptDlgClr::Benutzer = [&](TOptDlgClr& d) {
        benutzer(d);
        d.ModalResult = 1;
    };
    TOptDlgClr d;
    EXPECT_EQ(d.ShowModal(), 1);
    EXPECT_EQ(Optionen.SonderFarbeLeitungen[1], 0x00FF00);
    EXPECT_EQ(Planeinstellungen.Zeichenfarben[17], 0x00FF00); // drawn at once
    EXPECT_EQ(Optionen.SpannungsebenenFarbe[2], ebene2);
    EXPECT_EQ(Optionen.ErgebnisFarbeSS[2], 0);
    EXPECT_EQ(Optionen.SonderFarbeLeitungen[7], sonder7);
    EXPECT_EQ(Optionen.SpannungsebenenFarbe[8], 0x112233);
    EXPECT_EQ(Optionen.SpannungsebenenFarbe[7], markierungAlt);
    EXPECT_EQ(Planeinstellungen.Zeichenfarben[8], zeichenMarkierung);
}

TEST_F(OptDlgClr, TheMainWindowsCommandRepaintsThePlans)
{
    zlxtest::ScratchDir dir;
    TMainForm form({dir.path(), dir.path(), {}, dir.path()});
    int neu = 0;
    form.PlanNeuZeichnen = [&](TWinPlan&) { ++neu; };
    form.AddWindow();
    neu = 0;
    BefehlAusfuehren(form, "&Vorgaben|&Farben ...");
    EXPECT_EQ(neu, 0); // cancelled
    TOptDlgClr::Benutzer = [](TOptDlgClr& d) { d.ModalResult = 1; };
    BefehlAusfuehren(form, "&Vorgaben|&Farben ...");
    EXPECT_EQ(neu, 1);
    EXPECT_TRUE(forms::ShownBoxes().empty());
}

} // namespace

namespace {

// The plan-output dialog before the plan goes out: a cancel puts nothing
// out; OK takes the target and the three switches. The about box names
// the program and its version.
TEST_F(OptDlgClr, ThePlanOutputDialogAndTheAboutBox)
{
    zlxtest::ScratchDir dir;
    TMainForm form({dir.path(), dir.path(), {}, dir.path()});
    form.AddWindow();
    TOKHelpBottomDlg::Benutzer = [](TOKHelpBottomDlg& d) {
        EXPECT_EQ(d.RGDruckziel.ItemIndex, 0);
        EXPECT_TRUE(d.CBDruckAlles.Checked());
        d.RGDruckziel.ItemIndex = 3;
        d.CBDruckrahmen.SetChecked(true);
        d.CBDruckAlles.SetChecked(false);
        d.CBAnpassen.SetChecked(true);
        d.ModalResult = 2;
    };
    BefehlAusfuehren(form, "&Datei|Netzplan drucken ...");
    EXPECT_EQ(Optionen.Druckziel, 0);
    EXPECT_FALSE(Optionen.DruckMitRahmen);
    auto benutzer = TOKHelpBottomDlg::Benutzer;
    TOKHelpBottomDlg::Benutzer = [&](TOKHelpBottomDlg& d) {
        benutzer(d);
        d.ModalResult = 1;
    };
    TOKHelpBottomDlg dialog;
    EXPECT_EQ(dialog.ShowModal(), 1);
    TOKHelpBottomDlg::Benutzer = nullptr;
    EXPECT_EQ(Optionen.Druckziel, 3);
    EXPECT_TRUE(Optionen.DruckMitRahmen);
    EXPECT_FALSE(Optionen.DruckGanzesNetz);
    EXPECT_TRUE(Optionen.DruckAnpassen);

    BefehlAusfuehren(form, "&Hilfe|&Info...");
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].text, "QZVWIN32  PC-Programm zur Berechnung elektrischer Netze\n"
                                           "Berechnung von Leistungsfluss, Kurzschluss und Distanzschutzstaffelung\n"
                                           "Version 5.0.1.1 (32-Bit) vom: QZVWIN: 25.07.2011");
}

} // namespace
