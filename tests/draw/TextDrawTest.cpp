// Text drawing: text angles, the reference point of aligned texts, texts
// on their way to the DXF export (read back by our reader and audited by
// ezdxf), wrapped texts, the plot-text metrics of the screen's preview and
// texts in a Windows font on a real window.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/DxfExport.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A stroke font whose digits and letters advance 10 font units, "." none
// and "h" 5; at scale 1/60 a font unit is a device unit.
VectorFontPtr TestFont()
{
    auto font = std::make_shared<VectorFont>();
    font->Header.CellWidth = 10;
    font->Header.CellHeight = 9;
    font->Strokes = {'B', 0, 0, 'L', 1, 0};
    auto add = [&](char c, int advance) {
        VectorGlyph g;
        g.Code = uint8_t(c);
        g.Offset = 0;
        g.Count = 2;
        g.Advance = int8_t(advance);
        g.Height = 9;
        font->Glyphs.push_back(g);
    };
    for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -,;"))
        add(c, 10);
    add('.', 0);
    add('h', 5);
    font->Header.Count = int16_t(font->Glyphs.size());
    font->Header.TableSize = uint16_t(9 * font->Glyphs.size());
    font->Header.StrokeSize = uint16_t(font->Strokes.size());
    return font;
}

// A TEXT entity as our DXF file holds it.
struct DxfText {
    double x = 0, y = 0, height = 0, angle = 0;
    std::string text;
};

std::vector<DxfText> ReadTexts(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        lines.push_back(l);
    }
    std::vector<DxfText> out;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::atoi(lines[i].c_str());
        const std::string& v = lines[i + 1];
        if (code == 0 && v == "TEXT")
            out.emplace_back();
        else if (!out.empty() && code == 0)
            break;
        else if (!out.empty()) {
            DxfText& t = out.back();
            if (code == 1) t.text = v;
            if (code == 10) t.x = std::atof(v.c_str());
            if (code == 20) t.y = std::atof(v.c_str());
            if (code == 40) t.height = std::atof(v.c_str());
            if (code == 50) t.angle = std::atof(v.c_str());
        }
    }
    // Texts are written one after the other; keep reading past the first.
    return out;
}

class TextDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        mView = gWorldView;
        mYMax = gApplWin.GSSyMax;
        mOutDev = gModes.OutDev;
        mPreview = gModes.OptnPreview;
        mSize = gSize;
        mGraf = gOptnGraf;
        mUser = gUserSizes;
        mSep = gDecimalSep;
        gWorldView = CViewTransform{.Scalx = 1, .Scaly = 1, .AxisxOff = 0, .AxisyOff = 0, .Cos = 1, .Sin = 0};
        gApplWin.GSSyMax = 1000;
        gDecimalSep = '.';
        mFont = TestFont();
    }
    void TearDown() override
    {
        if (gExport)
            (void)DXF_EXPORT::FileClose();
        gExport = 0;
        gWorldView = mView;
        gApplWin.GSSyMax = mYMax;
        gModes.OutDev = mOutDev;
        gModes.OptnPreview = mPreview;
        gSize = mSize;
        gOptnGraf = mGraf;
        gUserSizes = mUser;
        gDecimalSep = mSep;
        if (gKyxDrwTx.WinHFnt)
            DeleteObject(gKyxDrwTx.WinHFnt);
        gKyxDrwTx = KyxDrwTx{};
        gVectorFont = VectorFontState{};
    }
    // The stroke font at one font unit per device unit.
    void UseStrokeFont(int align, float dirX = 1, float dirY = 0, int upright = 1)
    {
        DrwTxSetFont(NULL_WIN, nullptr, mFont, 10.0f, dirX, dirY, upright, align, 3, 0, 0, 0);
    }
    void StartExport()
    {
        mFile = (mDir / "texts.dxf").string();
        ASSERT_EQ(DXF_EXPORT::FileOpen(mFile.c_str()), 0);
        ASSERT_EQ(DxfWriteHeader(), 0);
        gExport = 1;
    }
    std::vector<DxfText> EndExport()
    {
        gExport = 0;
        EXPECT_EQ(DXF_EXPORT::FileClose(), 0);
        return ReadTexts(mFile);
    }

    zlxtest::ScratchDir mDir;
    std::string mFile;
    VectorFontPtr mFont;
    CViewTransform mView;
    int32_t mYMax = 0;
    int mOutDev = 1;
    int mPreview = 0;
    SizeRec mSize;
    OptnGraf mGraf;
    decltype(gUserSizes) mUser;
    char mSep = '.';
};

