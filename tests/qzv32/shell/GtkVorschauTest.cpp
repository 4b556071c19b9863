// The report preview on GTK under a virtual X server: the line report of a
// long text opens in a preview window that xdotool finds by its title and
// drives by keys (page forward, print, close), and that exports its pages; ImageMagick's import takes
// the window's picture, and the print, exported to a PDF file through the
// print operation, is read back by pdftotext.
#include "platform/forms/QuickRep.h"
#include "platform/forms/gtk/Drucken.h"
#include "platform/forms/gtk/Hauptfenster.h"
#include "platform/forms/gtk/Vorschau.h"
#include "qzv32/shell/QZVQR_Zeilen.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Lets GTK handle what came in until `fertig` holds; false when it did not
// within a few seconds' worth of rounds.
bool Warten(const std::function<bool()>& fertig)
{
    for (int runde = 0; runde < 1000; ++runde) {
        while (gtk_events_pending())
            gtk_main_iteration();
        if (fertig())
            return true;
        g_usleep(10000);
    }
    return false;
}

// Runs a command, its output into `aus`; its status.
int Ausfuehren(const std::string& befehl, const fs::path& aus)
{
    return std::system((befehl + " >'" + aus.string() + "' 2>&1").c_str());
}

// pdftotext's text of the file, pages ended by form feeds.
std::string PdfText(const fs::path& pdf)
{
    const fs::path txt = pdf.string() + ".txt";
    if (Ausfuehren("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'", txt) != 0)
        return {};
    return zlxtest::ScratchDir::read(txt);
}

size_t Blaetter(const std::string& text)
{
    size_t n = 0;
    for (char c : text)
        n += c == '\f';
    return n;
}

std::string Zeile(int i)
{
    char text[32];
    std::snprintf(text, sizeof text, "Berichtszeile %03d", i);
    return text;
}

TEST(GtkVorschau, TheReportPreviewTurnsPagesPrintsAndCloses)
{
    ASSERT_TRUE(forms::gtk::Starten()) << "no display";
    zlxtest::ScratchDir dir;
    std::string text;
    for (int i = 1; i <= 150; ++i)
        text += Zeile(i) + "\r\n";
    TQuickReportQZV_Zeilen bericht;
    ASSERT_TRUE(bericht.ZeilenLaden(dir.write("Ausgabe.txt", text)));

    // The program's printer and preview, the print exported to a file.
    forms::gtk::DruckwegeEinrichten();
    const fs::path gedruckt = dir / "gedruckt.pdf";
    forms::DruckerSetzen([&](const forms::Druckauftrag& a) {
        return forms::gtk::DruckenInDatei(a, gedruckt);
    });
    ASSERT_TRUE(bericht.Vorschau(dir / "vorschau.pdf"));
    const int n = int(Blaetter(PdfText(dir / "vorschau.pdf")));
    ASSERT_GE(n, 3);
    ASSERT_EQ(forms::gtk::OffeneVorschauen().size(), 1u);
    forms::gtk::TVorschau& vorschau = *forms::gtk::OffeneVorschauen()[0];
    EXPECT_EQ(vorschau.Seitentext(), "Seite 1 von " + std::to_string(n));

    const fs::path id = dir / "id.txt";
    ASSERT_TRUE(Warten([&] { return Ausfuehren("xdotool search --name '^Vorschau'", id) == 0; }))
        << zlxtest::ScratchDir::read(id);
    const std::string ids = zlxtest::ScratchDir::read(id);
    const std::string fenster = ids.substr(0, ids.find('\n'));
    const fs::path log = dir / "xdotool.txt";
    auto taste = [&](const std::string& name) {
        return Ausfuehren("xdotool windowfocus --sync " + fenster + " key --clearmodifiers "
                              + name,
                          log);
    };
    ASSERT_EQ(taste("Next"), 0) << zlxtest::ScratchDir::read(log);
    ASSERT_TRUE(Warten([&] { return vorschau.Seite() == 1; }));
    EXPECT_EQ(vorschau.Seitentext(), "Seite 2 von " + std::to_string(n));
    vorschau.Blaettern(10);
    EXPECT_EQ(vorschau.Seite(), n - 1);
    ASSERT_EQ(taste("Prior"), 0);
    ASSERT_TRUE(Warten([&] { return vorschau.Seite() == n - 2; }));

    // The window's picture as the X server has it.
    const char* aus = std::getenv("ZLX_SCREENSHOT_DIR");
    const fs::path bild = (aus ? fs::path(aus) : fs::current_path()) / "qzv32-preview.png";
    ASSERT_TRUE(Warten([&] {
        return Ausfuehren("import -window " + fenster + " '" + bild.string() + "'", log) == 0;
    })) << zlxtest::ScratchDir::read(log);
    EXPECT_GT(fs::file_size(bild), 2000u);

    // Ctrl+P prints every page, not just the one shown.
    ASSERT_EQ(taste("ctrl+p"), 0);
    ASSERT_TRUE(Warten([&] { return fs::exists(gedruckt); }));
    const std::string druck = PdfText(gedruckt);
    size_t ab = 0;
    for (int i = 1; i <= 150; ++i) {
        const size_t hier = druck.find(Zeile(i), ab);
        ASSERT_NE(hier, std::string::npos) << Zeile(i) << "\n" << druck;
        ab = hier + 1;
    }
    EXPECT_EQ(Blaetter(druck), size_t(n));
    ASSERT_EQ(Ausfuehren("pdfinfo '" + gedruckt.string() + "'", log), 0);
    EXPECT_NE(zlxtest::ScratchDir::read(log).find("595.276 x 841.89 pts (A4)"), std::string::npos)
        << zlxtest::ScratchDir::read(log);

    // The export of the pages shown.
    ASSERT_TRUE(vorschau.Exportieren(dir / "bericht.csv"));
    EXPECT_NE(zlxtest::ScratchDir::read(dir / "bericht.csv").find(Zeile(150) + "\r\n"),
              std::string::npos);

    ASSERT_EQ(taste("Escape"), 0);
    EXPECT_TRUE(Warten([] { return forms::gtk::OffeneVorschauen().empty(); }));
    forms::DruckerSetzen({});
    forms::VorschauSetzen({});
}

} // namespace
