// The line-type samples on a dialog control and lines in user line types on
// a kit window: eight rows in the dashes the options hold when they are
// drawn, a white drawing area inside the control's margin, the control's
// Arial font as fontconfig resolves it, and a kit window's dashed line at
// the kit row it was asked for.
#include "SOURCE/base/WRect.h"
#include "SOURCE/charts/LineTypeDrawer.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/NativeDraw.h"
#include "platform/kit/Window.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr COLOR kRgbBlack = 0x000000;
constexpr COLOR kRgbWhite = 0xFFFFFF;
constexpr COLOR kRgbRed = 0xFF0000;

// A control of 200 x 100 pixels (drawing area top 7, left 2, bottom 98,
// right 198) on a dialog, and a kit window of the same size.
class LineTypeSamples : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(mSavedTypes, gOptnGraf.LineTypes, sizeof mSavedTypes);
        mSavedGssMax = gApplWin.GSSyMax;
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 300, 400};
        mDlg = xvt_win_create(W_DOC, &rct, "Linien", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        const RCT box{20, 20, 120, 220};
        mCtl = xvt_ctl_create(WC_GROUPBOX, &box, "", mDlg, 0, 200);
        ASSERT_NE(mCtl, NULL_WIN);
    }
    void TearDown() override
    {
        xvt_app_destroy();
        std::memcpy(gOptnGraf.LineTypes, mSavedTypes, sizeof mSavedTypes);
        gApplWin.GSSyMax = mSavedGssMax;
    }
    static void SetType(int i, std::initializer_list<char> dashes)
    {
        std::memset(gOptnGraf.LineTypes[i], 0, LINETYPESIZE);
        std::copy(dashes.begin(), dashes.end(), gOptnGraf.LineTypes[i]);
    }
    static COLOR Pixel(WINDOW win, int x, int y) { return kit::GetPixel(win, x, y) & 0xFFFFFF; }
    // Black pixels of row y between x0 and x1 (exclusive).
    static int BlackIn(WINDOW win, int y, int x0, int x1)
    {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += Pixel(win, x, y) == kRgbBlack;
        return n;
    }

    char mSavedTypes[LINETYPECOUNT][LINETYPESIZE] = {};
    int32_t mSavedGssMax = 0;
    WINDOW mDlg = NULL_WIN;
    WINDOW mCtl = NULL_WIN;
};

TEST_F(LineTypeSamples, EightRowsInTheDashesHeldWhenDrawn)
{
    // Long dashes on the odd rows, short ones on the even rows.
    for (int i = 0; i < LINETYPECOUNT; ++i)
        SetType(i, i % 2 ? std::initializer_list<char>{2, 8} : std::initializer_list<char>{8, 2});
    xvt_dwin_clear(mCtl, kRgbRed);
    DrawLineTypeSamples(mDlg, 200);

    // Spacing 91 / 8 + 1 = 12: rows at 13, 25, ... 97, from x 7 to 193.
    for (int i = 0; i < LINETYPECOUNT; ++i) {
        const int y = CLineTypeDrawer::SampleY(7, 98, i);
        ASSERT_EQ(y, 7 + 12 * i + 6);
        const int black = BlackIn(mCtl, y, 7, 193);
        if (i % 2)
            EXPECT_TRUE(black > 10 && black < 186 / 2) << "row " << i << ": short dashes, " << black;
        else
            EXPECT_GT(black, 186 / 2) << "row " << i << ": long dashes";
        EXPECT_EQ(BlackIn(mCtl, y, 2, 7), 0) << "row " << i << " keeps 5 pixels from the left";
        EXPECT_EQ(BlackIn(mCtl, y, 194, 198), 0) << "row " << i << " keeps 5 pixels from the right";
        EXPECT_EQ(BlackIn(mCtl, y - 3, 2, 198), 0) << "nothing between the rows";
    }
    // The drawing area is white, the margin of the control untouched.
    EXPECT_EQ(Pixel(mCtl, 100, 8), kRgbWhite);
    EXPECT_EQ(Pixel(mCtl, 100, 3), kRgbRed) << "7 pixels at the top";
    EXPECT_EQ(Pixel(mCtl, 1, 50), kRgbRed) << "2 pixels at the left";
    EXPECT_EQ(Pixel(mCtl, 199, 50), kRgbRed) << "2 pixels at the right";

    // The drawer reads the table when it draws: the first row follows a
    // change at once.
    const int before = BlackIn(mCtl, 13, 7, 193);
    SetType(0, {2, 8});
    DrawLineTypeSamples(mDlg, 200);
    EXPECT_LT(BlackIn(mCtl, 13, 7, 193), before / 2);
}

TEST_F(LineTypeSamples, ContentsDrawWithArialAsFontconfigResolvesIt)
{
    ZLX_REQUIRE_ORACLE("fc-match");
    std::string oracle;
    ASSERT_EQ(zlxtest::RunCapture({"fc-match", "-f", "%{family[0]}", "Arial"}, oracle), 0);

    class FontProbe : public CPortableGDI {
    public:
        using CPortableGDI::CPortableGDI;
        void Draw() override
        {
            const HDC dc = NativeDcOf(mHwnd);
            const HFONT font = SelectObject(dc, HFONT(nullptr));
            (void)SelectObject(dc, font);
            char family[80] = {};
            if (font)
                mFamily = ResolvedFontFamily(font, family, sizeof family);
            TEXTMETRICA tm;
            if (GetTextMetricsA(dc, &tm))
                mHeight = tm.tmHeight;
        }
        std::string mFamily;
        int mHeight = 0;
    };
    FontProbe probe(mDlg, 200);
    probe.Paint(0);
    EXPECT_EQ(probe.mFamily, oracle);
    EXPECT_EQ(probe.mHeight, 14) << "a cell 14 pixels high";
    // The font is the repaint's only: afterwards the context has none.
    const HDC dc = NativeDcOf(mCtl);
    EXPECT_EQ(SelectObject(dc, HFONT(nullptr)), nullptr);
}

TEST_F(LineTypeSamples, KitWindowLinesLieOnTheRowAskedFor)
{
    SetType(0, {8, 2});
    const RCT rct{0, 0, 100, 200};
    const WINDOW win = xvt_win_create(W_DOC, &rct, "Vorschau", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    ASSERT_NE(win, NULL_WIN);
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    // Turned at the window's height, and at the graphic window's height
    // where the plan has one.
    for (const int32_t gssMax : {0, 500}) {
        gApplWin.GSSyMax = gssMax;
        xvt_dwin_clear(win, COLOR_WHITE);
        CPortableGDI gdi(win);
        gdi.DrawLine(10, 30, client.right - 10, 30, COLOR_BLACK, 1, 1);
        const int black = BlackIn(win, 30, 10, client.right - 10);
        EXPECT_GT(black, (client.right - 20) / 2) << "GSSyMax " << gssMax;
        EXPECT_LT(black, client.right - 20) << "dashed, GSSyMax " << gssMax;
        EXPECT_EQ(BlackIn(win, 33, 0, client.right) + BlackIn(win, 27, 0, client.right), 0) << gssMax;
    }
}

} // namespace