TEST(TextAngle, TurnsLeftwardAndDownwardTextsWhenUpright)
{
    struct Case {
        float x, y;
        int upright, expected;
    };
    for (const Case& c : {Case{-1, 0, 1, 3600}, Case{-1, 0, 0, 1800}, Case{1, 0, 1, 0}, Case{0, 1, 1, 900},
                          Case{0.7071f, -0.7071f, 1, 3150}, Case{-0.7071f, 0.7071f, 1, 3150}})
        EXPECT_NEAR(TextAngle(c.x, c.y, c.upright), c.expected, 1) << c.x << "," << c.y << " upright " << c.upright;
    // Straight down is turned half a circle to read upwards. The angle
    // is taken with pi as 3.1415926 and truncated toward zero, so -90
    // degrees comes out a hair below -900 tenths and ends just below 900.
    EXPECT_EQ(TextAngle(0, -1, 1), 899);
    EXPECT_EQ(TextAngle(0, -1, 0), -900);
    EXPECT_EQ(TextAngle(-1, 0, 1), 3600);
    EXPECT_EQ(TextAngle(-1, 0, 0), 1800);
    EXPECT_EQ(TextAngle(1, 0, 1), 0);
}

TEST_F(TextDraw, StrokeFontScaleAndItsZeroCellHeight)
{
    int w = 0;
    int h = 0;
    EXPECT_NEAR(VectorFontScale(mFont.get(), 10.0f, &w, &h), 1.0f / 60, 1e-6);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(VectorFontScale(nullptr, 10.0f, &w, &h), 1.0f);
    VectorFont flat = *mFont;
    flat.Header.CellHeight = 0;
    EXPECT_EQ(VectorFontScale(&flat, 10.0f, &w, &h), 1.0f) << "\"y = 0\" is drawn at scale 1";

    UseStrokeFont(1);
    EXPECT_EQ(gKyxDrwTx.UseWinFont, 0);
    EXPECT_NEAR(gKyxDrwTx.LineH, 9 * 1.35f, 1e-4);
    int tw = 0;
    float fw = 0;
    MeasurePlotText("12.5", &tw, nullptr, &fw, nullptr);
    EXPECT_NEAR(fw, 30, 1e-3);
}

TEST_F(TextDraw, AlignedTextsMoveTheirReferencePoint)
{
    StartExport();
    struct Case {
        int align;
        const char* text;
        float maxWidth;
        double shift; // how far the text starts before the point
    };
    const std::vector<Case> cases = {
        {1, "125", 0, 0},       {2, "125", 0, 15},      {4, "125", 0, 30},
        {3, "12.5", 0, 20},     {3, "125", 0, 15},      // no separator: centred
        {3, "1.2345", 40, 30},  // 50 wide, left part 10: the right part keeps to 20
        {3, "1.2h", 40, 10},    // 25 wide, same left part
    };
    for (const Case& c : cases) {
        UseStrokeFont(c.align);
        ASSERT_EQ(DrwTxDrawPlotText(500, 300, c.text, c.maxWidth, 0), 0) << c.text;
    }
    const std::vector<DxfText> texts = EndExport();
    ASSERT_EQ(texts.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(texts[i].text, cases[i].text);
        EXPECT_NEAR(500 - texts[i].x, cases[i].shift, 1.0) << cases[i].text << " align " << cases[i].align;
        EXPECT_NEAR(texts[i].y, 300, 1.0);
    }
}

