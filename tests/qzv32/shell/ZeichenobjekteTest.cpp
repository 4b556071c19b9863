// What the start makes for the plan windows and the close frees: cursors,
// shared pens and brushes in the marking colour, the label and editor
// fonts, the four plan lists; and the fresh start of a network.
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/Zeichenobjekte.h"

#include "platform/forms/Cursors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MessageBox.h"
#include "platform/os/Dirs.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/PlanFensterDaten.h"
#include "qzv32/model/PlanScale.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

namespace fs = std::filesystem;

class Startobjekte : public ::testing::Test {
protected:
    void SetUp() override { Zuruecksetzen(); }
    void TearDown() override
    {
        Zuruecksetzen();
        ZeichenobjekteFreigeben();
        EditorSchrift.reset();
        forms::ScreenCursors.Freigeben();
        forms::ResetShownTextFiles();
    }
    static void Zuruecksetzen()
    {
        GlobalDaten = {};
        Optionen = {};
        Planeinstellungen = {};
        Programmeinstellungen = {};
        forms::ResetBoxes();
    }
    std::unique_ptr<TMainForm> Starten(std::string_view ini, std::vector<std::string> args = {})
    {
        dir.write("appdata/QZVWin32.INI", ini);
        auto form = std::make_unique<TMainForm>(
            StartUmgebung{dir / "main" / "qzv32", dir / "appdata", std::move(args)});
        EXPECT_TRUE(form->IniProgramm());
        return form;
    }
    std::string Protokoll() const { return zlxtest::ScratchDir::read(GlobalDaten.ProtokollDatei); }
    zlxtest::ScratchDir dir;
};

std::unique_ptr<TBetriebsmittel> Sammelschiene()
{
    BMRecord rec;
    rec.SetTyp(Art::KTN);
    return std::make_unique<TBetriebsmittel>(rec);
}

TEST_F(Startobjekte, TheStartRegistersTheFourCursorsAndMakesTheDrawingObjectsInTheMarkingColour)
{
    auto form = Starten("[ZeichenFarben]\r\nMarkierungen=65280\r\n");
    EXPECT_EQ(forms::ScreenCursors.Anzahl(), 4);
    EXPECT_EQ(forms::ScreenCursors.Form(1), "help");
    EXPECT_EQ(forms::ScreenCursors.Form(2), "zoom-in");
    EXPECT_EQ(forms::ScreenCursors.Form(3), "zoom-out");
    EXPECT_EQ(forms::ScreenCursors.Form(4), "crosshair");
    EXPECT_EQ(forms::ScreenCursors.Form(5), "");
    ASSERT_TRUE(PinselLeer && PinselWeiss && PinselMarkierung);
    ASSERT_TRUE(StiftMarkierung && StiftWeiss && StiftSchwarz);
    EXPECT_EQ(*PinselLeer, (forms::Brush{forms::kWhite, true}));
    EXPECT_EQ(*PinselWeiss, (forms::Brush{forms::kWhite, false}));
    EXPECT_EQ(*PinselMarkierung, (forms::Brush{0x00FF00, false}));
    EXPECT_EQ(*StiftMarkierung, (forms::Pen{0x00FF00, forms::PenStyle::Solid, 0}));
    EXPECT_EQ(*StiftWeiss, (forms::Pen{forms::kWhite, forms::PenStyle::Solid, 0}));
    EXPECT_EQ(*StiftSchwarz, (forms::Pen{forms::kBlack, forms::PenStyle::Solid, 0}));
    // The plan's element marking draws with the same pen and brush.
    EXPECT_EQ(Zeichenmittel.AuswahlPinsel, *PinselMarkierung);
    EXPECT_EQ(Zeichenmittel.AuswahlStift, *StiftMarkierung);
}

TEST_F(Startobjekte, ANegativeMarkingColourGivesRedDrawingObjects)
{
    auto form = Starten("[ZeichenFarben]\r\nMarkierungen=-1\r\n");
    ASSERT_TRUE(PinselMarkierung && StiftMarkierung);
    EXPECT_EQ(PinselMarkierung->color, 0x0000FFu);
    EXPECT_EQ(StiftMarkierung->color, 0x0000FFu);
}

