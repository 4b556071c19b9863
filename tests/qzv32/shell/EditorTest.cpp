// The editor window: the search in both directions, with case and whole
// words, replace all, save and save as, the clipboard and the close.
#include "qzv32/shell/editor.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"

#include "platform/forms/Drucker.h"
#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Suche {
    std::string puffer;
    int32_t start, laenge;
    std::string text;
    TFindOptions optionen;
    std::optional<int32_t> treffer;
};

TEST(Editor, SearchTable)
{
    const TFindOptions ab{}, auf{.Down = false}, fall{.MatchCase = true},
        wort{.WholeWord = true}, wortAuf{.Down = false, .WholeWord = true};
    const Suche faelle[] = {
        {"xxabxxab", 8, 0, "ab", ab, std::nullopt},   // down from the end
        {"xxabxxab", 0, 0, "ab", auf, std::nullopt},  // up from the start
        {"xxabxxab", 2, 2, "ab", ab, 6},              // the second behind the first
        {"xxabxxab", 6, 2, "ab", auf, 2},             // the first before the second
        {"xxabxxab", 0, 0, "ab", ab, 2},
        {"abc", 0, 0, "ABC", ab, 0},
        {"abc", 0, 0, "ABC", fall, std::nullopt},
        {"M\xFCller", 0, 0, "ller", wort, 2},         // the u-umlaut separates words
        {"Mannheim", 0, 0, "Mann", wort, std::nullopt},
        {"Mannheim Mann", 0, 0, "Mann", wort, 9},
        {"ein Mann da", 11, 0, "Mann", wortAuf, 4},
        {"\xE4\xF6\xFC", 0, 0, "\xC4\xD6\xDC", ab, 0}, // upper case of code page 1252
        {"", 0, 0, "a", ab, std::nullopt},
        {"abc", 0, 0, "abcd", ab, std::nullopt},
    };
    for (const Suche& f : faelle)
        EXPECT_EQ(SucheImPuffer(f.puffer, f.start, f.laenge, f.text, f.optionen), f.treffer)
            << f.puffer << " / " << f.text;
}

class EditorFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        forms::ResetBoxes();
        forms::ResetSaveDialogs();
    }
    void TearDown() override
    {
        forms::ResetBoxes();
        forms::ResetSaveDialogs();
    }
    zlxtest::ScratchDir dir;
};

// Printing asks the print dialog first; the printed page, read back by
// pdftotext, holds every line in order, in the editor's font.
TEST_F(EditorFenster, PrintingWritesEveryLineAfterTheDialog)
{
    forms::ResetPrinter();
    TEditWin fenster(dir.write("Ausgabe.txt", "Erste Zeile\r\nK\xFC" "hler 2\r\n\r\nletzte"));
    ASSERT_TRUE(fenster.Execute());
    fenster.Schrift = forms::Font{"DejaVu Sans Mono", -16, 0};
    EXPECT_FALSE(fenster.Drucken1Click(dir / "druck.pdf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "druck.pdf"));
    forms::QueuePrintDialogAnswer(true);
    ASSERT_TRUE(fenster.Drucken1Click(dir / "druck.pdf"));
    ASSERT_EQ(forms::PrintedFiles().size(), 1u);
    const std::string aufruf = "pdftotext -layout '" + (dir / "druck.pdf").string() + "' '"
                               + (dir / "druck.txt").string() + "'";
    ASSERT_EQ(std::system(aufruf.c_str()), 0);
    const std::string text = zlxtest::ScratchDir::read(dir / "druck.txt");
    const size_t erste = text.find("Erste Zeile"), zweite = text.find("K\xC3\xBChler 2"),
                 letzte = text.find("letzte");
    ASSERT_NE(erste, std::string::npos) << text;
    ASSERT_NE(zweite, std::string::npos) << text;
    ASSERT_NE(letzte, std::string::npos) << text;
    EXPECT_LT(erste, zweite);
    EXPECT_LT(zweite, letzte);
    forms::ResetPrinter();
}

TEST_F(EditorFenster, FindSelectsOrSaysNotFound)
{
    TEditWin w(dir.write("a.txt", "xxabxxab"));
    ASSERT_TRUE(w.Execute());
    EXPECT_EQ(w.Caption, (dir / "a.txt").string());
    EXPECT_TRUE(w.Find("ab", {}));
    EXPECT_EQ(w.TextWin.SelStart, 2);
    EXPECT_TRUE(w.Find("ab", {}));
    EXPECT_EQ(w.TextWin.SelStart, 6);
    EXPECT_FALSE(w.Find("ab", {}));
    EXPECT_EQ(w.TextWin.SelStart, 6);
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].text, "Text \"ab\" nicht gefunden !");
}

