// The program's run input: menu lines reach the window in front (the
// grading plan, the grading dialog, the main window), buttons the grading
// dialog, and the file-dialog answers, message-box answers and kept files
// do what the lines say; a line that cannot be done says why.
#include "qzv32/app/Laufeingabe.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/QuickRep.h"
#include "platform/forms/TextEditor.h"
#include "qzv32/app/Distanzschutz.h"
#include "qzv32/model/Header.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/PlanFensterDaten.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class QzvLaufeingabe : public ::testing::Test {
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
        dialoge = LaufeingabeEintragen(eingabe, form, schutz);
    }
    void TearDown() override
    {
        PlanListe.FreeAllBM();
        GlobalDaten = {};
        Optionen = {};
        forms::ResetBoxes();
        forms::ResetSaveDialogs();
    }
    // Plays the lines as the program's input; what it reported.
    std::string Spielen(const std::string& zeilen, int fehler = 0)
    {
        std::istringstream ein(zeilen);
        const auto bericht = dir / "bericht.txt";
        std::FILE* aus = std::fopen(bericht.c_str(), "w");
        EXPECT_NE(aus, nullptr);
        EXPECT_EQ(eingabe.Abspielen(ein, aus), fehler);
        std::fclose(aus);
        return zlxtest::ScratchDir::read(bericht);
    }
    bool Gezeigt(std::string_view text) const
    {
        for (const auto& box : forms::ShownBoxes())
            if (box.text.find(text) != std::string::npos)
                return true;
        return false;
    }
    zlxtest::ScratchDir dir;
    TMainForm form{{dir.path(), dir.path(), {}, dir.path()}};
    TDistanzschutz schutz{form};
    forms::TLaufeingabe eingabe;
    std::unique_ptr<TLaufDialoge> dialoge;
};

TEST_F(QzvLaufeingabe, LinesThatCannotBeDoneSayWhy)
{
    const std::pair<std::string, std::string> faelle[] = {
        {"button Staffelplan", "no dialog is open"},
        {"keep " + (dir / "s.txt").string() + " Einstellblatt", "no grading dialog is open"},
        {"keep " + (dir / "s.txt").string() + " Bild", "expected a path and Staffelplan, Einstellblatt or Netztest"},
        {"menu Datei/Staffelstrang laden", "no window in front has such a menu entry"},
        {"menu Datei", "no window in front has such a menu entry"},
        {"answer maybe", "expected OK, Cancel, Yes or No"},
    };
    for (const auto& [zeile, grund] : faelle)
        EXPECT_EQ(eingabe.Zeile(zeile), grund) << zeile;
    EXPECT_FALSE(std::filesystem::exists(dir / "s.txt"));
}

TEST_F(QzvLaufeingabe, MenusOfTheMainWindowAndAnswers)
{
    ASSERT_TRUE(Optionen.ToolbarSichtbar);
    EXPECT_EQ(eingabe.Zeile("menu vorgaben/TOOLBAR"), "");
    EXPECT_FALSE(Optionen.ToolbarSichtbar);
    EXPECT_EQ(eingabe.Zeile("answer Yes"), "");
    EXPECT_EQ(forms::ShowMessageBox(forms::BoxKind::Confirmation, forms::Btn::Yes | forms::Btn::No, "?", 0),
              forms::Res::Yes);
    // Without a plan window the grading command opens nothing.
    EXPECT_EQ(eingabe.Zeile("menu Schutz/Distanzschutz"), "");
    EXPECT_EQ(schutz.Aktiv(), nullptr);
}

