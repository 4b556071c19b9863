// The main window on GTK under a virtual X server: menus, tool bar, status
// line and a child window; a screenshot is kept, and a command the program
// does not have yet says so.
#include "qzv32/shell/Hauptfenster.h"

#include "qzv32/model/Header.h"
#include "tests/qzv32/shell/GtkFoto.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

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
    std::vector<std::string> befehle;
    fenster.Befehl = [&](const std::string& b) {
        befehle.push_back(b);
        BefehlAusfuehren(form, b);
    };
    fenster.Statuszeile("PC-Programm Netzberechnung \xD6" "l");
    fenster.KindHinzufuegen("NONAME.EES");
    EXPECT_EQ(fenster.Kinder(), 1);
    fenster.Anzeigen();
    const auto bild = zlxtest::Bildschirmfoto(fenster, "qzv32-main.png");
    ASSERT_TRUE(bild);
    EXPECT_GT(std::filesystem::file_size(*bild), 1000u);
    EXPECT_FALSE(BefehlAusfuehren(form, "&Beenden"));
    EXPECT_TRUE(BefehlAusfuehren(form, "Bibliothek neu"));
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_NE(forms::ShownBoxes()[0].text.find("noch nicht vorhanden: Bibliothek neu"), std::string::npos);
    fenster.Schliessen();
}

} // namespace
