// The plan window's output: the whole plan's zoom per page, the picture
// reports read back by poppler (page size, report code, the plan's
// labels), the SVG picture files, the structure lists and the view and
// output choices.
#include "qzv32/shell/fenster.h"

#include "platform/forms/Drucker.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/QuickRep.h"
#include "platform/forms/TextEditor.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/calc/ShortOptionen.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/Optionen.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

namespace fs = std::filesystem;

// The output of a command line, empty when it failed.
std::string Ausgabe(const std::string& befehl, const fs::path& datei)
{
    if (std::system((befehl + " > '" + datei.string() + "'").c_str()) != 0)
        return {};
    return zlxtest::ScratchDir::read(datei);
}

class FensterDrucken : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Optionen = {};
        Optionen.Arbeitsverzeichnis = dir.path();
        forms::ResetBoxes();
        forms::ResetSaveDialogs();
        forms::ResetShownPreviews();
        PlanListe.FreeAllBM();
        ASSERT_TRUE(PlanListe.TextNetzLesen(dir.write(
            "netz.txt", "Typ=Info,Kennung=QZV32_TextFileFormat,TextFileVersion=1\r\n"
                        "Typ=KTN,Name=KNOTEN1,KA=KNOTEN1,Zei1=2,Spa1=2,Zei2=2,Spa2=8\r\n"
                        "Typ=KTN,Name=KNOTEN2,KA=KNOTEN2,Zei1=8,Spa1=2,Zei2=8,Spa2=8\r\n"
                        "Typ=LTG,Name=LEITUNG1,KA=KNOTEN1,KB=KNOTEN2,SKA=1,SKB=1,Zei1=3,"
                        "Spa1=5,Zei2=7,Spa2=5,L/km=1\r\n")));
        setenv("TMPDIR", dir.path().c_str(), 1);
        plan.ClientGroesseSetzen(400, 300);
    }
    void TearDown() override
    {
        unsetenv("TMPDIR");
        PlanListe.FreeAllBM();
        GlobalDaten = {};
        Optionen = {};
        forms::ResetBoxes();
        forms::ResetSaveDialogs();
        forms::ResetShownPreviews();
    }
    // The text and the page size of the last preview.
    std::string VorschauText() const
    {
        if (forms::ShownPreviews().empty())
            return {};
        return Ausgabe("pdftotext -raw '" + forms::ShownPreviews().back().string() + "' -",
                       dir / "text.out");
    }
    std::string Seitengroesse() const
    {
        const std::string info =
            Ausgabe("pdfinfo '" + forms::ShownPreviews().back().string() + "'", dir / "info.out");
        const size_t pos = info.find("Page size:");
        return pos == std::string::npos ? info : info.substr(pos, info.find(" pts", pos) - pos);
    }

    // pdftoppm's picture of the last preview's page: the red pixels below
    // the header's fifth of the page (the header's title is red too).
    int RotePunkteUnterDemKopf() const { return RotePunkteUnterDemKopf(forms::ShownPreviews().back()); }
    int RotePunkteUnterDemKopf(const fs::path& pdf) const
    {
        const fs::path stamm = dir / "seite";
        const std::string aufruf = "pdftoppm -r 30 -singlefile '" + pdf.string() + "' '"
                                   + stamm.string() + "'";
        if (std::system(aufruf.c_str()) != 0)
            return -1;
        const std::string ppm = zlxtest::ScratchDir::read(stamm.string() + ".ppm");
        int breite = 0, hoehe = 0, tiefe = 0, kopf = 0;
        if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &breite, &hoehe, &tiefe, &kopf) != 3)
            return -1;
        const auto* p = reinterpret_cast<const unsigned char*>(ppm.data() + kopf + 1);
        int rot = 0;
        for (int y = hoehe / 5; y < hoehe; ++y)
            for (int x = 0; x < breite; ++x) {
                const unsigned char* q = p + 3 * (size_t(y) * breite + x);
                rot += q[0] > 150 && q[1] < 120 && q[2] < 120;
            }
        return rot;
    }

    zlxtest::ScratchDir dir;
    TWinPlan plan;
};

