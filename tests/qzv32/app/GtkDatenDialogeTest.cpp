// The plan's element dialogs on GTK under a virtual X server, as a user
// works them: a busbar and a line placed with two presses each show their
// data dialog as a modal window; OK keeps the element, Cancel removes it
// and leaves the network unchanged. On the IEEE 14-bus network a line's
// length typed into its data dialog ("Daten des BM editieren") changes the
// load flow's result at the line's far node. A screenshot of the line dialog is kept.
#include "qzv32/app/ShellFensterGtk.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "platform/os/CodePage.h"
#include "platform/os/IniFile.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/PlanFensterDaten.h"
#include "qzv32/shell/Hauptfenster.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/fenster.h"
#include "tests/qzv32/app/FormularFoto.h"
#include "tests/qzv32/Ieee14Dateien.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Presses the left button on a grid point of the active plan.
void Druck(TMainForm& form, int32_t zeile, int32_t spalte)
{
    int32_t x = 0, y = 0;
    form.PlanFenster->RasterZuMaus({zeile, spalte}, x, y);
    form.PlanFenster->FormMouseDown(TMausTaste::Links, Umschalt::Links, x, y);
}

// The result row of a node or element in a load-flow result text.
std::string Zeile(const std::string& text, const std::string& name)
{
    std::istringstream zeilen(text);
    for (std::string z; std::getline(zeilen, z);)
        if (z.find(" " + name + " ") != std::string::npos)
            return z;
    return {};
}

// The text of the first text view in the window's widget tree, with its
// selection as [start, end) in characters.
bool TextAnsicht(GtkWidget* w, std::string& text, int& start, int& ende)
{
    if (GTK_IS_TEXT_VIEW(w)) {
        GtkTextBuffer* puffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(w));
        GtkTextIter a, e;
        gtk_text_buffer_get_bounds(puffer, &a, &e);
        gchar* t = gtk_text_buffer_get_text(puffer, &a, &e, FALSE);
        text = t;
        g_free(t);
        gtk_text_buffer_get_selection_bounds(puffer, &a, &e);
        start = gtk_text_iter_get_offset(&a);
        ende = gtk_text_iter_get_offset(&e);
        return true;
    }
    if (!GTK_IS_CONTAINER(w))
        return false;
    GList* kinder = gtk_container_get_children(GTK_CONTAINER(w));
    bool gefunden = false;
    for (GList* k = kinder; k && !gefunden; k = k->next)
        gefunden = TextAnsicht(GTK_WIDGET(k->data), text, start, ende);
    g_list_free(kinder);
    return gefunden;
}

bool TextDesHauptfensters(std::string& text, int& start, int& ende)
{
    GList* fenster = gtk_window_list_toplevels();
    bool gefunden = false;
    for (GList* f = fenster; f && !gefunden; f = f->next)
        if (gtk_widget_get_mapped(GTK_WIDGET(f->data)) && !GTK_IS_DIALOG(f->data))
            gefunden = TextAnsicht(GTK_WIDGET(f->data), text, start, ende);
    g_list_free(fenster);
    return gefunden;
}

class GtkDatenDialoge : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(forms::gtk::Starten()) << "no display";
        forms::ResetBoxes();
        GlobalDaten = {};
        Optionen.InternerEditor = false;
        IniFileLesen(os::IniFile{}, dir.path());
        Optionen.AusgabeArt = 0;
        Optionen.Arbeitsverzeichnis = dir.path();
        setenv("TMPDIR", dir.path().c_str(), 1);
        ASSERT_TRUE(zlxtest::Ieee14Schreiben(dir.path()));
        GlobalDaten.BibPfad = (dir / "QZVwin.BIB").string();
        mHaupt = std::make_unique<forms::gtk::THauptfenster>(kProgrammTitel, kHauptBreite, kHauptHoehe,
                                                             HauptMenues(), HauptWerkzeuge());
        mAbgleich = std::make_unique<TFensterAbgleich>(*mHaupt, form);
        mFenster = std::make_unique<TShellFenster>(form, [this] { (*mAbgleich)(); });
        mHaupt->Befehl = [this](const std::string& b) {
            BefehlAusfuehren(form, b);
            (*mAbgleich)();
            mFenster->Abgleichen();
        };
    }
    void TearDown() override
    {
        if (mHaupt)
            mHaupt->Schliessen();
        mFenster.reset();
        mAbgleich.reset();
        mHaupt.reset();
        unsetenv("TMPDIR");
        PlanListe.FreeAllBM();
        forms::ResetBoxes();
        GlobalDaten = {};
    }

    zlxtest::ScratchDir dir;
    TMainForm form{{dir.path(), dir.path(), {}, dir.path()}};
    // Made once the display is open.
    std::unique_ptr<forms::gtk::THauptfenster> mHaupt;
    std::unique_ptr<TFensterAbgleich> mAbgleich;
    std::unique_ptr<TShellFenster> mFenster;
};