TEST_F(QzvLaufeingabe, TheGradingDialogSavesLoadsCalculatesAndKeepsItsReport)
{
    form.AddWindow();
    ASSERT_EQ(eingabe.Zeile("menu Schutz/Distanzschutz"), "");
    TVantoril_Dialog* d = schutz.Aktiv();
    ASSERT_NE(d, nullptr);
    // A command of the dialog's own menu, its title in UTF-8.
    EXPECT_EQ(eingabe.Zeile("menu Datei/An \xC3\x9C" "bergabedatei anf\xC3\xBC" "gen"), "");
    EXPECT_TRUE(Gezeigt("\xDC" "bergabedatei ex. nicht!"));
    EXPECT_EQ(eingabe.Zeile("keep " + (dir / "plan.pdf").string() + " Staffelplan"), "no grading report was shown");

    // The default strand saved and read back: lines K1-K2-K3-K4.
    const auto strang = dir / "strang.ssg";
    ASSERT_EQ(eingabe.Zeile("save-as " + strang.string()), "");
    ASSERT_EQ(eingabe.Zeile("menu Datei/Staffelstrang speichern"), "");
    ASSERT_TRUE(std::filesystem::exists(strang));
    EXPECT_EQ(zlxtest::ScratchDir::read(strang).substr(0, 10), "Typ=Info0,");
    ASSERT_EQ(eingabe.Zeile("open " + strang.string()), "");
    ASSERT_EQ(eingabe.Zeile("menu Datei/Staffelstrang laden"), "");
    EXPECT_EQ(d->ESSName.Text, strang.string());
    TStaffelplanForm* plan = d->Staffelplan();
    ASSERT_NE(plan, nullptr); // loading draws the plan

    // A one-title menu line goes to the plan in front; a dialog menu line
    // still reaches the dialog behind it.
    const int32_t vorher = plan->PixelProOhm;
    ASSERT_EQ(eingabe.Zeile("menu Z -"), "");
    EXPECT_GT(plan->PixelProOhm, vorher); // fewer ohms per cm
    ASSERT_EQ(eingabe.Zeile("button Staffelplan"), "");
    ASSERT_EQ(d->Staffelplaene.size(), 2u);
    ASSERT_EQ(eingabe.Zeile("menu Ausgeben"), "");
    ASSERT_EQ(eingabe.Zeile("keep " + (dir / "plan.pdf").string() + " Staffelplan"), "");
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "plan.pdf").substr(0, 5), "%PDF-");
    ASSERT_EQ(eingabe.Zeile("keep " + (dir / "blatt.txt").string() + " einstellblatt"), "");
    const std::string blatt = zlxtest::ScratchDir::read(dir / "blatt.txt");
    EXPECT_EQ(blatt.substr(0, 22), "Station\tStrecke\tR.Typ\t");
    EXPECT_EQ(std::count(blatt.begin(), blatt.end(), '\n'), d->SGEinstellblatt.RowCount);
    EXPECT_NE(blatt.find("\n..\t"), std::string::npos); // the separator row

    // "Ende" closes the dialog; the buttons have no dialog then.
    ASSERT_EQ(eingabe.Zeile("button Ende"), "");
    EXPECT_EQ(schutz.Aktiv(), nullptr);
    EXPECT_EQ(eingabe.Zeile("button Staffelplan"), "no dialog is open");
}