TEST_F(TextDraw, ExportWritesACleanedCopyAtTheWorldHeightAndAngle)
{
    const char original[] = "Pumpe\xAE\r\nNord";
    UseStrokeFont(1, -1, 0, 1);
    gWorldView.Scalx = gWorldView.Scaly = 2;
    StartExport();
    ASSERT_EQ(DrwTxDrawPlotText(100, 200, original, 0, 1), 0);
    const std::vector<DxfText> texts = EndExport();
    EXPECT_STREQ(original, "Pumpe\xAE\r\nNord") << "the caller's text is unchanged";
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Pumpe(R)  Nord");
    EXPECT_DOUBLE_EQ(texts[0].height, 10 / 2.0 * 0.5) << "Size / Scalx * 0.5";
    EXPECT_DOUBLE_EQ(texts[0].angle, 360) << "TextAngle / 10, leftward text turned upright";

    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::string out;
    if (zlxtest::RunCapture({zlxtest::kPython, "-c", "import ezdxf"}, out) != 0) {
        if (zlxtest::InCI())
            FAIL() << "python3-ezdxf is missing; run scripts/setup";
        GTEST_SKIP() << "python3-ezdxf is not installed";
    }
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, (zlxtest::SourceDir() / "tests/maps/dxf_audit.py").string(), mFile},
                                  out),
              0)
        << out;
    EXPECT_NE(out.find("errors 0"), std::string::npos) << out;
    // "Pumpe(R)  Nord", height 2.5, rotation 360, standard colour 3 (dark
    // green, AutoCAD colour 92).
    EXPECT_NE(out.find("2.5 360 92 50756d706528522920204e6f7264"), std::string::npos) << out;
}

TEST_F(TextDraw, WrappedTextsBreakAfterSeparatorsAndCutLongWords)
{
    struct Case {
        const char* what;
        std::string text;
        int right;
        std::vector<std::string> lines;
    };
    const std::string longWord(1100, 'A');
    const std::vector<Case> cases = {
        {"no edge: one line per carriage return", "AB CD\r\nEF\rG", 0, {"AB CD", "EF", "G"}},
        {"after the hyphen", "HAUPT-STRASSE 12", 180, {"HAUPT-", "STRASSE", "12"}},
        {"a word wider than the edge", "ABCDEFGH", 150, {"ABCD", "EFGH"}},
        {"a single character too wide ends", "AB", 105, {}},
        // A DXF text value holds at most 511 characters.
        {"1100 characters", longWord, 0, {longWord.substr(0, 511)}},
    };
    for (const Case& c : cases) {
        StartExport();
        UseStrokeFont(1);
        const float y = DrwTxWrapText(100, 500, c.right, 0, c.text.c_str(), 0);
        const std::vector<DxfText> texts = EndExport();
        std::vector<std::string> got;
        for (const DxfText& t : texts)
            got.push_back(t.text);
        EXPECT_EQ(got, c.lines) << c.what;
        EXPECT_NEAR(y, 500 - gKyxDrwTx.LineH * float(c.lines.size()), 0.01) << c.what;
    }
    UseStrokeFont(1);
    const std::string many = std::string(600, 'A') + " " + std::string(600, 'B');
    EXPECT_NEAR(DrwTxWrapText(0, 500, 7000, 0, many.c_str(), 1), 500 - 2 * gKyxDrwTx.LineH, 0.01)
        << "1201 characters measured in two lines, nothing drawn";
}

TEST_F(TextDraw, PrintfDrawsFormattedTextsOfAnyLength)
{
    StartExport();
    UseStrokeFont(1);
    const std::string tail(600, 'X');
    ASSERT_EQ(DrwTxPrintf(10, 20, "%d %s", 42, tail.c_str()), 0);
    ASSERT_EQ(DrwTxPrintfAt(10.4f, 40.6f, "%.1f", 2.5), 0);
    const std::vector<DxfText> texts = EndExport();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, ("42 " + tail).substr(0, 511))
        << "longer than 132 characters, kept up to the 511 a DXF text value holds";
    EXPECT_EQ(texts[1].text, "2.5");
    EXPECT_NEAR(texts[1].y, 40, 0.01) << "DevInt drops the fraction";
}

