// The main window on GTK under a virtual X server: menus, tool bar, status
// line and the plan windows as pages that follow the commands; a screenshot
// is kept, and a command the program does not have yet says so.
#include "qzv32/shell/Hauptfenster.h"

#include "platform/forms/Drucker.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"
#include "tests/qzv32/shell/GtkFoto.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

TEST(GtkHauptfenster, TheMainWindowOpensWithItsMenusAndAChild)
{
    ASSERT_TRUE(forms::gtk::Starten()) << "no display";
    forms::ResetBoxes();
    zlxtest::ScratchDir dir;
    TMainForm form({dir.path(), dir.path(), {}, dir.path()});
    forms::gtk::THauptfenster fenster(kProgrammTitel, kHauptBreite, kHauptHoehe, HauptMenues(),
                                      HauptWerkzeuge());
    TFensterAbgleich abgleich(fenster, form);
    fenster.Befehl = [&](const std::string& b) {
        BefehlAusfuehren(form, b);
        abgleich();
    };
    form.Statuszeile = "PC-Programm Netzberechnung \xD6" "l";
    fenster.Befehl("&Fenster|&Neu");
    fenster.Befehl("Fenster");
    EXPECT_EQ(fenster.Kinder(), 2);
    EXPECT_EQ(form.Plaene()[1]->Caption.substr(0, 10), "NONAME.EES");
    fenster.Befehl("&Vorgaben|&Toolbar");
    EXPECT_FALSE(Optionen.ToolbarSichtbar);
    fenster.Befehl("&Vorgaben|&Toolbar");
    // The protocol in an editor page, printed from the editor menu.
    setenv("TMPDIR", dir.path().c_str(), 1);
    GlobalDaten.ProtokollDatei = dir.write("Pro_abcdef", "Info Zeile \xD6l\r\n").string();
    Optionen.InternerEditor = true;
    fenster.Befehl("&Vorgaben|&Protokoll ansehen");
    EXPECT_EQ(fenster.Kinder(), 3);
    forms::ResetPrinter();
    forms::QueuePrintDialogAnswer(true);
    fenster.Befehl("&Editor|&Drucken...");
    unsetenv("TMPDIR");
    EXPECT_EQ(forms::PrintedFiles().size(), 1u);
    fenster.Anzeigen();
    const auto bild = zlxtest::Bildschirmfoto(fenster, "qzv32-main.png");
    ASSERT_TRUE(bild);
    EXPECT_GT(std::filesystem::file_size(*bild), 1000u);
    EXPECT_FALSE(BefehlAusfuehren(form, "&Datei|&Beenden"));
    EXPECT_TRUE(BefehlAusfuehren(form, "&Hilfe|Inde&x"));
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_NE(forms::ShownBoxes()[0].text.find("noch nicht vorhanden: &Hilfe|Inde&x"), std::string::npos);
    // The frame's menus in their order, the plan window's joined in.
    const auto menues = HauptMenues();
    ASSERT_EQ(menues.size(), 11u);
    EXPECT_EQ(menues.front().Titel, "&Datei");
    EXPECT_EQ(menues[2].Titel, "&Ansicht");
    EXPECT_EQ(menues.back().Titel, "&Hilfe");
    fenster.Schliessen();
}

} // namespace
