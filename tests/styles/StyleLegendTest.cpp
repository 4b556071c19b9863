// The legend block of a style, drawn into a headless legend window and
// into the print legend: the row texts (single values, ranges, the zero
// class), their colours, the narrowed number format and the layout's
// failure without a character width.
#include "tests/base/BaseFixture.h"
#include "tests/objects/HandMadeArrays.h"

#include "SOURCE/draw/LegendMetrics.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/StyleKinds.h"
#include "SOURCE/styles/StyleLegend.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct LegendText {
    int x = 0;
    int y = 0;
    int align = 0;
    uint32_t rgb = 0;
    std::string text;
};

class StyleLegendTest : public zlxtest::BaseFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mTypes.Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes.Add(-1, std::make_unique<CElementDesc>("NODE", 0, 1001, nullptr));
        gElementMngr = &mTypes;
        OpenNet();
        Make(1, "NODE", 1001);
        *mDescs[1]->ViewFlagsRef() = 1;
        Arr(1).AddObjects(2);
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mWin = NewWin(400);
        mSavedOptn = gOptnGraf;
        mSavedSize = gSize;
        mSavedPrint = gPrintLegend;
        gOptnGraf.StyleLegSign = 1;
        gOptnGraf.StyleLegAtoB = 1;
        gSize.CharWidth = 7;
        (void)TakeDrawRecord();
    }
    void TearDown() override
    {
        gOptnGraf = mSavedOptn;
        gSize = mSavedSize;
        gPrintLegend = mSavedPrint;
        (void)TakeDrawRecord();
        xvt_app_destroy();
        ReleaseArrays();
        gElementMngr = nullptr;
        BaseFixture::TearDown();
    }

    WINDOW NewWin(int width)
    {
        const RCT rct{0, 0, 300, width};
        return xvt_win_create(W_DOC, &rct, "Legende", 0, NULL_WIN, 0, EM_ALL,
                              [](WINDOW, EVENT*) -> long { return 0; }, 0);
    }
    static RCT Client(WINDOW win)
    {
        RCT client{};
        xvt_vobj_get_client_rect(win, &client);
        return {client.bottom - client.top, 0, 0, client.right - client.left};
    }

    // A colour style of the nodes with the bounds given and whole numbers.
    static void Setup(CColorStyle& style, std::vector<float> bounds, int ascending)
    {
        style.mMngrIndex = 1;
        std::strcpy(style.mName, "Druck");
        style.mStepCount = int(bounds.size()) - 1;
        for (size_t i = 0; i < bounds.size(); ++i)
            style.mStepBounds[i] = bounds[i];
        style.mFlags = ascending ? STYLE_ASCENDING : 0;
        std::strcpy(style.mNumFormat, "%.0lf");
    }

    // The texts drawn into the window since the last call.
    static std::vector<LegendText> Texts()
    {
        std::vector<LegendText> out;
        for (const std::string& line : TakeDrawRecord()) {
            if (line.rfind("LegendText ", 0) != 0)
                continue;
            std::istringstream in(line.substr(11));
            LegendText t;
            in >> t.x >> t.y >> t.align >> t.rgb;
            std::getline(in >> std::ws, t.text);
            out.push_back(t);
        }
        return out;
    }
    static std::vector<std::string> PrintedTexts()
    {
        std::vector<std::string> out;
        for (const std::string& line : TakeDrawRecord()) {
            if (line.rfind("HcDevDrawText ", 0) != 0)
                continue;
            std::istringstream in(line.substr(14));
            int x = 0, y = 0, align = 0;
            std::string text;
            in >> x >> y >> align;
            std::getline(in >> std::ws, text);
            out.push_back(text);
        }
        return out;
    }
    static const LegendText* Find(const std::vector<LegendText>& texts, const std::string& text)
    {
        for (const LegendText& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    static uint32_t Rgb(int32_t color) { return uint32_t(color) & 0xFFFFFFu; }

    CElementMngr mTypes;
    WINDOW mWin = NULL_WIN;
    OptnGraf mSavedOptn;
    SizeRec mSavedSize;
    PrintLegend mSavedPrint;
};

TEST(NarrowLegendFormat, TakesTheExcessFromWidthAndDecimals)
{
    struct Case {
        const char* format;
        int r;
        const char* narrowed;
    } cases[] = {
        {"%10.3lf", 3, "%7.0lf"}, {"%10.3lf", 1, "%9.2lf"}, {"%10.3lf", 0, "%10.3lf"},
        {"%3.1lf", 3, "%g"},      {"%.2lf", 1, "%g"},       {"%8.0lf", 7, "%1.0lf"},
    };
    for (const Case& c : cases) {
        char out[16];
        NarrowLegendFormat(c.format, c.r, out, sizeof out);
        EXPECT_STREQ(out, c.narrowed) << c.format << " by " << c.r;
    }
}

TEST_F(StyleLegendTest, RangeTextsOnScreenAndInPrint)
{
    struct Case {
        std::vector<float> bounds;
        int ascending;
        int sign;
        const char* screen;
        const char* printed;
    } cases[] = {
        {{10, 20, 30}, 1, 1, "]10-20]", "]10 - 20]"},
        {{10, 20, 30}, 1, 0, "10-20", "10 - 20"},
        {{30, 20, 10}, 0, 1, "[20-30[", "[20 - 30["},
        // Equal bounds give one text.
        {{10, 10, 30}, 1, 1, "10", "10"},
    };
    gPrintLegend = {.Left = 0, .Top = 2000, .Right = 400, .Bottom = 0, .PosX = 0, .PosY = 2000, .Size = 400,
                    .Gap = 5, .CharW = 5, .LineH = 20};
    for (const Case& c : cases) {
        CColorStyle style;
        Setup(style, c.bounds, c.ascending);
        gOptnGraf.StyleLegSign = c.sign;
        (void)style.DrawLegend(mWin, Client(mWin), 0, 0);
        EXPECT_NE(Find(Texts(), c.screen), nullptr) << c.screen;
        const int before = gPrintLegend.PosY;
        const int after = style.DrawLegendAt(mWin, 1);
        const std::vector<std::string> printed = PrintedTexts();
        EXPECT_NE(std::find(printed.begin(), printed.end(), c.printed), printed.end()) << c.printed;
        // The print position moves below the block: 3 rows of 40 and the gap.
        EXPECT_EQ(after, before - 3 * 40 - 5);
        EXPECT_EQ(gPrintLegend.PosY, after);
    }
}

TEST_F(StyleLegendTest, ZeroClassReadsEqualsZero)
{
    CColorStyle style;
    Setup(style, {30, 10, 0}, 0);
    style.mZeroClass = 1;
    (void)style.DrawLegend(mWin, Client(mWin), 0, 0);
    const std::vector<LegendText> texts = Texts();
    EXPECT_NE(Find(texts, "[10-30["), nullptr);
    EXPECT_NE(Find(texts, "= 0"), nullptr);
    EXPECT_EQ(Find(texts, "[0-10["), nullptr);
}

TEST_F(StyleLegendTest, SingleValuesRightAlignedWithSignsAndUnusedStepsGrey)
{
    gOptnGraf.StyleLegAtoB = 0;
    CColorStyle style;
    Setup(style, {40, 30, 20, 10}, 0);
    style.SetStepUsed(0);
    (void)style.DrawLegend(mWin, Client(mWin), 0, 0);
    const std::vector<LegendText> texts = Texts();
    const uint32_t text = Rgb(ColorOfIndex(GetUIColorIndex(0)));
    const uint32_t grey = Rgb(ColorOfIndex(GetUIColorIndex(1)));
    ASSERT_NE(GetUIColorIndex(0), GetUIColorIndex(1));
    // Row 0 and the row below a used step in the text colour, the others grey.
    const struct {
        const char* value;
        uint32_t rgb;
    } rows[] = {{"40", text}, {"30", text}, {"20", grey}, {"10", grey}};
    int right = -1;
    for (const auto& row : rows) {
        const LegendText* t = Find(texts, row.value);
        ASSERT_NE(t, nullptr) << row.value;
        EXPECT_EQ(t->rgb, row.rgb) << row.value;
        // Plain numbers end at one column.
        EXPECT_EQ(t->align, 4);
        if (right >= 0) {
            EXPECT_EQ(t->x, right);
        }
        right = t->x;
    }
    int signs = 0;
    for (const LegendText& t : texts)
        signs += t.text == ">=";
    EXPECT_EQ(signs, 3);

    // A style whose manager shows nothing is grey throughout.
    *mDescs[1]->ViewFlagsRef() = 0;
    (void)style.DrawLegend(mWin, Client(mWin), 0, 0);
    const std::vector<LegendText> hidden = Texts();
    // The title comes first; the rows follow, without signs.
    ASSERT_EQ(hidden.size(), 5u);
    for (size_t i = 1; i < hidden.size(); ++i)
        EXPECT_EQ(hidden[i].rgb, grey) << hidden[i].text;
}

TEST_F(StyleLegendTest, TooWideNumbersNarrowTheFormatWhileTheBlockIsDrawn)
{
    gOptnGraf.StyleLegAtoB = 0;
    CColorStyle style;
    Setup(style, {1234.6f, 12.345f}, 0);
    std::strcpy(style.mNumFormat, "%10.3lf");
    (void)style.DrawLegend(mWin, Client(mWin), 0, 0);
    EXPECT_NE(Find(Texts(), "1234.600"), nullptr);

    // A window whose number column is three characters too wide: the block
    // uses "%7.0lf".
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(mWin, &leading, &ascent, &descent);
    const int h = leading + ascent + descent, c = gSize.CharWidth;
    const int v = 6 + h + 4 + 2 * c;
    const int l = v + 8 * c;
    const WINDOW narrow = NewWin(l - 3 * c + 6);
    ASSERT_EQ(Client(narrow).right, l - 3 * c + 6);
    (void)style.DrawLegend(narrow, Client(narrow), 0, 0);
    const std::vector<LegendText> texts = Texts();
    EXPECT_NE(Find(texts, "1235"), nullptr);
    EXPECT_NE(Find(texts, "12"), nullptr);
    EXPECT_STREQ(style.mNumFormat, "%10.3lf");
}

TEST_F(StyleLegendTest, MeasuringDrawsNothingAndGivesTheBottom)
{
    CColorStyle style;
    Setup(style, {10, 20, 30}, 1);
    const int measured = style.DrawLegend(mWin, Client(mWin), 0, 1);
    EXPECT_TRUE(TakeDrawRecord().empty());
    EXPECT_EQ(style.DrawLegend(mWin, Client(mWin), 0, 0), measured);
    EXPECT_LT(measured, Client(mWin).top);
}

TEST_F(StyleLegendTest, NoCharacterWidthStopsTheBlock)
{
    OpenTraceFile();
    gSize.CharWidth = 0;
    CColorStyle style;
    Setup(style, {10, 20, 30}, 1);
    const WINDOW narrow = NewWin(20);
    const RCT block = Client(narrow);
    EXPECT_EQ(style.DrawLegend(narrow, block, 0, 0), block.top);
    EXPECT_TRUE(Texts().empty());
    EXPECT_NE(TraceText().find("CharW != 0"), std::string::npos);
}

} // namespace