TEST(PlanDruck, TheWholePlansZoomFitsThePage)
{
    EXPECT_NEAR(TWinPlan::DruckZoom(0, 34, 22), 1.0043f, 5e-5f); // rows decide
    EXPECT_NEAR(TWinPlan::DruckZoom(1, 2, 60), 794.0f / 62 / 32, 1e-6f); // columns decide
    EXPECT_NEAR(TWinPlan::DruckZoom(2, 10, 40), 0.96280f, 5e-5f);
    EXPECT_NEAR(TWinPlan::DruckZoom(3, 40, 10), 676.0f / 42 / 32, 1e-6f);
    EXPECT_EQ(TWinPlan::DruckZoom(4, 34, 22), 1.0f);
}

// Each page target gives its report: paper and orientation as pdfinfo
// reads them, the report code and the plan's labels as pdftotext reads them.
TEST_F(FensterDrucken, EachTargetPrintsThePlanOnItsPage)
{
    struct Fall {
        int32_t ziel;
        const char* seite;
        const char* code;
    };
    for (const Fall& f : {Fall{0, "595.276 x 841.89", "Graf_01"},
                          Fall{1, "841.89 x 1190.55", "Graf_A3p"},
                          Fall{2, "841.89 x 595.276", "Graf_02"},
                          Fall{3, "1190.55 x 841.89", "GrafA3q"}}) {
        Optionen.Druckziel = f.ziel;
        Optionen.DruckAnpassen = true; // stretched to the page
        ASSERT_TRUE(plan.NetzplandruckenBClick()) << f.ziel;
        ASSERT_EQ(forms::ShownPreviews().size(), size_t(f.ziel + 1));
        EXPECT_NE(Seitengroesse().find(f.seite), std::string::npos) << Seitengroesse();
        const std::string text = VorschauText();
        EXPECT_NE(text.find(f.code), std::string::npos) << text;
        // The busbars in their voltage colour below the page header.
        EXPECT_GT(RotePunkteUnterDemKopf(), 50) << f.ziel;
    }
    // The window's part only, at its size, with the protocol's diagnostic
    // rectangle.
    Optionen.Druckziel = 0;
    Optionen.DruckAnpassen = false;
    Optionen.DruckGanzesNetz = false;
    EXPECT_TRUE(plan.NetzplandruckenBClick());
    EXPECT_NE(VorschauText().find("Graf_01"), std::string::npos);
    EXPECT_EQ(Optionen.Druckbereich, (std::array<int32_t, 4>{0, 0, 400, 300}));
}

TEST_F(FensterDrucken, AnEmptyPlanOrACancelledHardcopyGivesNoOutput)
{
    PlanListe.FreeAllBM();
    EXPECT_FALSE(plan.NetzplandruckenBClick());
    Optionen.Druckziel = 4;
    EXPECT_FALSE(plan.NetzplandruckenBClick());
    EXPECT_EQ(forms::SaveDialogsShown(), 0);
    Optionen.Druckziel = 5;
    EXPECT_FALSE(plan.NetzplandruckenBClick());
    EXPECT_TRUE(forms::ShownPreviews().empty());
}

// The hardcopy: the print dialog first, then what the window shows on one
// A4 page, read back by poppler.
TEST_F(FensterDrucken, TheHardcopyPrintsTheWindowAfterTheDialog)
{
    forms::ResetPrinter();
    Optionen.Druckziel = 5;
    forms::QueuePrintDialogAnswer(false);
    EXPECT_FALSE(plan.NetzplandruckenBClick());
    EXPECT_TRUE(forms::PrintedFiles().empty());
    forms::QueuePrintDialogAnswer(true);
    ASSERT_TRUE(plan.NetzplandruckenBClick());
    ASSERT_EQ(forms::PrintedFiles().size(), 1u);
    EXPECT_TRUE(forms::ShownPreviews().empty());
    const fs::path pdf = forms::PrintedFiles()[0];
    EXPECT_EQ(pdf.parent_path(), dir.path());
    const std::string info = Ausgabe("pdfinfo '" + pdf.string() + "'", dir / "info.out");
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
    // The lower busbar in its voltage colour, as poppler draws the page.
    EXPECT_GT(RotePunkteUnterDemKopf(pdf), 10);
    forms::ResetPrinter();
}