TEST_F(EditorFenster, ReplaceAllEndsWhenTheReplacementHoldsTheFindText)
{
    TEditWin w(dir.write("a.txt", "a b a"));
    ASSERT_TRUE(w.Execute());
    w.Replace("a", "aa", {.ReplaceAll = true});
    EXPECT_EQ(w.TextWin.Text, "aa b aa");
    w.TextWin.SelStart = int32_t(w.TextWin.Text.size());
    w.TextWin.SelLength = 0;
    w.Replace("b", "bb", {.Down = false, .ReplaceAll = true});
    EXPECT_EQ(w.TextWin.Text, "aa bb aa");
    EXPECT_TRUE(w.TextWin.Modified);
}

TEST_F(EditorFenster, SaveInPlaceUnlessTheNameEndsInLowerCaseTmp)
{
    TEditWin tmp(dir.write("Ausgabe.tmp", "x"));
    ASSERT_TRUE(tmp.Execute());
    tmp.TextWin.Text = "neu";
    EXPECT_FALSE(tmp.S1Click()); // the save dialog, cancelled
    EXPECT_EQ(forms::SaveDialogsShown(), 1);
    forms::QueueSaveDialogAnswer(dir / "Neu.txt");
    EXPECT_TRUE(tmp.S1Click());
    EXPECT_EQ(tmp.Caption, "Edit: Neu.txt");
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "Neu.txt"), "neu");
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "Ausgabe.tmp"), "x");

    TEditWin gross(dir.write("Ausgabe.TMP", "x"));
    ASSERT_TRUE(gross.Execute());
    gross.TextWin.Text = "neu";
    EXPECT_TRUE(gross.S1Click());
    EXPECT_EQ(forms::SaveDialogsShown(), 2);
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "Ausgabe.TMP"), "neu");
}

TEST_F(EditorFenster, DeleteLeavesTheTextInTheClipboardAndCloseAsks)
{
    TEditWin w(dir.write("a.txt", "Hallo Welt"));
    ASSERT_TRUE(w.Execute());
    EXPECT_TRUE(w.FormClose());
    w.TextWin.SelStart = 0;
    w.TextWin.SelLength = 6;
    w.Lschen1Click();
    EXPECT_EQ(w.TextWin.Text, "Welt");
    EXPECT_EQ(forms::ClipboardText(), "Hallo ");
    w.Einfgen1Click();
    EXPECT_EQ(w.TextWin.Text, "Hallo Welt");
    forms::QueueAnswer(forms::Res::No);
    EXPECT_FALSE(w.FormClose());
    forms::QueueAnswer(forms::Res::Yes); // saves as: the dialog cancelled
    EXPECT_TRUE(w.FormClose());
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "a.txt"), "Hallo Welt");
}

// The main window shows a text file in its editor (a fresh configuration's
// choice), in the external editor found on PATH and started without a
// shell, or, in a batch run, not at all.
TEST_F(EditorFenster, TheMainWindowShowsATextFileOnlyInAnInteractiveRun)
{
    const auto datei = dir.write("Power.txt", "Ergebnis");
    Optionen = {};
    TMainForm form({dir / "main", dir / "appdata", {}, dir / "config"});
    ASSERT_TRUE(form.IniProgramm());
    EXPECT_TRUE(Optionen.InternerEditor);
    GlobalDaten.BatchModus = 1;
    EXPECT_TRUE(form.Im_Editor_Anzeigen(datei));
    EXPECT_TRUE(form.Editoren().empty());
    GlobalDaten.BatchModus = 0;
    EXPECT_TRUE(form.Im_Editor_Anzeigen(dir / "fehlt.txt"));
    EXPECT_TRUE(form.Im_Editor_Anzeigen(datei));
    ASSERT_EQ(form.Editoren().size(), 1u);
    EXPECT_EQ(form.Editoren()[0]->TextWin.Text, "Ergebnis");
    Optionen.InternerEditor = false;
    for (const std::string& fehlt : {(dir / "kein editor").string(), std::string("Notepad")}) {
        Optionen.ExternerEditor = fehlt;
        EXPECT_TRUE(form.Im_Editor_Anzeigen(datei));
        ASSERT_EQ(forms::ShownBoxes().size(), 1u);
        EXPECT_NE(forms::ShownBoxes()[0].text.find("Editor nicht gefunden: " + fehlt), std::string::npos)
            << forms::ShownBoxes()[0].text;
        forms::ResetBoxes();
    }
    Optionen.ExternerEditor = "true";
    EXPECT_TRUE(form.Im_Editor_Anzeigen(datei));
    EXPECT_EQ(forms::ShownBoxes().size(), 0u);
    EXPECT_EQ(form.Editoren().size(), 1u);
    Optionen = {};
    GlobalDaten = {};
}

} // namespace
