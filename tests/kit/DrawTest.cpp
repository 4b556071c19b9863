// The drawing context: a known picture saved as PNG and read back by
// ImageMagick, pixel checks of each primitive, XOR, clipping, hatches, text
// measurement, and the update cycle.
#include "platform/kit/Draw.h"
#include "platform/kit/Inject.h"
#include "tests/kit/KitFixture.h"
#include "tests/kit/Picture.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kittest::KitApp;

constexpr COLOR kWhite = 0xFFFFFF;
constexpr COLOR kBlack = 0x000000;
constexpr COLOR kRed = 0xFF0000;
constexpr COLOR kGreen = 0x00A000;

WINDOW MakeWindow(int width = kittest::kPictureWidth, int height = kittest::kPictureHeight)
{
    const RCT rct{0, 0, height, width};
    return xvt_win_create(W_DOC, &rct, "Bild", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
}

struct PixelCase {
    int x, y;
    COLOR rgb;
    const char* what;
};

// Known places of the picture.
const std::vector<PixelCase> kPictureCases = {
    {50, 10, kBlack, "on the horizontal line"},
    {50, 9, kWhite, "above the horizontal line"},
    {50, 11, kWhite, "below the horizontal line"},
    {10, 40, kBlack, "on the vertical line"},
    {11, 40, kWhite, "right of the vertical line"},
    {160, 40, kRed, "inside the triangle"},
    {125, 70, kWhite, "beside the triangle"},
    {160, 20, kBlack, "on the triangle's top edge"},
    {60, 110, kGreen, "centre of the ellipse"},
    {22, 82, kWhite, "corner outside the ellipse"},
    {20, 110, kBlack, "left end of the ellipse outline"},
    {60, 80, kBlack, "top of the ellipse outline"},
    {130, 110, kWhite, "centre of the arc box"},
    {143, 96, kBlack, "arc, upper right at 45 degrees"},
    {143, 123, kWhite, "lower right at 45 degrees: not on the arc"},
    {116, 96, kWhite, "upper left at 45 degrees: not on the arc"},
    {111, 110, kWhite, "left end: not on the arc"},
};

// Dark pixels in a rectangle of the window's image.
int CountDark(WINDOW win, const RCT& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if ((kit::GetPixel(win, x, y) & 0xFF) < 128)
                ++n;
    return n;
}

TEST_F(KitApp, KnownPictureHasItsPixels)
{
    const WINDOW win = MakeWindow();
    ASSERT_NE(win, NULL_WIN);
    kittest::DrawPicture(win);
    for (const auto& c : kPictureCases)
        EXPECT_EQ(kit::GetPixel(win, c.x, c.y), c.rgb) << c.what << " at " << c.x << "," << c.y;

    // The text lies right of its x and above its baseline (with descenders
    // below), within its measured width.
    const int width = xvt_dwin_get_text_width(win, kittest::kPictureText, -1);
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    ASSERT_GT(width, 40);
    ASSERT_GT(ascent, 8);
    const RCT textBox{kittest::kTextBaseline - ascent, kittest::kTextX, kittest::kTextBaseline + descent,
                      kittest::kTextX + width};
    EXPECT_GT(CountDark(win, textBox), 60);
    EXPECT_EQ(CountDark(win, {textBox.top, textBox.left - 6, textBox.bottom, textBox.left}), 0) << "left of the text";
    EXPECT_EQ(CountDark(win, {textBox.top - 8, textBox.left, textBox.top - 1, textBox.right}), 0) << "above the text";
}

// Reads every pixel of a PNG with ImageMagick: "x,y" -> RGB.
std::map<std::pair<int, int>, COLOR> ReadPngPixels(const std::string& file)
{
    std::string out;
    std::map<std::pair<int, int>, COLOR> pixels;
    if (zlxtest::RunCapture({"/usr/bin/convert", file, "-depth", "8", "txt:-"}, out) != 0)
        return pixels;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        int x, y;
        unsigned r, g, b;
        if (std::sscanf(line.c_str(), "%d,%d: (%u,%u,%u", &x, &y, &r, &g, &b) == 5)
            pixels[{x, y}] = XVT_MAKE_COLOR(r, g, b);
    }
    return pixels;
}

