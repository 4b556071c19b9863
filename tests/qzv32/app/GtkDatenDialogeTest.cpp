// The plan's element dialogs on GTK under a virtual X server, as a user
// works them: a busbar and a line placed with two presses each show their
// data dialog as a modal window; OK keeps the element, Cancel removes it
// and leaves the network unchanged. On the IEEE 14-bus network a line's
// length typed into its data dialog ("Daten des BM editieren") changes the
// load flow's result at the line's far node. A screenshot of the line dialog is kept.
#include "qzv32/app/ShellFensterGtk.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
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
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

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
        const fs::path daten = zlxtest::SourceDir() / "tests" / "data";
        const std::string erzeugen = "/usr/bin/python3 '" + (daten / "make_qzv_library.py").string() + "' '"
                                     + (dir / "QZVwin.BIB").string() + "' && /usr/bin/python3 '"
                                     + (daten / "make_qzv_exchange.py").string() + "' ieee14 '"
                                     + (dir / "QZVData.csv").string() + "'";
        ASSERT_EQ(std::system(erzeugen.c_str()), 0);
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

} // namespace