// A modal dialog opened by a menu line is worked by the lines after it: an
// edit set and left runs its check, OK takes the values by the dialog's
// rules; lines that do not fit the dialog say why and change nothing.
TEST_F(QzvLaufeingabe, AModalDialogIsWorkedByTheLinesAfterIt)
{
    PowerOptionen = {};
    const std::string bericht = Spielen("menu Power/Vorgaben...\n"
                                        "set RV Newton-Raphson\n"
                                        "set Edimax 3\n"
                                        "set Egsmax 12.6\n"
                                        "set Eeps abc\n"
                                        "set Eeps 0.001\n"
                                        "set Nichts 1\n"
                                        "set RZ Quatsch\n"
                                        "set CLTG80 ja\n"
                                        "set CLTG80 1\n"
                                        "button Gibt es nicht\n"
                                        "menu Datei/Neu\n"
                                        "button OK\n",
                                        5);
    EXPECT_EQ(bericht, "forms input: menu Power/Vorgaben...\n"
                       "forms input: set RV Newton-Raphson\n"
                       "forms input: set Edimax 3\n"
                       "forms input: set Egsmax 12.6\n"
                       "forms input: set Eeps abc\n"
                       "forms input: set Eeps 0.001\n"
                       "forms input: set Nichts 1: the dialog has no control of that name\n"
                       "forms input: set RZ Quatsch: the group has no such item\n"
                       "forms input: set CLTG80 ja: expected 1 or 0\n"
                       "forms input: set CLTG80 1\n"
                       "forms input: button Gibt es nicht: the dialog has no such button\n"
                       "forms input: menu Datei/Neu: a modal dialog is open\n"
                       "forms input: button OK\n");
    EXPECT_EQ(VerfahrenPower, 1);
    EXPECT_EQ(PowerOptionen.MaxIterDirekt, 7);
    // Leaving a whole-number field with a fraction makes it 0.
    EXPECT_EQ(PowerOptionen.MaxIterGaussSeidel, 0);
    EXPECT_TRUE(Gezeigt("Eingegebener Wert ist keine Zahl: -->abc<--"));
    EXPECT_DOUBLE_EQ(PowerOptionen.EpsilonPower, 0.001);
    EXPECT_TRUE(PowerOptionen.Leitungen80Grad);
    PowerOptionen = {};
}

// An element's data dialog is worked by its control names: the length
// typed with a comma reaches the line's record on OK.
TEST_F(QzvLaufeingabe, AnElementsDataDialogIsWorkedByItsControlNames)
{
    BMRecord rec;
    BMRecordVorbelegen(Art::LTG, rec);
    rec.SetName("L1");
    rec.SetKA("K1");
    rec.SetKB("K2");
    PlanListe.AddBM(NeuesBetriebsmittel(rec));
    form.AddWindow();
    const BMRecord& r = PlanListe.GetBM(0)->Rec;
    PlanFensterDaten.LetzteMarkierung = {r.Zei1(), r.Spa1(), r.Zei2(), r.Spa2()};
    EXPECT_EQ(Spielen("menu Bearbeiten/Daten des BM editieren\nset Elltg 2,5\nset NEName L7\nbutton OK\n"),
              "forms input: menu Bearbeiten/Daten des BM editieren\nforms input: set Elltg 2,5\n"
              "forms input: set NEName L7\nforms input: button OK\n");
    EXPECT_FLOAT_EQ(r.F32(BM::Ltg::L), 2.5f);
    EXPECT_EQ(r.Name(), "L7");
}

// "Report Fenster anzeigen" shows the grading report's page in its preview.
TEST_F(QzvLaufeingabe, TheReportWindowShowsTheGradingReportsPage)
{
    setenv("TMPDIR", dir.path().c_str(), 1);
    EXPECT_EQ(Spielen("menu Fenster/Report Fenster anzeigen\n"), "forms input: menu Fenster/Report Fenster anzeigen\n");
    unsetenv("TMPDIR");
    ASSERT_EQ(forms::ShownPreviews().size(), 1u);
    EXPECT_EQ(zlxtest::ScratchDir::read(forms::ShownPreviews()[0]).substr(0, 5), "%PDF-");
    EXPECT_FALSE(Gezeigt("noch nicht vorhanden"));
}