TEST_F(KitApp, KnownPictureSavedAsPngReadsBackInImageMagick)
{
    ZLX_REQUIRE_ORACLE("/usr/bin/convert");
    const WINDOW win = MakeWindow();
    kittest::DrawPicture(win);
    zlxtest::ScratchDir dir;
    const auto png = dir / "picture.png";
    ASSERT_TRUE(kit::SaveWindowPng(win, png));
    const auto pixels = ReadPngPixels(png.string());
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kittest::kPictureWidth * kittest::kPictureHeight));
    for (const auto& c : kPictureCases)
        EXPECT_EQ(pixels.at({c.x, c.y}), c.rgb) << c.what;
    // The whole image matches what the kit holds.
    int differing = 0;
    for (const auto& [xy, rgb] : pixels)
        differing += rgb != kit::GetPixel(win, xy.first, xy.second);
    EXPECT_EQ(differing, 0);
}

TEST_F(KitApp, SavingToAMissingDirectoryFails)
{
    const WINDOW win = MakeWindow(10, 10);
    zlxtest::ScratchDir dir;
    EXPECT_FALSE(kit::SaveWindowPng(win, dir / "no" / "such.png"));
}

TEST_F(KitApp, XorDrawnTwiceRestoresThePixels)
{
    const WINDOW win = MakeWindow(60, 40);
    kittest::DrawPicture(win);  // clipped to the small window
    std::vector<COLOR> before;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            before.push_back(kit::GetPixel(win, x, y));

    xvt_dwin_set_draw_mode(win, M_XOR);
    CPEN pen{3, PAT_SOLID, P_SOLID, COLOR_RED};
    xvt_dwin_set_cpen(win, &pen);
    CBRUSH brush{PAT_SOLID, XVT_MAKE_COLOR(0, 0, 255)};
    xvt_dwin_set_cbrush(win, &brush);
    const RCT box{5, 5, 35, 55};
    xvt_dwin_draw_rect(win, &box);
    EXPECT_EQ(kit::GetPixel(win, 30, 20), kWhite ^ 0x0000FF) << "inside: white XOR blue";
    EXPECT_EQ(kit::GetPixel(win, 30, 0), before[30]) << "outside unchanged";
    xvt_dwin_draw_rect(win, &box);
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            differing += kit::GetPixel(win, x, y) != before[static_cast<size_t>(y * 60 + x)];
    EXPECT_EQ(differing, 0);
}

TEST_F(KitApp, ClipLimitsDrawingAndIsReadBack)
{
    const WINDOW win = MakeWindow(50, 50);
    RCT clip;
    xvt_dwin_get_clip(win, &clip);
    EXPECT_EQ(clip, (RCT{0, 0, 50, 50})) << "no clip: the client area";
    const RCT limit{10, 10, 20, 20};
    xvt_dwin_set_clip(win, &limit);
    xvt_dwin_get_clip(win, &clip);
    EXPECT_EQ(clip, limit);
    CBRUSH black{PAT_SOLID, COLOR_BLACK};
    xvt_dwin_set_cbrush(win, &black);
    const RCT all{0, 0, 50, 50};
    xvt_dwin_draw_rect(win, &all);
    EXPECT_EQ(kit::GetPixel(win, 15, 15), kBlack);
    EXPECT_EQ(kit::GetPixel(win, 9, 15), kWhite);
    EXPECT_EQ(kit::GetPixel(win, 20, 15), kWhite) << "right edge excluded";
    xvt_dwin_set_clip(win, nullptr);
    xvt_dwin_draw_rect(win, &all);
    EXPECT_EQ(kit::GetPixel(win, 40, 40), kBlack);
}

