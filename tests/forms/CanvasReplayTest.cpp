// The recorded canvas replayed through cairo: Windows-1252 texts reach a
// PDF as their letters (read back by pdftotext), a text clipped to its
// cell leaves no ink outside it, and each pen style breaks a line in its
// own pattern.
#include "platform/forms/CairoBild.h"
#include "platform/forms/Drucker.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace forms;

// Whether each pixel of row y of a PNG file is dark.
std::vector<bool> DunkleZeile(const std::filesystem::path& png, int y)
{
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> bild(
        cairo_image_surface_create_from_png(png.c_str()), cairo_surface_destroy);
    std::vector<bool> dunkel;
    if (cairo_surface_status(bild.get()) != CAIRO_STATUS_SUCCESS)
        return dunkel;
    cairo_surface_flush(bild.get());
    const unsigned char* daten = cairo_image_surface_get_data(bild.get());
    const int schritt = cairo_image_surface_get_stride(bild.get());
    for (int x = 0; x < cairo_image_surface_get_width(bild.get()); ++x) {
        const auto* p = daten + y * schritt + 4 * x;
        dunkel.push_back(p[0] + p[1] + p[2] < 3 * 128);
    }
    return dunkel;
}

TEST(CanvasReplay, WindowsTextsReachThePdfAsTheirLetters)
{
    ZLX_REQUIRE_ORACLE("/usr/bin/pdftotext");
    zlxtest::ScratchDir dir;
    auto bild = std::make_shared<TCanvas>();
    bild->font.height = -14;
    bild->TextOut(10, 10, "Gr\xFC\xDF" "e \xC4nderung");
    const auto pdf = dir / "text.pdf";
    ASSERT_TRUE(PdfSchreiben(BildAuftrag(bild, 300, 60), pdf));
    std::string text;
    ASSERT_EQ(zlxtest::RunCapture({"/usr/bin/pdftotext", pdf.string(), "-"}, text), 0);
    EXPECT_NE(text.find("Gr\xC3\xBC\xC3\x9F" "e \xC3\x84nderung"), std::string::npos) << text;
}

TEST(CanvasReplay, AClippedTextLeavesNoInkOutsideItsCell)
{
    zlxtest::ScratchDir dir;
    TCanvas c;
    c.font.height = -20;
    c.TextRect(0, 0, 15, 30, 0, 0, "WWWWWW");
    c.TextOut(0, 30, "WWWWWW");
    const auto png = dir / "zelle.png";
    ASSERT_TRUE(SaveAsPng(c, 120, 60, png));
    bool innen = false, aussen = false, frei = false;
    for (int y = 0; y < 30; ++y) {
        const auto zeile = DunkleZeile(png, y);
        ASSERT_EQ(zeile.size(), 120u);
        for (int x = 0; x < 120; ++x)
            (x < 15 ? innen : aussen) = (x < 15 ? innen : aussen) || zeile[size_t(x)];
    }
    for (int y = 30; y < 60; ++y) {
        const auto zeile = DunkleZeile(png, y);
        for (int x = 20; x < 120; ++x)
            frei = frei || zeile[size_t(x)];
    }
    EXPECT_TRUE(innen);
    EXPECT_FALSE(aussen);
    EXPECT_TRUE(frei) << "the same text without a cell runs on";
    EXPECT_GT(TextBreite(c.font, "WWWWWW"), 15);
    EXPECT_EQ(TextBreite(c.font, ""), 0);
}

TEST(CanvasReplay, EachPenStyleBreaksALineInItsPattern)
{
    zlxtest::ScratchDir dir;
    struct Fall {
        PenStyle Stil;
        int Striche; // the dark runs along 0 .. 59
    };
    for (const Fall& f : {Fall{PenStyle::Solid, 1}, Fall{PenStyle::Dot, 20}, Fall{PenStyle::Dash, 8},
                          Fall{PenStyle::DashDot, 11}, Fall{PenStyle::DashDotDot, 13}}) {
        SCOPED_TRACE(int(f.Stil));
        TCanvas c;
        c.pen = {kBlack, f.Stil, 1};
        const Point linie[] = {{0, 5}, {60, 5}};
        c.Polyline(linie);
        const auto png = dir / "linie.png";
        ASSERT_TRUE(SaveAsPng(c, 60, 10, png));
        const auto zeile = DunkleZeile(png, 5);
        ASSERT_EQ(zeile.size(), 60u);
        int laeufe = 0;
        for (size_t x = 0; x < zeile.size(); ++x)
            laeufe += zeile[x] && (x == 0 || !zeile[x - 1]);
        EXPECT_EQ(laeufe, f.Striche);
    }
}

// A PNG picture is stretched into its rectangle; a file that cannot be
// read draws nothing.
TEST(CanvasReplay, APictureIsStretchedIntoItsRectangle)
{
    zlxtest::ScratchDir dir;
    TCanvas schwarz;
    schwarz.brush = {kBlack};
    schwarz.pen = {kBlack};
    schwarz.Rectangle(0, 0, 4, 4);
    const auto klein = dir / "klein.png";
    ASSERT_TRUE(SaveAsPng(schwarz, 4, 4, klein));
    TCanvas c;
    c.StretchDraw(10, 0, 30, 20, klein);
    c.StretchDraw(40, 0, 60, 20, dir / "fehlt.png");
    ASSERT_EQ(c.Calls().back().figure, Figure::Bild);
    const auto png = dir / "gross.png";
    ASSERT_TRUE(SaveAsPng(c, 70, 20, png));
    const auto zeile = DunkleZeile(png, 10);
    ASSERT_EQ(zeile.size(), 70u);
    for (int x : {5, 35, 50, 65})
        EXPECT_FALSE(zeile[size_t(x)]) << x;
    for (int x : {11, 20, 28})
        EXPECT_TRUE(zeile[size_t(x)]) << x;
}

} // namespace
