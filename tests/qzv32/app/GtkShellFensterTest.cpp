// The main window's dialogs and tool windows on GTK under a virtual X
// server: "Netztest" opens the analyser's window, whose buttons run and
// whose "Ok" closes it; each "Leitungen zusammenfassen" opens a form
// window that takes typing; the options dialogs show modally, run the
// checks of their number fields when an edit is left and take their
// values only on OK; the output choice keeps its ticks. A screenshot of
// the analyser is kept.
#include "qzv32/app/ShellFensterGtk.h"

#include "qzv32/app/Distanzschutz.h"
#include "qzv32/app/Laufeingabe.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/Hauptfenster.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"
#include "tests/qzv32/app/FormularFoto.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>


namespace {

TEST(GtkShellFenster, ToolWindowsFollowTheirFormsAndDialogsAreModal)
{
    ASSERT_TRUE(forms::gtk::Starten()) << "no display";
    forms::ResetBoxes();
    zlxtest::ScratchDir dir;
    Optionen.Arbeitsverzeichnis = dir.path();
    TMainForm form({dir.path(), dir.path(), {}, dir.path()});
    forms::gtk::THauptfenster haupt(kProgrammTitel, kHauptBreite, kHauptHoehe, HauptMenues(), HauptWerkzeuge());
    TFensterAbgleich abgleich(haupt, form);
    TShellFenster fenster(form, [&abgleich] { abgleich(); });
    haupt.Befehl = [&](const std::string& b) {
        BefehlAusfuehren(form, b);
        abgleich();
        fenster.Abgleichen();
    };
    BMRecord rec;
    BMRecordVorbelegen(Art::LTG, rec);
    rec.SetTyp(Art::LTG);
    rec.SetName("L1");
    rec.SetKA("K1");
    rec.SetKB("K1");
    PlanListe.AddBM(NeuesBetriebsmittel(rec));
    form.AddWindow();
    abgleich();

    // The analyser: a button's lines show; the screenshot; "Ok" closes it.
    haupt.Befehl("&Spezial|Netztest");
    forms::gtk::TFormular* analysator = fenster.Analysator();
    ASSERT_NE(analysator, nullptr);
    ASSERT_TRUE(analysator->Druecken("Strukturtest  Serie 1"));
    EXPECT_EQ(form.Netztest.RichEdit.front(), "Testserie 1");
    EXPECT_TRUE(zlxtest::FormularFoto(*analysator, haupt, "qzv32-analyser.png"));
    ASSERT_TRUE(analysator->Druecken("Ok"));
    haupt.Anzeigen();
    EXPECT_EQ(fenster.Analysator(), nullptr);
    EXPECT_FALSE(form.Netztest.Visible);

    // Two line-merging forms, each its window; typing reaches its edits.
    haupt.Befehl("&Bearbeiten|Leitungen zusammenfassen");
    haupt.Befehl("&Bearbeiten|Leitungen zusammenfassen");
    ASSERT_EQ(form.LeitungenZusammen.size(), 2u);
    forms::gtk::TFormular* zweite = fenster.Zusammenfassen(*form.LeitungenZusammen[1]);
    ASSERT_NE(zweite, nullptr);
    EXPECT_NE(fenster.Zusammenfassen(*form.LeitungenZusammen[0]), zweite);
    ASSERT_TRUE(zweite->Tippen(0, "abc"));
    EXPECT_EQ(form.LeitungenZusammen[1]->Name_ge.Text, "abc");

    // The load-flow options: leaving a whole-number field with a fraction
    // makes it 0; OK takes the values by the dialog's rules.
    PowerOptionen = {};
    int gezeigt = 0;
    fenster.ModalGezeigt = [&](forms::gtk::TFormular& f) {
        ++gezeigt;
        EXPECT_TRUE(f.Tippen(2, "12.6")); // Egsmax
        EXPECT_TRUE(f.Tippen(4, "3"));    // Edimax
        EXPECT_TRUE(f.Druecken("OK"));
    };
    haupt.Befehl("&Power|&Vorgaben...");
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(PowerOptionen.MaxIterGaussSeidel, 0);
    EXPECT_EQ(PowerOptionen.MaxIterDirekt, 7);

    // Cancel takes nothing.
    const float symbol = Planeinstellungen.Symbolgroesse;
    fenster.ModalGezeigt = [&](forms::gtk::TFormular& f) {
        EXPECT_TRUE(f.Tippen(0, dir.path().string()));
        f.SeiteWaehlen(1);
        EXPECT_TRUE(f.Druecken("Abbrechen"));
    };
    haupt.Befehl("&Vorgaben|&Vorgaben QZV ...");
    EXPECT_EQ(Planeinstellungen.Symbolgroesse, symbol);

    // The output choice: an untick stays for the next listing.
    fenster.ModalGezeigt = [&](forms::gtk::TFormular& f) { EXPECT_TRUE(f.Druecken("Weiter")); };
    form.FAusgabe.CBTRA.SetChecked(false);
    haupt.Befehl("&Datei|Netzdaten ausgeben ...");
    EXPECT_EQ(form.FAusgabe.ModalResult, 1);
    EXPECT_FALSE(form.FAusgabe.CBTRA.Checked());
    EXPECT_FALSE(Programmeinstellungen.ListenArten[0]);

    // While a run input lives it works the dialogs instead of their
    // windows; afterwards the windows show again.
    int fenster_gezeigt = 0;
    fenster.ModalGezeigt = [&](forms::gtk::TFormular& f) {
        ++fenster_gezeigt;
        EXPECT_TRUE(f.Druecken("OK"));
    };
    {
        TDistanzschutz schutz(form);
        forms::TLaufeingabe eingabe;
        const auto lauf = LaufeingabeEintragen(eingabe, form, schutz);
        EXPECT_EQ(eingabe.Zeile("menu Short/Vorgaben..."),
                  "the input ended with the dialog \"Vorgaben SHORT\" open; it was cancelled");
        EXPECT_EQ(fenster_gezeigt, 0);
    }
    haupt.Befehl("&Short|&Vorgaben...");
    EXPECT_EQ(fenster_gezeigt, 1);
    fenster.ModalGezeigt = nullptr;
    PowerOptionen = {};
    PlanListe.FreeAllBM();
    haupt.Schliessen();
}

} // namespace