TEST_F(GtkDatenDialoge, OkKeepsAPlacedElementAndCancelRemovesIt)
{
    auto& haupt = *mHaupt;
    auto& fenster = *mFenster;
    PlanListe.FreeAllBM();
    form.AddWindow();
    (*mAbgleich)();
    haupt.Anzeigen();
    Optionen.NetzGeaendert = false;
    std::vector<std::string> titel;
    auto antworten = [&](const char* knopf) {
        fenster.ModalGezeigt = [&titel, knopf](forms::gtk::TFormular& f) {
            titel.emplace_back(knopf);
            EXPECT_TRUE(f.Druecken(knopf)) << knopf;
        };
    };
    // A busbar cancelled in its dialog: nothing placed, nothing to save.
    antworten("Abbrechen");
    haupt.Befehl("SS waagerecht");
    Druck(form, 2, 2);
    Druck(form, 2, 6);
    EXPECT_EQ(PlanListe.Count(), 0);
    EXPECT_FALSE(Optionen.NetzGeaendert);
    // Two busbars and a line between them, each confirmed.
    antworten("OK");
    for (const int32_t zeile : {2, 6}) {
        haupt.Befehl("SS waagerecht");
        Druck(form, zeile, 2);
        Druck(form, zeile, 6);
    }
    haupt.Befehl("Leitung");
    Druck(form, 2, 4);
    Druck(form, 6, 4);
    ASSERT_EQ(PlanListe.Count(), 3);
    EXPECT_EQ(PlanListe.GetBM(2)->Rec.Typ(), Art::LTG);
    EXPECT_TRUE(Optionen.NetzGeaendert);
    // A second line cancelled: the plan keeps its three elements.
    antworten("Abbrechen");
    haupt.Befehl("Leitung");
    Druck(form, 2, 5);
    Druck(form, 6, 5);
    EXPECT_EQ(PlanListe.Count(), 3);
    EXPECT_EQ(titel.size(), 5u); // every placing showed its dialog
}

// The data dialog's "Bibliothek" opens the library dialog of the kind over
// it; its Cancel returns to the data dialog, whose OK places the line.
TEST_F(GtkDatenDialoge, TheLibraryDialogOpensOverTheDataDialog)
{
    auto& haupt = *mHaupt;
    PlanListe.FreeAllBM();
    form.AddWindow();
    (*mAbgleich)();
    std::vector<std::string> reihe;
    mFenster->ModalGezeigt = [&reihe](forms::gtk::TFormular& f) {
        reihe.push_back(std::to_string(reihe.size()));
        if (reihe.size() == 1) {
            EXPECT_TRUE(f.Druecken("Bibliothek")); // the library dialog runs inside
            EXPECT_EQ(reihe.size(), 2u);
            EXPECT_TRUE(f.Druecken("OK"));
        } else {
            EXPECT_TRUE(f.Druecken("Abbrechen"));
        }
    };
    haupt.Befehl("Leitung");
    Druck(form, 2, 4);
    Druck(form, 6, 4);
    EXPECT_EQ(reihe.size(), 2u);
    EXPECT_EQ(PlanListe.Count(), 1);
}

