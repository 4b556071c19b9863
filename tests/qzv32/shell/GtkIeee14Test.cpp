// The IEEE 14-bus case on GTK under a virtual X server: the exchange file
// of our generator imported through the main window, its load flow
// calculated, and the plan shown in result colours with the node results;
// a screenshot is kept.
#include "qzv32/shell/Hauptfenster.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "platform/os/IniFile.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/fenster.h"
#include "tests/qzv32/shell/GtkFoto.h"
#include "tests/qzv32/Ieee14Dateien.h"
#include "tests/support/ScratchDir.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

namespace fs = std::filesystem;

// The distinct colours of the picture that are neither grey nor white.
std::set<uint32_t> Farben(const fs::path& png)
{
    std::set<uint32_t> farben;
    GdkPixbuf* bild = gdk_pixbuf_new_from_file(png.c_str(), nullptr);
    if (!bild)
        return farben;
    const int kanaele = gdk_pixbuf_get_n_channels(bild), zeile = gdk_pixbuf_get_rowstride(bild);
    const guchar* p = gdk_pixbuf_get_pixels(bild);
    for (int y = 0; y < gdk_pixbuf_get_height(bild); ++y)
        for (int x = 0; x < gdk_pixbuf_get_width(bild); ++x) {
            const guchar* q = p + y * zeile + x * kanaele;
            if (q[0] != q[1] || q[1] != q[2])
                farben.insert(uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2]);
        }
    g_object_unref(bild);
    return farben;
}

TEST(GtkIeee14, TheLoadFlowColoursThePlan)
{
    ASSERT_TRUE(forms::gtk::Starten()) << "no display";
    zlxtest::ScratchDir dir;
    ASSERT_TRUE(zlxtest::Ieee14Schreiben(dir.path()));
    setenv("TMPDIR", dir.path().c_str(), 1);
    GlobalDaten = {};
    // A fresh configuration: the result file opens in the program's own
    // editor page.
    Optionen.InternerEditor = false;
    IniFileLesen(os::IniFile{}, dir.path());
    Optionen.AusgabeArt = 0;
    GlobalDaten.BibPfad = (dir / "QZVwin.BIB").string();
    TMainForm form({dir.path(), dir.path(), {}, dir.path()});
    forms::QueueOpenDialogAnswer(dir / "QZVData.csv");
    // The exchange file carries its lines' and transformers' data itself:
    // the user goes on at each type the library does not hold.
    for (int i = 0; i < 100; ++i)
        forms::QueueAnswer(forms::Res::OK);
    ASSERT_TRUE(form.ZOLVEXimportieren1Click());
    ASSERT_TRUE(form.Power_Berechne()) << [] {
        std::string alle;
        for (const auto& box : forms::ShownBoxes())
            alle += box.text + "\n";
        return alle;
    }();
    ASSERT_EQ(form.Editoren().size(), 1u); // the result file
    EXPECT_NE(form.Editoren()[0]->TextWin.Text.find("K14"), std::string::npos);

    forms::gtk::THauptfenster fenster(kProgrammTitel, kHauptBreite, kHauptHoehe, HauptMenues(),
                                      HauptWerkzeuge());
    TFensterAbgleich abgleich(fenster, form);
    fenster.Befehl = [&](const std::string& b) {
        BefehlAusfuehren(form, b);
        abgleich();
    };
    form.PlanFenster->ClientGroesseSetzen(kHauptBreite, kHauptHoehe - 120);
    fenster.Befehl("&Ansicht|Farbe nach &Ergebnissen");
    fenster.Befehl("&Ansicht|Ergebnisse Knoten in Plan");
    fenster.Befehl("&Ansicht|Ganzes &Netz");
    EXPECT_EQ(fenster.Kinder(), 2); // the plan and the result file in the editor
    const auto bild = zlxtest::Bildschirmfoto(fenster, "qzv32-ieee14.png");
    unsetenv("TMPDIR");
    ASSERT_TRUE(bild);
    // The result classes' yellow, green or red stand beside the tab's blue.
    std::set<uint32_t> ergebnis;
    for (uint32_t f : Farben(*bild))
        if (f == 0xFFFF00 || f == 0x00FF00 || f == 0xFF0000)
            ergebnis.insert(f);
    EXPECT_FALSE(ergebnis.empty());
    // The result file lies in the temporary folder until the close.
    const auto ergebnisdateien = [&dir] {
        int anzahl = 0;
        for (const auto& e : fs::directory_iterator(dir.path()))
            anzahl += e.path().filename().string().rfind("QZV", 0) == 0
                      && e.path().filename() != "QZVwin.BIB" && e.path().filename() != "QZVData.csv";
        return anzahl;
    };
    EXPECT_GE(ergebnisdateien(), 1);
    EXPECT_TRUE(form.FormClose());
    EXPECT_EQ(ergebnisdateien(), 0) << [&dir] {
        std::string namen;
        for (const auto& e : fs::directory_iterator(dir.path()))
            namen += e.path().filename().string() + " ";
        return namen;
    }();
    fenster.Schliessen();
    forms::ResetBoxes();
    PlanListe.FreeAllBM();
    GlobalDaten = {};
}

} // namespace