TEST_F(Startobjekte, TheFontsComeFromTheSettingsFileInAnInteractiveStartOnly)
{
    const std::string lang(40, 'F');
    auto form = Starten("[Beschriftung]\r\nZeichenh\xF6he=-20\r\nZeichensatz=" + lang
                        + "\r\n[Optionen f\xFCr internen Editor]\r\nZeichensatz=Arial\r\n"
                          "Farbe=255\r\nZeichenh\xF6he=-13\r\n");
    EXPECT_EQ(BeschriftungLogFont.lfHeight, -20);
    EXPECT_EQ(BeschriftungLogFont.lfFaceName, std::string(31, 'F'));
    EXPECT_EQ(BeschriftungLogFont.lfWeight, 400);
    EXPECT_EQ(BeschriftungLogFont.lfOutPrecision, 3);
    EXPECT_EQ(BeschriftungLogFont.lfClipPrecision, 2);
    EXPECT_EQ(BeschriftungLogFont.lfQuality, 2);
    EXPECT_EQ(BeschriftungLogFont.lfPitchAndFamily, 2);
    ASSERT_TRUE(EditorSchrift);
    EXPECT_EQ(*EditorSchrift, (forms::Font{"Arial", -13, 0x0000FF}));

    // Without a settings file the file's defaults hold.
    fs::remove(dir / "appdata" / "QZVWin32.INI");
    Zuruecksetzen();
    TMainForm ohne({dir / "main" / "qzv32", dir / "appdata", {}});
    ASSERT_TRUE(ohne.IniProgramm());
    EXPECT_EQ(BeschriftungLogFont.lfHeight, -17);
    EXPECT_EQ(BeschriftungLogFont.lfFaceName, "Courier New");
    EXPECT_EQ(*EditorSchrift, (forms::Font{"Courier New", -17, 0}));

    // A batch run makes no fonts but the drawing objects and cursors.
    EditorSchrift.reset();
    ZeichenobjekteFreigeben();
    Zuruecksetzen();
    const fs::path csv = dir.write("x/QZVData.csv", "REM FLDNAM;NET\r\n");
    TMainForm batch({dir / "main" / "qzv32", dir / "appdata", {"ZLXCSV_01", csv.string()}});
    ASSERT_TRUE(batch.IniProgramm());
    EXPECT_FALSE(EditorSchrift);
    EXPECT_TRUE(PinselMarkierung);
    EXPECT_EQ(forms::ScreenCursors.Anzahl(), 4);
}

TEST_F(Startobjekte, TheCloseFreesObjectsAndListsAndDeletesOnlyItsOwnTemporaryFiles)
{
    const fs::path tmp = dir.path() / "tmp";
    fs::create_directories(tmp);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    const fs::path fremd = dir.write("tmp/qzv1.tmp", "another program's file");
    dir.write("main/qzv32/QZVwin.BIB", "TRA,T1,20,0.4,0.63,6.5,4\r\n");
    auto form = Starten("");
    const fs::path eigen = form->BibliothekAusgebenClick();
    ::unsetenv("TMPDIR");
    ASSERT_FALSE(eigen.empty());
    ASSERT_TRUE(fs::exists(eigen));

    TBetriebsmittel* ss = PlanListe.GetBM(PlanListe.AddBM(Sammelschiene()));
    MarkierListe.AddRef(ss);
    RueckgaengigListe.AddRef(ss);
    KopierListe.AddBM(Sammelschiene());

    ASSERT_TRUE(form->FormClose());
    EXPECT_FALSE(fs::exists(eigen));
    EXPECT_TRUE(fs::exists(fremd));
    EXPECT_FALSE(PinselLeer || PinselWeiss || PinselMarkierung);
    EXPECT_FALSE(StiftMarkierung || StiftWeiss || StiftSchwarz);
    EXPECT_EQ(forms::ScreenCursors.Anzahl(), 0);
    EXPECT_EQ(PlanListe.Count() + MarkierListe.Count() + RueckgaengigListe.Count()
                  + KopierListe.Count(),
              0);
    const std::string text = Protokoll();
    const size_t stifte = text.find("Info Pen&Brush freigegeben");
    const size_t listen = text.find("Info Listen freigegeben");
    const size_t geloescht = text.find("Info Gel\xF6scht " + eigen.string());
    const size_t tmpDateien = text.find("Info QZV*.Tmp gel\xF6scht");
    const size_t fenster = text.find("Info Fenster freigegeben");
    ASSERT_NE(fenster, std::string::npos) << text;
    EXPECT_LT(stifte, listen);
    EXPECT_LT(listen, geloescht);
    EXPECT_LT(geloescht, tmpDateien);
    EXPECT_LT(tmpDateien, fenster);
    EXPECT_EQ(text.find(fremd.string()), std::string::npos);
}

