// Kit font objects and their serialised form, and points translated
// between the coordinate systems of windows.
#include "platform/kit/FontMap.h"
#include "platform/kit/FontSerial.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/VobjPoints.h"
#include "tests/kit/KitFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct FontDeleter {
    void operator()(KitFontObj* f) const { xvt_font_destroy(f); }
};
using Font = std::unique_ptr<KitFontObj, FontDeleter>;

Font Make(const char* family, long size, unsigned long style)
{
    Font f(xvt_font_create());
    xvt_font_set_family(f.get(), family);
    xvt_font_set_size(f.get(), size);
    xvt_font_set_style(f.get(), style);
    return f;
}

std::string Serialized(KitFontObj* f)
{
    const long n = xvt_font_serialize(f, nullptr, 0);
    std::string out(size_t(n), '\0');
    EXPECT_EQ(n, xvt_font_serialize(f, out.data(), n));
    return out;
}

// Whatever the family holds, the serialised text restores the same font.
TEST(FontSerialTest, SerialisedFontsComeBackTheSame)
{
    struct Case {
        const char* family;
        long size;
        unsigned long style;
    };
    for (const Case& c : {Case{"helvetica", 10, 0}, Case{"Courier New", 10, kit::KFS_BOLD | kit::KFS_ITALIC},
                          Case{"a;size=3;style=9", 7, kit::KFS_UNDERLINE}, Case{"\xC4rial \xFC", 999, 0xFF},
                          Case{"", 1, 0}}) {
        const Font f = Make(c.family, c.size, c.style);
        const std::string bytes = Serialized(f.get());
        EXPECT_EQ('\0', bytes.back());
        const Font back(xvt_font_deserialize(bytes.data(), long(bytes.size())));
        ASSERT_NE(nullptr, back) << c.family;
        char family[256];
        ASSERT_TRUE(xvt_font_get_family(back.get(), family, sizeof family));
        EXPECT_STREQ(c.family, family);
        EXPECT_EQ(c.size, xvt_font_get_size(back.get()));
        EXPECT_EQ(c.style, xvt_font_get_style(back.get()));
    }
}

TEST(FontSerialTest, BadBytesGiveNoFont)
{
    const Font f = Make("helvetica", 12, kit::KFS_BOLD);
    const std::string good = Serialized(f.get());
    for (const std::string& bad : {std::string("XVTFONT/1;family=x;size=;style=0"), std::string("XVTFONT/1;size=3"),
                                   std::string("XVTFONT/1;family=x;size=0;style=0"), std::string("garbage"),
                                   good.substr(0, good.size() / 2), std::string()})
        EXPECT_EQ(nullptr, xvt_font_deserialize(bad.data(), long(bad.size()))) << bad;
    // A buffer too small takes nothing.
    std::string small(good.size() - 1, 'x');
    EXPECT_EQ(0, xvt_font_serialize(f.get(), small.data(), long(small.size())));
    EXPECT_EQ(0, xvt_font_serialize(nullptr, nullptr, 0));
    // A portable description is a font too.
    const std::string portable = "HELVETICA,14,BOLD";
    const Font p(xvt_font_deserialize(portable.c_str(), long(portable.size())));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(14, xvt_font_get_size(p.get()));
    EXPECT_EQ(unsigned(kit::KFS_BOLD), xvt_font_get_style(p.get()));
}

class TranslatePointsTest : public kittest::KitApp {};

// A child's client points on the screen and in a sibling window.
TEST_F(TranslatePointsTest, PointsMoveByTheWindowsOrigins)
{
    const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    const auto screen = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    RCT taskOuter{};
    xvt_vobj_get_outer_rect(task, &taskOuter);
    RCT a{20, 30, 120, 230};
    RCT b{50, 10, 150, 110};
    const WINDOW left = xvt_win_create(W_PLAIN, &a, "", 0, task, 0, EM_ALL, &TaskHandler, 0);
    const WINDOW right = xvt_win_create(W_PLAIN, &b, "", 0, task, 0, EM_ALL, &TaskHandler, 0);
    ASSERT_NE(NULL_WIN, left);
    ASSERT_NE(NULL_WIN, right);
    PNT onScreen{5, 7};
    xvt_vobj_translate_points(left, screen, &onScreen, 1);
    PNT taskOrigin{0, 0};
    xvt_vobj_translate_points(task, screen, &taskOrigin, 1);
    EXPECT_EQ(taskOrigin.v + 20 + 5, onScreen.v);
    EXPECT_EQ(taskOrigin.h + 30 + 7, onScreen.h);
    PNT points[2] = {{5, 7}, {0, 0}};
    xvt_vobj_translate_points(left, right, points, 2);
    EXPECT_EQ((PNT{5 + 20 - 50, 7 + 30 - 10}), points[0]);
    EXPECT_EQ((PNT{20 - 50, 30 - 10}), points[1]);
    // And back.
    xvt_vobj_translate_points(right, left, points, 2);
    EXPECT_EQ((PNT{5, 7}), points[0]);
    // An unknown window leaves the points as they are.
    PNT kept{1, 2};
    xvt_vobj_translate_points(reinterpret_cast<WINDOW>(0x7777), screen, &kept, 1);
    EXPECT_EQ((PNT{1, 2}), kept);
}

} // namespace