// A plan window to measure the value texts on, with the Arial TrueType
// font chosen and the output scale given; everything set goes with it.
class PlanWindow {
public:
    explicit PlanWindow(float outputScale) : mOutputScale(gOutputScale) { gOutputScale = outputScale; }
    PlanWindow(const PlanWindow&) = delete;
    PlanWindow& operator=(const PlanWindow&) = delete;
    ~PlanWindow()
    {
        gOutputScale = mOutputScale;
        DeleteObject(gKyxDrwTx.WinHFnt);
        gKyxDrwTx.WinHFnt = nullptr;
        gApplWin.GrafWin = NULL_WIN;
        if (mWin != NULL_WIN)
            xvt_vobj_destroy(mWin);
        if (mApp)
            xvt_app_destroy();
    }
    bool Open()
    {
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        mApp = xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config);
        const RCT rct{0, 0, 400, 400};
        if (mApp)
            mWin = xvt_win_create(W_DOC, &rct, "Plan", 0, NULL_WIN, 0, EM_ALL,
                                  [](WINDOW, EVENT*) -> long { return 0; }, 0);
        gApplWin.GrafWin = mWin;
        std::snprintf(gApplSetup.FachLogFont.lfFaceName, LF_FACESIZE, "Arial");
        gOptnGraf.FachTrueType = 1;
        return mWin != NULL_WIN;
    }

private:
    float mOutputScale;
    bool mApp = false;
    WINDOW mWin = NULL_WIN;
};

// The screen's value texts: the size in points becomes pixels at the
// screen's 3.7 pixels per mm, the Windows font takes it as its character
// height, and the character width is an eighth of "1234.567" as Arial's
// advance widths give it (digits 1139, "." 569 of 2048 units per em).
TEST_F(TextDraw, ScreenValueTextsTakeTheirPointSizeAsPixelsOfTheCharacterHeight)
{
    PlanWindow plan(3.7f);
    ASSERT_TRUE(plan.Open());
    gModes.OptnPreview = 0;
    gModes.OutDev = 1;
    gSize.PixPerMm = 3.7f;
    const struct {
        float points;
        int size;
        int charW;
    } cases[] = {
        {10, 13, 6}, // 13.05 pixels; "1234.567" 54 pixels wide
        {8, 10, 5},  // 10.44 pixels; 42 wide
        {12, 16, 8}, // 15.66 pixels; 67 wide
    };
    for (const auto& c : cases) {
        gUserSizes.SigFach = c.points;
        DrwTxResetScale();
        EXPECT_EQ(gSize.PlotTextSize, c.size) << c.points << " points";
        EXPECT_EQ(gSize.PlotCharW, c.charW) << c.points << " points";
        EXPECT_EQ(gKyxDrwTx.PlotCharW, float(c.charW)) << c.points << " points";
    }
}

TEST_F(TextDraw, SmallPreviewFontsAreMeasuredFiveTimesLarger)
{
    PlanWindow plan(1);
    ASSERT_TRUE(plan.Open());
    gModes.OptnPreview = 1;
    gModes.OutDev = 1;
    gSize.PixPerMm = 1.0f;
    gUserSizes.ScalPrint = 100;
    gUserSizes.PltFach = 5.7f; // a plot size of 2 device units
    DrwTxResetScale();
    EXPECT_EQ(gSize.PlotTextSize, 2);
    const float small = gKyxDrwTx.PlotLineH;
    gUserSizes.PltFach = 28.4f; // five times the size, measured directly
    DrwTxResetScale();
    EXPECT_EQ(gSize.PlotTextSize, 10);
    EXPECT_GT(small, 0.0f);
    EXPECT_NEAR(small * 5, gKyxDrwTx.PlotLineH, gKyxDrwTx.PlotLineH * 0.12f)
        << "measured at five times the size and divided by 5, not at a size of 2";
}

} // namespace
