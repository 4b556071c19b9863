// Windows-style fonts on the native context: the faces fontconfig's
// aliases choose, the metrics of negative and positive heights, and where
// turned text leaves its ink.
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/NativeFont.h"
#include "tests/kit/KitFixture.h"
#include "tests/support/Oracle.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using kittest::KitApp;

LOGFONTA Font(const char* face, int height, int escapement = 0, int weight = 0)
{
    LOGFONTA lf;
    lf.lfHeight = height;
    lf.lfEscapement = escapement;
    lf.lfWeight = weight;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face);
    return lf;
}

WINDOW MakeWindow()
{
    const RCT rct{0, 0, 200, 200};
    return xvt_win_create(W_DOC, &rct, "Text", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
}

struct Box {
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
};

// The box of the dark pixels of the window.
Box InkBox(WINDOW win)
{
    Box b;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if ((kit::GetPixel(win, x, y) & 0xFF) < 128) {
                b.x1 = std::min(b.x1, x);
                b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x);
                b.y2 = std::max(b.y2, y);
            }
    return b;
}

TEST(NativeFont, WindowsFacesResolveThroughFontconfigAliases)
{
    ZLX_REQUIRE_ORACLE("fc-match");
    struct Case {
        const char* face;
        const char* expected;
    };
    for (const Case& c : {Case{"Arial", "Liberation Sans"}, Case{"Courier New", "Liberation Mono"},
                          Case{"MS Sans Serif", "DejaVu Sans"}, Case{"Segoe UI", "DejaVu Sans"}}) {
        std::string oracle;
        ASSERT_EQ(zlxtest::RunCapture({"fc-match", "-f", "%{family[0]}", c.face}, oracle), 0);
        const LOGFONTA lf = Font(c.face, -12);
        HFONT f = CreateFontIndirectA(&lf);
        ASSERT_NE(f, nullptr);
        char family[80];
        EXPECT_EQ(std::string(ResolvedFontFamily(f, family, sizeof family)), oracle) << c.face;
        EXPECT_EQ(oracle, c.expected) << c.face << ": fonts-liberation and fonts-dejavu-core pin the faces";
        EXPECT_TRUE(DeleteObject(f));
    }
}

TEST_F(KitApp, HeightsGiveEmOrCellAndMetricsAddUp)
{
    const WINDOW win = MakeWindow();
    HDC dc = reinterpret_cast<HDC>(xvt_vobj_get_attr(win, ATTR_NATIVE_GRAPHIC_CONTEXT));
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc, NativeDcOf(win)) << "the same context each time";

    const LOGFONTA em = Font("Arial", -20);
    const LOGFONTA cell = Font("Arial", 20);
    HFONT fe = CreateFontIndirectA(&em);
    HFONT fc = CreateFontIndirectA(&cell);
    TEXTMETRICA te, tc;
    EXPECT_FALSE(GetTextMetricsA(dc, &te)) << "no font selected yet";
    EXPECT_EQ(SelectObject(dc, fe), nullptr);
    ASSERT_TRUE(GetTextMetricsA(dc, &te));
    EXPECT_EQ(SelectObject(dc, fc), fe);
    ASSERT_TRUE(GetTextMetricsA(dc, &tc));
    EXPECT_GT(te.tmHeight, 20) << "an em height of 20 has a taller cell";
    EXPECT_NEAR(tc.tmHeight, 20, 1) << "a positive height is the cell";
    EXPECT_EQ(te.tmHeight, te.tmAscent + te.tmDescent);
    EXPECT_NEAR(te.tmInternalLeading, te.tmHeight - 20, 1);

    SIZE one, two;
    SelectObject(dc, fe);
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "0", 1, &one));
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "00", -1, &two));
    EXPECT_GT(one.cx, 5);
    EXPECT_NEAR(two.cx, 2 * one.cx, 1);
    EXPECT_EQ(one.cy, te.tmHeight);

    const LOGFONTA bold = Font("Arial", -20, 0, 700);
    HFONT fb = CreateFontIndirectA(&bold);
    SelectObject(dc, fb);
    SIZE wide;
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "Mmmm", -1, &wide));
    SelectObject(dc, fe);
    SIZE plain;
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "Mmmm", -1, &plain));
    EXPECT_GT(wide.cx, plain.cx) << "weight 700 is bold";

    EXPECT_TRUE(DeleteObject(fe));
    EXPECT_FALSE(DeleteObject(fe)) << "a deleted font is unknown";
    EXPECT_FALSE(GetTextMetricsA(dc, &te)) << "deleting deselects";
    EXPECT_TRUE(DeleteObject(fc));
    EXPECT_TRUE(DeleteObject(fb));
}

TEST_F(KitApp, TextStartsAtTheBaseLineAndTurnsWithTheEscapement)
{
    struct Case {
        int escapement;
        const char* what;
    };
    for (const Case& c : {Case{0, "along x"}, Case{900, "upwards"}, Case{1800, "upside down"}}) {
        const WINDOW win = MakeWindow();
        HDC dc = NativeDcOf(win);
        const LOGFONTA lf = Font("DejaVu Sans", -20, c.escapement);
        HFONT f = CreateFontIndirectA(&lf);
        SelectObject(dc, f);
        SetTextAlign(dc, TA_BASELINE);
        SetTextColor(dc, 0);
        SetBkMode(dc, TRANSPARENT);
        ASSERT_TRUE(TextOutA(dc, 100, 100, "EEEE", -1));
        const Box b = InkBox(win);
        ASSERT_GE(b.x2, 0) << c.what;
        if (c.escapement == 0) {
            EXPECT_NEAR(b.x1, 100, 3) << c.what;
            EXPECT_GT(b.x2, 130) << c.what;
            EXPECT_LE(b.y2, 100) << c.what << ": capitals sit on the base line";
            EXPECT_LT(b.y1, 90) << c.what;
        } else if (c.escapement == 900) {
            EXPECT_NEAR(b.y2, 100, 3) << c.what;
            EXPECT_LT(b.y1, 70) << c.what;
            EXPECT_LE(b.x2, 100) << c.what << ": the letters lie left of the base line";
        } else {
            EXPECT_NEAR(b.x2, 100, 3) << c.what;
            EXPECT_LT(b.x1, 70) << c.what;
            EXPECT_GE(b.y1, 99) << c.what << ": the letters hang below the base line";
        }
        DeleteObject(f);
        xvt_vobj_destroy(win);
    }
}

} // namespace
