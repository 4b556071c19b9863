// Portable font descriptions, their Pango form checked with fontconfig and
// pango-view, Windows descriptors, scaling and metrics.
#include "platform/kit/FontMap.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using namespace kit;

TEST(FontMap, PortableDescriptionsRoundTrip)
{
    const struct {
        const char* portable;
        const char* back;
        const char* native;
    } cases[] = {
        {"HELVETICA,10,BOLD", "helvetica,10,BOLD", "DejaVu Sans Bold 10"},
        {"", "fixed,12", "DejaVu Sans Mono 12"},
        {"   ", "fixed,12", "DejaVu Sans Mono 12"},
        {"Times/14/italic/bold", "times,14,BOLD,ITALIC", "DejaVu Serif Bold Italic 14"},
        {"SYSTEM", "system,12", "DejaVu Sans 12"},
        {"Courier New,9,UNDER,STRIKEOUT", "Courier New,9,STRIKEOUT,UNDERLINE", "DejaVu Sans Mono 9"},
        {"fixed,8,BLINK,INVERSE,OUTLINE,SHADOW", "fixed,8,BLINK,INVERSE,OUTLINE,SHADOW", "DejaVu Sans Mono 8"},
        {"helvetica,0", "helvetica,12", "DejaVu Sans 12"},
    };
    for (const auto& c : cases) {
        const KitFont font = PortableToFont(c.portable);
        EXPECT_EQ(FontToPortable(font), c.back) << c.portable;
        EXPECT_EQ(PortableToNative(c.portable), c.native) << c.portable;
    }
    const KitFont longFamily = PortableToFont(std::string(100, 'f') + ",10");
    EXPECT_EQ(longFamily.family.size(), 79u);
    // Style words only as far as the room allows, whole words only.
    EXPECT_EQ(FontToPortable(PortableToFont("helvetica,10,BOLD,ITALIC"), 18), "helvetica,10,BOLD");
}

TEST(FontMap, WindowsDescriptors)
{
    EXPECT_EQ(WindowsFontDesc("WIN:Arial,12,bold,under"), "NT_01/-16/0/0/0/700/0/1/0/0/4/0/0/32/Arial");
    EXPECT_EQ(WindowsFontDesc("WIN:Wingdings,10"), "NT_01/-13/0/0/0/400/0/0/0/2/4/0/0/0/Wingdings");
    EXPECT_EQ(WindowsFontDesc("WIN:Courier New,10,italic,oem"), "NT_01/-13/0/0/0/400/1/0/0/255/4/0/0/49/Courier New");
    const std::string stored = "NT_01/-16/0/0/0/700/1/0/0/0/4/0/0/32/Arial";
    EXPECT_EQ(PortableToNative(stored), stored); // used as it is
    const KitFont font = PortableToFont(stored);
    EXPECT_EQ(FontToPortable(font), "Arial,12,BOLD,ITALIC");
    EXPECT_EQ(FontToPortable(PortableToFont("WIN:Times New Roman,14,bold")), "Times New Roman,14,BOLD");
}

TEST(FontMap, ScalingAndMetrics)
{
    const KitFont font = PortableToFont("HELVETICA,10");
    EXPECT_EQ(ScaleFont(font, 1.5).size, 15);
    EXPECT_EQ(ScaleFont(font, 0.01).size, 1);
    const int w10 = FontCharWidth(font);
    const int w20 = FontCharWidth(ScaleFont(font, 2));
    EXPECT_GT(w10, 3);
    EXPECT_NEAR(w20, 2 * w10, 2);
    EXPECT_GT(FontLineHeight(ScaleFont(font, 2)), FontLineHeight(font));
}

TEST(FontMap, NativeFamiliesAreInstalledFontsOfTheRightKind)
{
    ZLX_REQUIRE_ORACLE("fc-match");
    const struct {
        const char* portable;
        const char* spacing; // fontconfig: 100 monospace, "" proportional
        const char* style;
    } cases[] = {{"FIXED,12", "100", "Book"},
                 {"HELVETICA,10,BOLD", "", "Bold"},
                 {"TIMES,10,ITALIC", "", "Italic"},
                 {"courier,10,BOLD", "100", "Bold"}};
    for (const auto& c : cases) {
        const KitFont font = PortableToFont(c.portable);
        std::string pattern = PangoFamily(font.family);
        if (font.style & KFS_BOLD)
            pattern += ":bold";
        if (font.style & KFS_ITALIC)
            pattern += ":italic";
        std::string out;
        ASSERT_EQ(zlxtest::RunCapture({"fc-match", "-f", "%{family[0]}|%{spacing}|%{style[0]}", pattern}, out), 0);
        EXPECT_EQ(out, std::string(PangoFamily(font.family)) + "|" + c.spacing + "|" + c.style) << c.portable;
    }
}

TEST(FontMap, PangoViewRendersTheNativeDescription)
{
    ZLX_REQUIRE_ORACLE("pango-view");
    zlxtest::ScratchDir dir;
    for (const char* portable : {"HELVETICA,10,BOLD", "", "TIMES,14,ITALIC"}) {
        const auto png = dir / "f.png";
        std::string out;
        EXPECT_EQ(zlxtest::RunCapture({"pango-view", "-q", "--font=" + PortableToNative(portable), "--text=Hint",
                                       "--output=" + png.string()},
                                      out),
                  0)
            << portable;
        EXPECT_FALSE(zlxtest::ScratchDir::read(png).empty()) << portable;
    }
}

} // namespace