// The picture files: the print target 4, the whole plan (an existing file
// only after Yes) and the window as "Netzplan.svg".
TEST_F(FensterDrucken, PictureFiles)
{
    Optionen.Druckziel = 4;
    forms::QueueSaveDialogAnswer(dir / "druck.svg");
    EXPECT_TRUE(plan.NetzplandruckenBClick());
    EXPECT_EQ(forms::LastFileDialog().Vorschlag, dir / "NONAME.SVG");
    const std::string svg = zlxtest::ScratchDir::read(dir / "druck.svg");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);

    const fs::path alt = dir.write("plan.svg", "alt");
    forms::QueueSaveDialogAnswer(alt);
    forms::QueueAnswer(forms::Res::No);
    EXPECT_FALSE(plan.NetzplanalsMetafile1Click());
    EXPECT_EQ(zlxtest::ScratchDir::read(alt), "alt");
    forms::QueueSaveDialogAnswer(alt);
    forms::QueueAnswer(forms::Res::Yes);
    EXPECT_TRUE(plan.NetzplanalsMetafile1Click());
    EXPECT_NE(zlxtest::ScratchDir::read(alt).find("<svg"), std::string::npos);

    dir.write("Netzplan.svg", "alt");
    EXPECT_EQ(plan.PlanAlsWmfSpeichern(), dir / "Netzplan.svg");
    EXPECT_NE(zlxtest::ScratchDir::read(dir / "Netzplan.svg").find("width=\"400"), std::string::npos);
}

// The structure list of the lines lists the line and no busbar.
TEST_F(FensterDrucken, TheStructureListShowsTheChosenKinds)
{
    ASSERT_TRUE(plan.Netzstruktur(2));
    EXPECT_EQ(PlanListe.AusgabeArten, 2u);
    const std::string text = VorschauText();
    EXPECT_NE(text.find("Ausgabe der Netzstruktur"), std::string::npos) << text;
    EXPECT_NE(text.find("LEITUNG1"), std::string::npos) << text;
    ASSERT_TRUE(plan.Netzstruktur(1024));
    const std::string knoten = VorschauText();
    EXPECT_EQ(knoten.find("LEITUNG1"), std::string::npos) << knoten;
    EXPECT_NE(knoten.find("KNOTEN2"), std::string::npos) << knoten;
}

TEST_F(FensterDrucken, ViewAndOutputChoicesAreExclusive)
{
    plan.AnsichtText(4);
    EXPECT_EQ(Planeinstellungen.BeschriftungAmKnoten, 4);
    EXPECT_EQ(plan.BeschriftungGewaehlt, 4);
    Planeinstellungen.BeschriftungAmKnoten = 9;
    plan.Ini_Datei_Ansicht();
    EXPECT_EQ(plan.BeschriftungGewaehlt, -1);
    Planeinstellungen.BeschriftungAmKnoten = 1;
    TWinPlan::PowerAusgabe(2);
    EXPECT_TRUE(PowerOptionen.LastflussBilanz);
    EXPECT_FALSE(PowerOptionen.KnotenErgebnisse || PowerOptionen.ZweigErgebnisse);
    TWinPlan::ShortAusgabe(1);
    EXPECT_TRUE(ShortOptionen.ShortAusgabeZweige);
    EXPECT_FALSE(ShortOptionen.ShortAusgabeKnoten || ShortOptionen.ShortAusgabeFehlerstelle
                 || ShortOptionen.ShortAusgabeFehlerWandert);
    TWinPlan::PowerAusgabe(0);
    TWinPlan::ShortAusgabe(2);

    TBetriebsmittel& leitung = *PlanListe.GetBM(2);
    ASSERT_EQ(leitung.Rec.Typ(), Art::LTG);
    leitung.Rec.SetI32(BM::Ltg::Sonderfarbe, 3);
    PlanEingabe.Mausmodus = 3;
    plan.Sonderfarbenentfernen1Click();
    EXPECT_EQ(leitung.Rec.I32(BM::Ltg::Sonderfarbe), 0);
    EXPECT_EQ(PlanEingabe.Mausmodus, 0);
}

} // namespace
