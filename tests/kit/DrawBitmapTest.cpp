// Pictures read through gdk-pixbuf (PNG, a hand-made BMP, garbage), keyed
// pixel copies with their edges, and radial gradient fills with and
// without gamma.
#include "platform/kit/BmpPicture.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DrawBitmap.h"
#include "platform/kit/DrawBlend.h"
#include "tests/kit/KitFixture.h"
#include "tests/support/ScratchDir.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using kittest::KitApp;

constexpr COLOR kRed = 0xFF0000;

WINDOW MakeWindow()
{
    const RCT rct{0, 0, 60, 80};
    return xvt_win_create(W_DOC, &rct, "Bild", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
}

void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}

// A 2 x 2 bitmap file, 24 bits, bottom-up: top row blue, white; bottom row
// green, black.
std::string TwoByTwoBmp()
{
    std::string s = "BM";
    Put32(s, 14 + 40 + 16);
    Put32(s, 0);
    Put32(s, 14 + 40);
    Put32(s, 40);
    Put32(s, 2);
    Put32(s, 2);
    s += std::string("\x01\x00\x18\x00", 4);
    Put32(s, 0);
    Put32(s, 16);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, 0);
    Put32(s, 0);
    s += std::string("\x00\xC0\x00\x00\x00\x00\x00\x00", 8);   // green, black, padding
    s += std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8);   // blue, white, padding
    return s;
}

kit::Picture Pic(int w, int h, std::initializer_list<uint32_t> rgba)
{
    kit::Picture p;
    p.Width = w;
    p.Height = h;
    for (uint32_t v : rgba)
        for (int shift : {24, 16, 8, 0})
            p.Rgba.push_back(uint8_t(v >> shift));
    return p;
}

class DrawBitmaps : public KitApp {};

TEST_F(DrawBitmaps, PictureFilesOfSeveralFormatsAreRead)
{
    zlxtest::ScratchDir dir;
    const auto bmp = dir.write("b.bmp", TwoByTwoBmp());
    const std::unique_ptr<kit::Picture> pic = kit::LoadPictureFile(bmp);
    ASSERT_TRUE(pic);
    ASSERT_EQ(pic->Width, 2);
    ASSERT_EQ(pic->Height, 2);
    const uint8_t expected[16] = {0, 0, 255, 255, 255, 255, 255, 255, 0, 192, 0, 255, 0, 0, 0, 255};
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(pic->Rgba[i], expected[i]) << "byte " << i;

    const WINDOW win = MakeWindow();
    kit::CopyPictureRect(win, *pic, 0, 0, 2, 2, nullptr);
    const auto png = dir / "b.png";
    ASSERT_TRUE(kit::SaveWindowPng(win, png));
    const std::unique_ptr<kit::Picture> back = kit::LoadPictureFile(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width, 80);
    EXPECT_EQ(back->Rgba[(1 * 80 + 0) * 4 + 1], 192) << "the green pixel, read back from PNG";

    EXPECT_FALSE(kit::LoadPictureFile(dir.write("x.png", "not a picture")));
    EXPECT_FALSE(kit::LoadPictureFile(dir / "missing.bmp"));
}

// Key pixels, transparent pixels and what lies beyond the picture are left
// out; every other pixel is copied exactly.
TEST_F(DrawBitmaps, KeyedCopyLeavesOutKeyAndEdges)
{
    const WINDOW win = MakeWindow();
    xvt_dwin_clear(win, kRed);
    const kit::Picture pic = Pic(3, 1, {0x102030FF, 0xFFFFFFFF, 0x40506000});
    const COLOR white = 0xFFFFFF;
    kit::CopyPictureRect(win, pic, 5, 7, 5, 2, &white);
    EXPECT_EQ(kit::GetPixel(win, 5, 7), COLOR(0x102030));
    EXPECT_EQ(kit::GetPixel(win, 6, 7), kRed) << "the key";
    EXPECT_EQ(kit::GetPixel(win, 7, 7), kRed) << "a transparent pixel";
    EXPECT_EQ(kit::GetPixel(win, 8, 7), kRed) << "beyond the picture's right edge";
    EXPECT_EQ(kit::GetPixel(win, 5, 8), kRed) << "beyond its bottom edge";
    kit::CopyPictureRect(win, pic, 20, 7, 3, 1, nullptr);
    EXPECT_EQ(kit::GetPixel(win, 21, 7), COLOR(0xFFFFFF)) << "without a key white is copied";
}

int Channel(COLOR c, int shift) { return int((c >> shift) & 0xFF); }

// Centre colour in the middle, surround colour on the ellipse's edge; the
// blend stops bend the way between; gamma mixes in linear light, which is
// lighter half-way between black and white.
TEST_F(DrawBitmaps, RadialGradientFollowsItsBlend)
{
    const WINDOW win = MakeWindow();
    xvt_dwin_clear(win, kRed);
    const RCT box{0, 0, 40, 80};
    const RCT ellipse{-20, -40, 60, 120}; // grown by half the size on every side
    kit::FillRectRadialGradient(win, box, ellipse, 0x000000, 0xFFFFFF, {}, false);
    EXPECT_LE(Channel(kit::GetPixel(win, 40, 20), 8), 8) << "the centre";
    // (60, 20) lies a quarter of the way from the centre to the edge.
    EXPECT_NEAR(Channel(kit::GetPixel(win, 60, 20), 8), 64, 6);
    EXPECT_EQ(kit::GetPixel(win, 40, 45), kRed) << "outside the rectangle nothing is drawn";

    kit::FillRectRadialGradient(win, box, ellipse, 0x000000, 0xFFFFFF, {}, true);
    EXPECT_NEAR(Channel(kit::GetPixel(win, 60, 20), 8), 137, 6) << "a quarter of white in linear light";

    const kit::GradientStop full[] = {{0.0, 0.0}, {0.4, 1.0}, {1.0, 1.0}};
    kit::FillRectRadialGradient(win, box, ellipse, 0x000000, 0xFFFFFF, full, false);
    EXPECT_LE(Channel(kit::GetPixel(win, 60, 20), 8), 8) << "the centre colour reaches out to 0.4 from the edge";
    EXPECT_NEAR(Channel(kit::GetPixel(win, 79, 39), 8), 57, 10) << "and fades out beyond, at the corner";
}

} // namespace