TEST_F(KitApp, RectanglesCoverTopLeftUpToBottomRight)
{
    const WINDOW win = MakeWindow(30, 30);
    CPEN hollow{1, PAT_HOLLOW, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(win, &hollow);
    CBRUSH red{PAT_SOLID, COLOR_RED};
    xvt_dwin_set_cbrush(win, &red);
    const RCT r{5, 5, 10, 10};
    xvt_dwin_draw_rect(win, &r);
    EXPECT_EQ(kit::GetPixel(win, 5, 5), kRed);
    EXPECT_EQ(kit::GetPixel(win, 9, 9), kRed);
    EXPECT_EQ(kit::GetPixel(win, 10, 9), kWhite);
    EXPECT_EQ(kit::GetPixel(win, 9, 10), kWhite);
    // Outline on the outermost pixels, fill inside.
    CPEN pen;
    xvt_dwin_set_cpen(win, &pen);
    const RCT framed{15, 15, 25, 25};
    xvt_dwin_draw_rect(win, &framed);
    EXPECT_EQ(kit::GetPixel(win, 15, 20), kBlack);
    EXPECT_EQ(kit::GetPixel(win, 24, 20), kBlack);
    EXPECT_EQ(kit::GetPixel(win, 25, 20), kWhite);
    EXPECT_EQ(kit::GetPixel(win, 20, 20), kRed);
}

TEST_F(KitApp, HatchBrushShowsBackColourBetweenLines)
{
    const WINDOW win = MakeWindow(32, 32);
    xvt_dwin_set_back_color(win, COLOR_LTGRAY);
    CPEN hollow{1, PAT_HOLLOW, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(win, &hollow);
    CBRUSH hatch{PAT_HORZ, COLOR_BLACK};
    xvt_dwin_set_cbrush(win, &hatch);
    const RCT all{0, 0, 32, 32};
    xvt_dwin_draw_rect(win, &all);
    int lines = 0, back = 0;
    for (int y = 0; y < 32; ++y) {
        const COLOR c = kit::GetPixel(win, 5, y);
        lines += c == kBlack;
        back += c == 0xC0C0C0;
        EXPECT_EQ(kit::GetPixel(win, 20, y), c) << "horizontal lines: rows are uniform";
    }
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(back, 28);
}

// The drawing of an export is enlarged thousands of times: a text in a
// font far beyond what the font engine renders measures as the same text
// in a renderable size, enlarged by the same factor.
TEST_F(KitApp, TextInAnEnlargedFontMeasuresEnlarged)
{
    const WINDOW win = MakeWindow(200, 50);
    xvt_dwin_set_font_family(win, "helvetica");
    xvt_dwin_set_font_size(win, 1000);
    const int width = xvt_dwin_get_text_width(win, "1250.00 m", -1);
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    ASSERT_GT(width, 0);
    xvt_dwin_set_font_size(win, 471000);
    EXPECT_NEAR(xvt_dwin_get_text_width(win, "1250.00 m", -1), 471.0 * width, 471.0 * width / 100);
    int bigLeading = 0, bigAscent = 0, bigDescent = 0;
    xvt_dwin_get_font_metrics(win, &bigLeading, &bigAscent, &bigDescent);
    EXPECT_NEAR(bigAscent, 471.0 * ascent, 471.0 * ascent / 100);
    EXPECT_NEAR(bigDescent, 471.0 * descent, 471.0 * descent / 100);
}

TEST_F(KitApp, TextMeasuresByFontAndTakesWindows1252)
{
    const WINDOW win = MakeWindow(200, 50);
    xvt_dwin_set_font_family(win, "helvetica");
    xvt_dwin_set_font_size(win, 10);
    const int small = xvt_dwin_get_text_width(win, "Leitung", -1);
    EXPECT_EQ(xvt_dwin_get_text_width(win, "Leitung 12", 7), small) << "length counts bytes";
    xvt_dwin_set_font_size(win, 20);
    EXPECT_GT(xvt_dwin_get_text_width(win, "Leitung", -1), small * 3 / 2);
    xvt_dwin_set_font_family(win, "Courier New");
    EXPECT_EQ(xvt_dwin_get_text_width(win, "iiii", -1), xvt_dwin_get_text_width(win, "WWWW", -1)) << "fixed pitch";
    // 0xC4 is one character (Ä), as wide as the other letters of the mono font.
    EXPECT_EQ(xvt_dwin_get_text_width(win, "\xC4", -1), xvt_dwin_get_text_width(win, "W", -1));
    int leading = -1, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    EXPECT_GE(leading, 0);
    EXPECT_GT(ascent, descent);
    EXPECT_GT(descent, 0);
}

long gUpdates = 0;
RCT gUpdateRect{};

TEST_F(KitApp, InvalidateQueuesOneUpdateAndUpdatePaintsNow)
{
    gUpdates = 0;
    const RCT rct{0, 0, 100, 100};
    const WINDOW win = xvt_win_create(W_DOC, &rct, "", 0, NULL_WIN, 0, EM_ALL,
        [](WINDOW, EVENT* ep) -> long {
            if (ep->type == E_UPDATE) {
                ++gUpdates;
                gUpdateRect = ep->v.update.rct;
            }
            return 0;
        }, 0);
    xvt_app_process_pending_events();
    EXPECT_EQ(gUpdates, 1) << "a new window paints once";
    EXPECT_EQ(gUpdateRect, rct);
    gUpdates = 0;
    const RCT a{10, 10, 20, 20};
    const RCT b{50, 40, 60, 200};
    xvt_dwin_invalidate_rect(win, &a);
    xvt_dwin_invalidate_rect(win, &b);
    EXPECT_EQ(gUpdates, 0);
    xvt_app_process_pending_events();
    EXPECT_EQ(gUpdates, 1);
    EXPECT_EQ(gUpdateRect, (RCT{10, 10, 60, 100})) << "union, cut to the client area";

    xvt_dwin_invalidate_rect(win, nullptr);
    xvt_dwin_update(win);
    EXPECT_EQ(gUpdates, 2);
    EXPECT_EQ(gUpdateRect, rct);
    xvt_app_process_pending_events();
    EXPECT_EQ(gUpdates, 2) << "nothing left to paint";
}

} // namespace

TEST_F(KitApp, ScrollingARectangleMovesItsPixelsAndRepaintsTheUncoveredStrip)
{
    static std::vector<RCT> updates;
    updates.clear();
    const RCT rct{0, 0, 40, 60};
    const WINDOW win = xvt_win_create(W_DOC, &rct, "Bild", 0, NULL_WIN, 0, EM_ALL,
                                      [](WINDOW, EVENT* ev) -> long {
                                          if (ev->type == E_UPDATE)
                                              updates.push_back(ev->v.update.rct);
                                          return 0;
                                      },
                                      0);
    xvt_dwin_update(win);
    updates.clear();
    CPEN hollow{1, PAT_HOLLOW, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(win, &hollow);
    CBRUSH red{PAT_SOLID, COLOR_RED};
    xvt_dwin_set_cbrush(win, &red);
    const RCT band{10, 0, 20, 60};
    xvt_dwin_draw_rect(win, &band);
    // Up by 5 within rows 5 .. 39: row 4 and above stay.
    const RCT area{5, 0, 40, 60};
    xvt_dwin_scroll_rect(win, &area, 0, -5);
    EXPECT_EQ(kit::GetPixel(win, 30, 5), kRed);
    EXPECT_EQ(kit::GetPixel(win, 30, 14), kRed);
    EXPECT_EQ(kit::GetPixel(win, 30, 15), kWhite);
    EXPECT_EQ(kit::GetPixel(win, 30, 4), kWhite);
    xvt_dwin_update(win);
    ASSERT_EQ(1u, updates.size());
    EXPECT_EQ((RCT{35, 0, 40, 60}), updates[0]);
    // Right by 10 within columns 20 .. 59: the band's left part stays.
    updates.clear();
    const RCT right{0, 20, 40, 60};
    xvt_dwin_scroll_rect(win, &right, 10, 0);
    EXPECT_EQ(kit::GetPixel(win, 10, 10), kRed);
    EXPECT_EQ(kit::GetPixel(win, 35, 10), kRed);
    xvt_dwin_update(win);
    ASSERT_EQ(1u, updates.size());
    EXPECT_EQ((RCT{0, 20, 40, 30}), updates[0]);
    xvt_vobj_destroy(win);
}
