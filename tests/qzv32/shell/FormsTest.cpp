// The shell's forms: the options dialog's language, the listing's text
// format, the plan window's scale and insert tools, the library listing.
#include "qzv32/shell/FAusgabeAnwahl.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/OptDlgAlg.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/fenster.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/QuickRep.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/PlanScale.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

class Formen : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        forms::ResetBoxes();
        forms::ResetShownTextFiles();
        PlanFensterDaten = {};
    }
    void TearDown() override
    {
        GlobalDaten = {};
        Optionen = {};
        Programmeinstellungen = {};
        Zoomfaktor = 1.0L;
        ZoomTabelleSetzen();
        forms::ResetBoxes();
        forms::ResetShownTextFiles();
    }
};

TEST_F(Formen, TheOptionsDialogSetsTheLanguage)
{
    TOptDlgAlg dlg;
    EXPECT_EQ(dlg.CBQZVinDeutsch.Caption, "QZV32 in Deutsch");
    GlobalDaten.QZVinDeutsch = 1;
    dlg.FormShow();
    EXPECT_TRUE(dlg.CBQZVinDeutsch.Checked());
    dlg.CBQZVinDeutsch.SetChecked(false);
    dlg.OKBtnClick();
    EXPECT_EQ(GlobalDaten.QZVinDeutsch, 0);
    dlg.FormShow();
    EXPECT_FALSE(dlg.CBQZVinDeutsch.Checked());
}

TEST_F(Formen, TheOutputChoiceSetsTheTextFormat)
{
    TFAusgabe form;
    EXPECT_EQ(form.RGCSVkonform.Caption, "Textformat");
    EXPECT_EQ(form.RGCSVkonform.Items.size(), 4u);
    for (int index : {1, 3, 0}) {
        form.RGCSVkonform.ItemIndex = index;
        form.Button1Click();
        EXPECT_EQ(GlobalDaten.CSVkonform, index);
    }
}

TEST_F(Formen, ThePlanWindowLoadsItsZoomBeforeConverting)
{
    TWinPlan a, b;
    a.ZoomSetzen(0.5L);
    EXPECT_EQ(ZoomLaengen[32], 16);
    b.ZoomSetzen(1.0L); // another window changes the shared scale
    EXPECT_EQ(ZoomLaengen[32], 32);
    const TRasterPunkt p = a.MausZuRaster(40, 24); // 40 / 16 = 2.5 -> 2, 24 / 16 = 1.5 -> 2
    EXPECT_EQ(p.Spalte, 2);
    EXPECT_EQ(p.Zeile, 2);
    EXPECT_EQ(ZoomLaengen[32], 16);
    int32_t x = 0, y = 0;
    b.RasterZuMaus({3, 1}, x, y);
    EXPECT_EQ(x, 32);
    EXPECT_EQ(y, 96);
}

TEST_F(Formen, ThePlanWindowsToolsPrepareTheirRecords)
{
    TWinPlan plan;
    plan.KupplungEinfuegen();
    EXPECT_EQ(PlanFensterDaten.Werkzeug, Art::KUP);
    EXPECT_EQ(PlanFensterDaten.Vorlage.Typ(), Art::KUP);
    EXPECT_FLOAT_EQ(PlanFensterDaten.Vorlage.F32(BM::Kup::Roffen), 100000.0f);
    EXPECT_FLOAT_EQ(PlanFensterDaten.Vorlage.F32(BM::Kup::Xzu), 0.00001f);
    EXPECT_EQ(PlanFensterDaten.Vorlage.SKA(), 255);
    plan.NotizEinfuegen();
    EXPECT_EQ(PlanFensterDaten.Vorlage.Typ(), Art::AUS);
    EXPECT_EQ(PlanFensterDaten.Vorlage.Name(), "Notiz");
    EXPECT_FLOAT_EQ(PlanFensterDaten.Vorlage.F32(BM::Kup::Roffen), 0.0f); // nothing of the coupler left
    plan.LegendeEinfuegen();
    EXPECT_EQ(PlanFensterDaten.Vorlage.Name(), "Legende");
}

// The listing is shown as a portrait line report: its preview's PDF,
// read back by pdftotext, holds the title and the listing's lines.
TEST_F(Formen, TheLibraryListingIsWrittenAndShownAsLineReport)
{
    zlxtest::ScratchDir dir;
    GlobalDaten.BibPfad = dir.write("QZVwin.BIB", "TRA,T1,20,0.4,0.63,6.5,4\r\n").string();
    setenv("TMPDIR", dir.path().c_str(), 1);
    forms::ResetShownPreviews();
    TMainForm form({dir.path(), dir.path(), {}});
    const fs::path listing = form.BibliothekAusgebenClick();
    unsetenv("TMPDIR");
    ASSERT_FALSE(listing.empty());
    EXPECT_EQ(listing.filename().string().rfind("QZV", 0), 0u);
    EXPECT_EQ(Optionen.AusgabeArt, 0);
    const std::string text = zlxtest::ScratchDir::read(listing);
    EXPECT_NE(text.find("Transformatoren"), std::string::npos);
    ASSERT_EQ(forms::ShownPreviews().size(), 1u);
    const fs::path pdf = forms::ShownPreviews()[0];
    const fs::path txt = dir / "vorschau.txt";
    const std::string aufruf = "pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'";
    ASSERT_EQ(std::system(aufruf.c_str()), 0) << aufruf;
    const std::string gelesen = zlxtest::ScratchDir::read(txt);
    EXPECT_NE(gelesen.find("PC-Programm Netzberechnung Ausgabe"), std::string::npos) << gelesen;
    EXPECT_NE(gelesen.find("Transformatoren"), std::string::npos) << gelesen;
    EXPECT_NE(gelesen.find("T1"), std::string::npos) << gelesen;
    EXPECT_TRUE(form.FormClose());
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_FALSE(fs::exists(listing));
}

TEST_F(Formen, AListingThatCannotBeWrittenIsReported)
{
    zlxtest::ScratchDir dir;
    const char* alt = std::getenv("TMPDIR");
    const std::string vorher = alt ? alt : "";
    setenv("TMPDIR", (dir.path() / "fehlt").c_str(), 1); // no such folder
    TMainForm form({dir.path(), dir.path(), {}});
    EXPECT_TRUE(form.BibliothekAusgebenClick().empty());
    if (alt)
        setenv("TMPDIR", vorher.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_TRUE(forms::ShownTextFiles().empty());
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].kind, forms::BoxKind::Error);
}

} // namespace