// Cancel and the close box take nothing; the input ending with the dialog
// open cancels it and fails the line that opened it.
TEST_F(QzvLaufeingabe, ADialogLeftOpenOrCancelledTakesNothing)
{
    const float symbol = Planeinstellungen.Symbolgroesse;
    const std::string ende = "menu Vorgaben/Vorgaben QZV ...\nset ASym 2.5\n";
    for (const std::string& schluss : {std::string("button Abbrechen\n"), std::string("close\n"), std::string()})
        Spielen(ende + schluss, schluss.empty() ? 1 : 0);
    EXPECT_EQ(Planeinstellungen.Symbolgroesse, symbol);
    const std::string bericht = Spielen(ende, 1);
    EXPECT_NE(bericht.find("forms input: menu Vorgaben/Vorgaben QZV ...: the input ended with the dialog "
                           "\"Vorgaben QZVWIN\" open; it was cancelled\n"),
              std::string::npos);
    Spielen(ende + "button &OK\n");
    EXPECT_EQ(Planeinstellungen.Symbolgroesse, 2.5f);
}

// The analyser shown by "Netztest" is the window in front: its buttons
// run, its lines are kept, "Ok" hides it.
TEST_F(QzvLaufeingabe, TheAnalyserIsWorkedAndItsLinesKept)
{
    BMRecord rec;
    BMRecordVorbelegen(Art::LTG, rec);
    rec.SetTyp(Art::LTG);
    rec.SetName("L1");
    rec.SetKA("K1");
    rec.SetKB("K1");
    PlanListe.AddBM(NeuesBetriebsmittel(rec));
    form.AddWindow();
    const auto datei = dir / "netztest.txt";
    Spielen("menu Spezial/Netztest\n"
            "button Strukturtest  Serie 1\n"
            "keep " + datei.string() + " Netztest\n"
            "button Ok\n");
    const std::string text = zlxtest::ScratchDir::read(datei);
    EXPECT_EQ(text.substr(0, 12), "Testserie 1\n");
    EXPECT_NE(text.find("Anfangsknoten=Endknoten\n"), std::string::npos);
    EXPECT_FALSE(form.Netztest.Visible);
    EXPECT_TRUE(form.Netztest.RichEdit.empty());
    EXPECT_EQ(eingabe.Zeile("button Ok"), "no dialog is open");
}

// The line-merging form in front of the analyser takes the buttons; its
// close box says that the fictitious line is not stored.
TEST_F(QzvLaufeingabe, TheLineMergingFormIsInFrontOnceOpened)
{
    form.AddWindow();
    PlanFensterDaten = {};
    Spielen("menu Spezial/Netztest\n"
            "menu Bearbeiten/Leitungen zusammenfassen\n"
            "button Erste Leitung\n");
    EXPECT_TRUE(Gezeigt("Ein Element mu\xDF markiert sein"));
    EXPECT_TRUE(form.Netztest.RichEdit.empty());
    EXPECT_EQ(eingabe.Zeile("set Name_ge xy"), "");
    EXPECT_EQ(form.LeitungenZusammen.back()->Name_ge.Text, "xy");
    EXPECT_EQ(eingabe.Zeile("close"), "");
    EXPECT_TRUE(Gezeigt(" fiktive Leitung nicht speichert"));
    EXPECT_FALSE(form.LeitungenZusammen.back()->Visible);
    // Behind it the analyser is in front again.
    EXPECT_EQ(eingabe.Zeile("button Editor L\xC3\xB6schen"), "");
    EXPECT_EQ(eingabe.Zeile("close"), "");
    EXPECT_FALSE(form.Netztest.Visible);
}

// The output choice stays with the main window: an untick of one listing
// is there at the next.
TEST_F(QzvLaufeingabe, TheOutputChoiceKeepsItsTicks)
{
    Spielen("menu Datei/Netzdaten ausgeben ...\nset CBTRA 0\nset RGCSVkonform 1\nbutton Weiter\n");
    EXPECT_FALSE(form.FAusgabe.CBTRA.Checked());
    EXPECT_EQ(Optionen.AusgabeArt, 1);
    Spielen("menu Datei/Netzdaten ausgeben ...\nbutton Weiter\n");
    EXPECT_FALSE(form.FAusgabe.CBTRA.Checked());
    EXPECT_EQ(form.FAusgabe.AusgabeBMArten(), 9599u - 1u);
}

} // namespace