TEST_F(GtkDatenDialoge, ALineLengthTypedInItsDialogChangesTheLoadFlow)
{
    auto& haupt = *mHaupt;
    auto& fenster = *mFenster;
    forms::QueueOpenDialogAnswer(dir / "QZVData.csv");
    for (int i = 0; i < 100; ++i)
        forms::QueueAnswer(forms::Res::OK); // the types the library lacks
    haupt.Befehl("&Datei|ZOLVEX importieren");
    ASSERT_GT(PlanListe.Count(), 0);
    haupt.Befehl("&Power|&Berechne");
    ASSERT_FALSE(form.Editoren().empty());
    const std::string vorher = Zeile(form.Editoren().back()->TextWin.Text, "K2");
    ASSERT_FALSE(vorher.empty()) << form.Editoren().back()->TextWin.Text.substr(0, 3000);

    TBetriebsmittel* l1 = nullptr;
    for (int32_t i = 0; i < PlanListe.Count(); ++i)
        if (PlanListe.GetBM(i)->Rec.Name() == "L1")
            l1 = PlanListe.GetBM(i);
    ASSERT_NE(l1, nullptr);
    const BMRecord& r = l1->Rec;
    PlanFensterDaten.LetzteMarkierung = {r.Zei1(), r.Spa1(), r.Zei2(), r.Spa2()};
    ASSERT_GT(l1->TypDaten.Wert("X1"), 0) << l1->TypDaten.Name;
    bool foto = false;
    fenster.ModalGezeigt = [&](forms::gtk::TFormular& f) {
        f.SeiteWaehlen(1);
        EXPECT_TRUE(f.Tippen(3, "3")); // Elltg, the first edit after the shared ones
        foto = zlxtest::FormularFoto(f, haupt, "qzv32-line-dialog.png");
        EXPECT_TRUE(f.Druecken("OK"));
    };
    haupt.Befehl("&Bearbeiten|&Daten des BM editieren");
    EXPECT_TRUE(foto);
    EXPECT_FLOAT_EQ(l1->Rec.F32(BM::Ltg::L), 3.0f);
    EXPECT_EQ(l1->Rec.U8(BM::Ltg::Anzahl), 1);
    EXPECT_GT(l1->TypDaten.Wert("X1"), 0) << l1->Rec.Bib() << "|" << l1->TypDaten.Name; // the imported type data stay
    const size_t editoren = form.Editoren().size();
    haupt.Befehl("&Power|&Berechne");
    ASSERT_EQ(form.Editoren().size(), editoren + 1) << [] {
        std::string alle;
        for (const auto& box : forms::ShownBoxes())
            alle += box.text + "\n";
        return alle;
    }();
    const std::string nachher = Zeile(form.Editoren().back()->TextWin.Text, "K2");
    ASSERT_FALSE(nachher.empty());
    EXPECT_NE(nachher, vorher);
}

// The result page's editor: "Suchen..." selects the node K14 in the page
// shown, "Ersetzen..." replaces it, and the page shows the replaced text.
TEST_F(GtkDatenDialoge, FindAndReplaceInTheResultPage)
{
    auto& haupt = *mHaupt;
    forms::QueueOpenDialogAnswer(dir / "QZVData.csv");
    for (int i = 0; i < 100; ++i)
        forms::QueueAnswer(forms::Res::OK);
    haupt.Befehl("&Datei|ZOLVEX importieren");
    haupt.Befehl("&Power|&Berechne");
    ASSERT_EQ(form.Editoren().size(), 1u);
    haupt.Anzeigen();
    const std::string& text = form.Editoren()[0]->TextWin.Text;
    const size_t k14 = text.find("K14");
    ASSERT_NE(k14, std::string::npos);
    mFenster->ModalGezeigt = [](forms::gtk::TFormular& f) {
        EXPECT_TRUE(f.Tippen(0, "k14"));
        EXPECT_TRUE(f.Druecken("Weitersuchen"));
    };
    haupt.Befehl("&Editor|Su&chen...");
    haupt.Anzeigen();
    std::string gezeigt;
    int start = -1, ende = -1;
    ASSERT_TRUE(TextDesHauptfensters(gezeigt, start, ende));
    EXPECT_EQ(start, int(k14));
    EXPECT_EQ(ende, int(k14 + 3));
    mFenster->ModalGezeigt = [](forms::gtk::TFormular& f) {
        EXPECT_TRUE(f.Tippen(0, "K14"));
        EXPECT_TRUE(f.Tippen(1, "X14"));
        EXPECT_TRUE(f.Druecken("Alle ersetzen"));
        EXPECT_TRUE(f.Druecken("Abbrechen"));
    };
    haupt.Befehl("&Editor|Erset&zen...");
    haupt.Anzeigen();
    ASSERT_TRUE(TextDesHauptfensters(gezeigt, start, ende));
    EXPECT_EQ(gezeigt.find("K14"), std::string::npos);
    EXPECT_EQ(os::Utf8ToCp1252(gezeigt).substr(k14, 3), "X14");
    EXPECT_EQ(form.Editoren()[0]->TextWin.Text.find("K14"), std::string::npos);
    // "Suche wiederholen" takes the find dialog's text: none is left.
    forms::ResetBoxes();
    haupt.Befehl("&Editor|Suche &wiederholen");
    ASSERT_FALSE(forms::ShownBoxes().empty());
    EXPECT_NE(forms::ShownBoxes().back().text.find("Text \"k14\" nicht gefunden !"), std::string::npos);
}

} // namespace