TEST_F(Startobjekte, ANewNetworkStartsFromAFreshPlanState)
{
    auto form = Starten("[Spezial]\r\nSymbolgr\xF6\xDF" "e Hauptfenster/Arbeitsansicht*10=15\r\n");
    TBetriebsmittel* ss = PlanListe.GetBM(PlanListe.AddBM(Sammelschiene()));
    MarkierListe.AddRef(ss);
    KopierListe.AddBM(Sammelschiene());
    PlanFensterDaten.Werkzeug = 10;
    PlanFensterDaten.Ziehrechteck = {3, 4, 5, 6};
    PlanFensterDaten.MaxZeile = 40;
    PlanFensterDaten.MaxSpalte = 50;
    PlanFensterDaten.LetztesRechteck = {7, 8, 9, 10};
    Planausgabe.Modus = 2;
    Optionen.NetzGeaendert = true;
    Optionen.AnzahlAnsichten = 3;
    Zoomfaktor = 0.5L;

    form->NetzInitialisieren();
    EXPECT_EQ(PlanFensterDaten.Werkzeug, -1);
    EXPECT_EQ(PlanFensterDaten.Ziehrechteck.Zei1 + PlanFensterDaten.Ziehrechteck.Spa2, 0);
    EXPECT_EQ(PlanFensterDaten.MaxZeile, 2);
    EXPECT_EQ(PlanFensterDaten.MaxSpalte, 2);
    // Only the row start and the column end of the last element are cleared.
    EXPECT_EQ(PlanFensterDaten.LetztesRechteck.Zei1, 0);
    EXPECT_EQ(PlanFensterDaten.LetztesRechteck.Spa1, 8);
    EXPECT_EQ(PlanFensterDaten.LetztesRechteck.Zei2, 9);
    EXPECT_EQ(PlanFensterDaten.LetztesRechteck.Spa2, 0);
    EXPECT_EQ(Planausgabe.Modus, 0);
    EXPECT_FALSE(Optionen.NetzGeaendert);
    EXPECT_EQ(Optionen.AnzahlAnsichten, 0);
    EXPECT_EQ(Zoomfaktor, 1.5L);
    EXPECT_EQ(ZoomLaengen[32], 48);
    EXPECT_EQ(PlanListe.Count(), 0);
    EXPECT_EQ(MarkierListe.Count(), 0);
    // The clipboard survives a new network.
    EXPECT_EQ(KopierListe.Count(), 1);
    KopierListe.FreeAllBM();
}

TEST(ReferencingPlanList, LetsGoOfItsElementsWithoutFreeingThem)
{
    TListPlan besitzer;
    TListPlan verweise(false);
    TBetriebsmittel* ss = besitzer.GetBM(besitzer.AddBM(Sammelschiene()));
    verweise.AddRef(ss);
    verweise.AddRef(ss);
    EXPECT_EQ(verweise.DeleteBM(0), nullptr);
    EXPECT_EQ(verweise.RemoveBM(ss), nullptr);
    verweise.AddRef(ss);
    verweise.FreeAllBM();
    EXPECT_EQ(verweise.Count(), 0);
    ASSERT_EQ(besitzer.Count(), 1);
    EXPECT_EQ(besitzer.GetBM(0)->Rec.Typ(), Art::KTN);
    EXPECT_THROW(besitzer.AddRef(ss), std::logic_error);
}

} // namespace

namespace {

TEST_F(Startobjekte, TheProtocolNamesTheFoldersTheArgumentsAndTheMode)
{
    struct Fall {
        std::vector<std::string> args;
        std::vector<std::string> zeilen;
    };
    const fs::path csv = dir.write("x/QZVData.csv", "REM FLDNAM;NET\r\n");
    const std::vector<Fall> faelle{
        {{}, {"QZVWIN im Normalbetrieb gestartet", "QZVWIN Betriebsart NoBatch"}},
        {{"ZLXCSV_01", csv.string()},
         {"Kommandozeilen Parameter 1:ZLXCSV_01", "Kommandozeilen Parameter 2:" + csv.string(),
          "QZVWIN im Batchbetrieb gestartet ZLXCSV_01", "QZVWIN Betriebsart ZLXCSV_01"}},
        {{"zlxcsv_01", csv.string()},
         {"Kommandozeilen Parameter 1:zlxcsv_01", "QZVWIN Betriebsart NoBatch"}},
        {{"/fehlt.ini"}, {"Kommandozeilen Parameter 1:/fehlt.ini", "QZVWIN Betriebsart NoBatch"}},
    };
    for (const Fall& f : faelle) {
        Zuruecksetzen();
        auto form = Starten("", f.args);
        const std::string text = Protokoll();
        for (const std::string& zeile : f.zeilen)
            EXPECT_NE(text.find("Info " + zeile + "\r\n"), std::string::npos) << zeile << "\n" << text;
        EXPECT_NE(text.find("Info QZV32.exe-Pfad: " + (dir / "main" / "qzv32").string()),
                  std::string::npos);
        EXPECT_NE(text.find("Info QZVWIN: 25.07.2011  Version: 2010-001"), std::string::npos);
        EXPECT_LT(text.find("Info Protokoll: " + GlobalDaten.ProtokollDatei),
                  text.find("QZVWIN Betriebsart"));
    }
}

} // namespace
