// The value texts of objects over a real network: the value of one field
// shortened to the width limit, with unit and label when they fit; the
// lines of an object's plot-field list, its common block and its in-line
// pipe texts; placing a block beside a line; the size of the texts of one
// record and of any record; the tooltip text. The value texts use a stroke
// font whose every character is 10 device units wide.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A stroke font of one stroke per glyph whose printable characters all
// advance 10 font units; at the scale 1/60 a font unit is a device unit.
VectorFontPtr PlotFont()
{
    auto font = std::make_shared<VectorFont>();
    font->Header.CellWidth = 10;
    font->Header.CellHeight = 9;
    font->Strokes = {'B', 0, 0, 'L', 1, 0};
    for (int c = 32; c < 127; ++c) {
        VectorGlyph g;
        g.Code = uint8_t(c);
        g.Count = 2;
        g.Advance = 10;
        g.Height = 9;
        font->Glyphs.push_back(g);
    }
    font->Header.Count = int16_t(font->Glyphs.size());
    font->Header.TableSize = uint16_t(9 * font->Glyphs.size());
    font->Header.StrokeSize = uint16_t(font->Strokes.size());
    return font;
}

constexpr const char* kFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); GEOH N(8,2); NOTE C(20); CALCBAD N(2,0)";

class PlotTextsTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedOutDev = gModes.OutDev;
        mSavedPreview = gModes.OptnPreview;
        mSavedFont = gApplSetup.VfFach;
        gApplSetup.VfFach = PlotFont();
        gDrawWin = NULL_WIN;
        SetSizes();
        gGraphxState.TextAlign = 0;
        gGraphxState.TextVert = 0;
        gPlotTx = PlotTx{};
        gModes.OutDev = 1;
        gModes.OptnPreview = 0;
        gExport = 0;
        gOptnGraf.FachGroes = 0;
        gOptnGraf.FachNam = 0;
        gOptnGraf.NoShortStrings = 0;
        gOptnGraf.FachTrueType = 0;
        gOptnGraf.FachFillBlock = 0;
        gOptnGraf.FachFillFrame = 0;
        gOptnGraf.StrFachDataInLine = 0;
    }

    // Texts 10 per character wide in the stroke font, lines 13 high;
    // opening a network recomputes the sizes, so these are set again after
    // it.
    static void SetSizes()
    {
        gSize.PlotCharW = 10;
        gSize.PlotLineH = 13;
        gSize.PlotLineSp = 0;
        gSize.LineUnitF = 1.0f;
        gSize.UnitX = 1;
        gKyxDrwTx = KyxDrwTx{};
        gKyxDrwTx.VectScale = 1.0f / 60;
        gOptnGraf.FachTrueType = 0;
    }

    void TearDown() override
    {
        gModes.OutDev = mSavedOutDev;
        gModes.OptnPreview = mSavedPreview;
        gExport = 0;
        gGraphxState.TextAlign = 0;
        gGraphxState.TextVert = 0;
        gApplSetup.VfFach = mSavedFont;
        gVectorFont = VectorFontState{};
        gKyxDrwTx = KyxDrwTx{};
        ElementsFixture::TearDown();
    }

    // One node with the row, its plot-field list the named fields.
    void OneNode(const std::string& row, const std::vector<const char*>& list)
    {
        OpenNet('W', {row}, {}, {}, kFields);
        ASSERT_FALSE(HasFatalFailure());
        SetSizes();
        mDb = mNetz->Obj(KNOMNGR)->DB();
        ASSERT_NE(nullptr, mDb);
        SetList(list);
        mDb->ReadRec(0);
        TakeDrawRecord();
    }

    void SetList(const std::vector<const char*>& list)
    {
        mDb->GrafFlds().Clear();
        for (const char* name : list)
            ASSERT_LT(0, mDb->GrafFlds().Insert(mDb->FldNo(name), -1)) << name;
    }

    // Gives the field a unit and a short label.
    void Describe(const char* name, const char* unit, const char* label)
    {
        OneObjFld* d = mDb->FindFldDesc(name, nullptr);
        ASSERT_NE(nullptr, d) << name;
        std::snprintf(d->Unit, sizeof d->Unit, "%s", unit);
        std::snprintf(d->PlotText, sizeof d->PlotText, "%s", label);
        mDb->BuildFldDescs();
    }

    std::string Format(const char* name)
    {
        char out[256];
        return FormatPlotValue(out, mDb, KNOMNGR, mDb->FldNo(name));
    }

    static std::vector<std::string> Starting(const std::vector<std::string>& rec, const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const std::string& l : rec)
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }

    int mSavedOutDev = 1;
    int mSavedPreview = 0;
    VectorFontPtr mSavedFont;
    CKyxDbObj* mDb = nullptr;
};

// Numbers lose decimals first and keep their integer digits; other texts
// are cut from the end down to one character unless short strings are
// kept; unit and label are left away when they would not fit.
TEST_F(PlotTextsTest, ValuesShortenToTheWidthLimit)
{
    OneNode("('K1', 0, 0, 234.56, 'Main-Street', 0)", {"KNAM", "GEOH", "NOTE"});
    Describe("GEOH", "m", "H");
    struct Case {
        const char* fld;
        float maxWidth;
        int groes, nam, keepStrings;
        const char* expected;
    };
    const Case cases[] = {
        {"GEOH", 0, 0, 0, 0, "234.56"},
        {"GEOH", 50, 0, 0, 0, "234.6"},      // one decimal goes
        {"GEOH", 20, 0, 0, 0, "235"},        // all decimals and the separator go, the digits stay
        {"NOTE", 0, 0, 0, 0, "Main-Street"},
        {"NOTE", 30, 0, 0, 0, "Mai"},
        {"NOTE", 5, 0, 0, 0, "M"},           // one character is left
        {"NOTE", 30, 0, 0, 1, "Main-Street"},
        {"GEOH", 0, 1, 1, 0, "H=234.56m"},
        {"GEOH", 80, 1, 1, 0, "234.56m"},    // the label would not fit
        {"GEOH", 65, 1, 1, 0, "234.56"},     // nor the unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fld) + " " + std::to_string(c.maxWidth));
        gOptnGraf.FachGroes = c.groes;
        gOptnGraf.FachNam = c.nam;
        gOptnGraf.NoShortStrings = c.keepStrings;
        PlotTextSetup(0, 0, 0, 13, 1, 0, 0, c.maxWidth, 0);
        EXPECT_EQ(c.expected, Format(c.fld));
    }
}

// The lines of an object step down from the reference point, the gap only
// after the first; an empty list draws nothing and keeps the point; in the
// screen's print preview with tiny lines each text is a line of its width.
TEST_F(PlotTextsTest, ObjectLinesGapEmptyListAndTinyPreview)
{
    OneNode("('K1', 0, 0, 12.5, 'x', 0)", {"KNAM", "GEOH", "NOTE"});
    PlotTextSetup(100, 200, 0, 13, 1, 0, 7, 0, 0);
    ASSERT_EQ(0, PlotObjectTexts(Kno(1)));
    EXPECT_EQ((std::vector<std::string>{"PlotTextDraw K1", "PlotTextDraw 12.50", "PlotTextDraw x"}),
              Starting(TakeDrawRecord(), "PlotTextDraw"));
    EXPECT_EQ(100, gPlotTx.X);
    EXPECT_EQ(200 - 3 * 13 - 7, gPlotTx.Y);

    SetList({});
    PlotTextSetup(100, 200, 0, 13, 1, 0, 7, 0, 0);
    ASSERT_EQ(0, PlotObjectTexts(Kno(1)));
    EXPECT_TRUE(Starting(TakeDrawRecord(), "PlotTextDraw").empty());
    EXPECT_EQ(200, gPlotTx.Y);

    SetList({"GEOH"});
    gModes.OptnPreview = 1;
    gSize.PlotLineH = 3;
    PlotTextSetup(100, 200, 0, 3, 1, 0, 0, 0, 0);
    EXPECT_EQ(1, gPlotTx.Mode);
    ASSERT_EQ(0, PlotObjectTexts(Kno(1)));
    const std::vector<std::string> rec = TakeDrawRecord();
    EXPECT_TRUE(Starting(rec, "PlotTextDraw").empty());
    // "12.50" is 50 wide: a line from 75 to 125.
    EXPECT_EQ((std::vector<std::string>{"HcDevDrawPolyline 2 (75,201) (125,201)"}),
              Starting(rec, "HcDevDrawPolyline"));
    gExport = 1;
    PlotTextSetup(100, 200, 0, 3, 1, 0, 0, 0, 0);
    EXPECT_EQ(0, gPlotTx.Mode);
}

// The text style an object sets before drawing makes its value texts bold,
// italic or underlined (the bits above the three are not styles), and is
// gone once its value texts are drawn.
TEST_F(PlotTextsTest, ObjectTextStyleReachesThePlotFontUntilItsTextsAreDrawn)
{
    OneNode("('K1', 0, 0, 12.5, 'x', 0)", {"KNAM"});
    DrwTxSetStyle(8 | 4 | 1);
    PlotTextSetup(100, 200, 0, 13, 1, 0, 0, 0, 0);
    EXPECT_EQ(1, gKyxDrwTx.Bold);
    EXPECT_EQ(0, gKyxDrwTx.Italic);
    EXPECT_EQ(1, gKyxDrwTx.Underline);
    DrwTxSetStyle(2);
    PlotTextSetup(100, 200, 0, 13, 1, 0, 0, 0, 0);
    EXPECT_EQ(0, gKyxDrwTx.Bold);
    EXPECT_EQ(1, gKyxDrwTx.Italic);
    ASSERT_EQ(0, PlotObjectTexts(Kno(1)));
    PlotTextSetup(100, 200, 0, 13, 1, 0, 0, 0, 0);
    EXPECT_EQ(0, gKyxDrwTx.Italic);
    EXPECT_EQ(0, gKyxDrwTx.Underline);
}

// Block mode measures the texts, fills and frames the block, then draws
// the texts on top; an object with only blank texts gets no block.
TEST_F(PlotTextsTest, BlockIsDrawnBeneathTheTextsAndNotForBlankTexts)
{
    OneNode("('K1', 0, 0, 12.5, '', 0)", {"KNAM", "GEOH"});
    gOptnGraf.FachFillBg = 1;
    gOptnGraf.FachFillBlock = 1;
    gOptnGraf.FachFillFrame = 1;
    PlotTextSetup(100, 200, 0, 13, 1, 0, 0, 0, 1);
    ASSERT_EQ(0, PlotObjectTexts(Kno(1)));
    std::vector<std::string> rec = TakeDrawRecord();
    const auto polygon = std::find_if(rec.begin(), rec.end(),
                                      [](const std::string& l) { return l.rfind("HcDevDrawPolygon 4", 0) == 0; });
    ASSERT_NE(rec.end(), polygon) << ::testing::PrintToString(rec);
    const auto firstText = std::find_if(rec.begin(), rec.end(),
                                        [](const std::string& l) { return l.rfind("PlotTextDraw", 0) == 0; });
    EXPECT_LT(polygon, firstText);
    EXPECT_EQ(2u, Starting(rec, "PlotTextDraw").size());
    // "K1" centred (10 either side), "12.50" at its separator (20 + 5 left,
    // 20 + 5 right), margin 4: from 71 to 129, from one line plus the
    // margin above the first point to one line plus the margin below it.
    EXPECT_EQ("HcDevDrawPolygon 4 (71,217) (129,217) (129,183) (71,183)", *polygon);

    SetList({"NOTE"});
    PlotTextSetup(100, 200, 0, 13, 1, 0, 0, 0, 1);
    ASSERT_EQ(0, PlotObjectTexts(Kno(1)));
    EXPECT_TRUE(Starting(TakeDrawRecord(), "HcDevDrawPolygon").empty());
}

// The in-line texts of a pipe: the first half and the second half of the
// values, each joined by "/", drawn centred as two lines.
TEST_F(PlotTextsTest, InLineTextsFormTwoHalves)
{
    OneNode("('K1', 0, 0, 12.5, 'x', 0)", {"KNAM", "GEOH", "NOTE", "XRECHTS"});
    gOptnGraf.StrFachDataInLine = 1;
    PlotTextSetup(0, 0, 0, 13, 1, 0, 0, 0, 0);
    char buf[256] = {};
    const char* values[] = {"A", "B ", " C", "D"};
    for (int i = 0; i < 4; ++i)
        PlotInLineText(buf, sizeof buf, values[i], i, mDb);
    EXPECT_EQ((std::vector<std::string>{"PlotTextDraw A/B", "PlotTextDraw C/D"}),
              Starting(TakeDrawRecord(), "PlotTextDraw"));
    EXPECT_EQ(2, gKyxDrwTx.Align);
    // A value that would overflow the width limit is left out.
    PlotTextSetup(0, 0, 0, 13, 1, 0, 0, 30, 0);
    const char* wide[] = {"AB", "CDEF", "G", "H"};
    for (int i = 0; i < 4; ++i)
        PlotInLineText(buf, sizeof buf, wide[i], i, mDb);
    EXPECT_EQ((std::vector<std::string>{"PlotTextDraw AB", "PlotTextDraw G/H"}),
              Starting(TakeDrawRecord(), "PlotTextDraw"));
}

// A text block beside a line: the first line above a horizontal line, the
// next lines below; a line running left is read from left to right; the
// positions shift the block along the line.
TEST_F(PlotTextsTest, PlacingBesideALine)
{
    struct Case {
        float dx, dy;
        int offset, position, symbol;
        int x, y, stepX, stepY;
        float cos, sin, gap;
    };
    // d = 0 + 1 + w / 2 + 0.5, the gap w + 2 + 0.5, w = symbol + 2 offset.
    const Case cases[] = {
        {1, 0, 0, 0, 0, 100, 201, 0, 13, 1, 0, 2},
        {1, 0, 2, 0, 6, 100, 206, 0, 13, 1, 0, 12},
        {-1, 0, 0, 0, 0, 100, 201, 0, 13, 1, 0, 2},       // flipped
        {0, 1, 0, 0, 0, 99, 200, 13, 0, 0, 1, 2},
        {1, 0, 0, 1, 0, 180, 201, 0, 13, 1, 0, 2},         // 8 characters along
        {1, 0, 0, 2, 0, 20, 201, 0, 13, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + " p" + std::to_string(c.position));
        ASSERT_EQ(0, PlotTextPlaceEx(100, 200, c.dx, c.dy, c.offset, c.position, c.symbol, 0, 1));
        EXPECT_EQ(c.x, gPlotTx.X);
        EXPECT_EQ(c.y, gPlotTx.Y);
        EXPECT_EQ(c.stepX, gPlotTx.StepX);
        EXPECT_EQ(c.stepY, gPlotTx.StepY);
        EXPECT_FLOAT_EQ(c.cos, gPlotTx.Cos);
        EXPECT_FLOAT_EQ(c.sin, gPlotTx.Sin);
        EXPECT_FLOAT_EQ(c.gap, gPlotTx.Gap);
    }
}

// The size of the texts of any record from the field descriptions: a
// number N8.2 with a short label and a unit; -1 integer digits mean 100.
// One record is measured. A table without a file gives 10 x 10.
TEST_F(PlotTextsTest, MeasuringOneRecordAnyRecordAndAMissingTable)
{
    OneNode("('K1', 0, 0, 12.5, 'x', 0)", {"GEOH"});
    Describe("GEOH", "m", "H");
    gOptnGraf.FachGroes = 1;
    gOptnGraf.FachNam = 1;
    gKyxDrwTx.PlotLineH = 13.0f;
    gKyxDrwTx.PlotCharW = 10.0f;
    int w = 0, h = 0, axis = 0;
    // Digits 5 + label 2 left, decimals 2 + unit 1 right: 2 * 7 + 1 + 2.
    ASSERT_EQ(0, MeasurePlotTexts(KNOMNGR, &w, &h, 1, -1, 0, &axis));
    EXPECT_EQ(170, w);
    EXPECT_EQ(13, h);
    EXPECT_EQ(70 - 85, axis); // 7 characters left of the axis, less half the width
    ASSERT_EQ(0, MeasurePlotTexts(KNOMNGR, &w, &h, 1, 3, 0, &axis));
    EXPECT_EQ(130, w); // 2 * 5 + 1 + 2
    ASSERT_EQ(0, MeasurePlotTexts(KNOMNGR, &w, &h, 0, -1, 0, &axis));
    EXPECT_EQ(130, w); // 8 + 2 + 1 + 2
    EXPECT_EQ(0, axis);
    // "H=12.50m": 40 before the separator, 40 from it on, measured in the
    // plot font.
    PlotTextSetup(0, 0, 0, 13, 1, 0, 0, 0, 0);
    ASSERT_EQ(0, MeasurePlotTexts(KNOMNGR, &w, &h, 1, -1, 1, &axis));
    EXPECT_EQ(90, w);
    ASSERT_EQ(0, MeasurePlotTexts(KNOMNGR, &w, &h, 0, -1, 1, &axis));
    EXPECT_EQ(80, w);
    // A maximum width that the drawing of another text left behind does
    // not cut the unit or the label off the measured block, and stays for
    // the drawing that set it.
    PlotTextSetup(0, 0, 0, 13, 1, 0, 0, 45, 0);
    ASSERT_EQ(0, MeasurePlotTexts(KNOMNGR, &w, &h, 0, -1, 1, &axis));
    EXPECT_EQ(80, w);
    EXPECT_EQ(45.0f, gPlotTx.MaxWidth);
    PlotTextSetup(0, 0, 0, 13, 1, 0, 0, 0, 0);

    // The elevation points' table has no file in this network.
    EXPECT_EQ(0, MeasurePlotTexts(FIXMNGR, &w, &h, 1, -1, 0, &axis));
    EXPECT_EQ(10, w);
    EXPECT_EQ(10, h);
}

// The tooltip text: one value per line, with titles when asked, and never
// more than the caller's buffer.
TEST_F(PlotTextsTest, TooltipTextIsBounded)
{
    OneNode("('K1', 0, 0, 12.5, 'x', 0)", {"KNAM", "GEOH"});
    char out[64];
    EXPECT_STREQ("K1\n12.50", ObjectValuesText(Kno(1), out, sizeof out));
    char small[5];
    EXPECT_STREQ("K1\n1", ObjectValuesText(Kno(1), small, sizeof small));
}

// On a real window the value texts of a node appear in the colour the node
// gave its texts: white on the black of a filled data box, from the
// reference point down, in the value-text Windows font.
TEST_F(PlotTextsTest, ObjectTextsAppearOnTheWindowInTheTextColour)
{
    OneNode("('K1', 0, 0, 12.5, 'x', 0)", {"KNAM", "GEOH"});
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const RCT rct{0, 0, 200, 200};
    const WINDOW win =
        xvt_win_create(W_DOC, &rct, "Plan", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    ASSERT_NE(NULL_WIN, win);
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    const int h = client.bottom - client.top;
    const ApplWin savedWin = gApplWin;
    const float savedScale = gOutputScale;
    const LOGFONTA savedFont = gApplSetup.FachLogFont;
    gApplWin.GrafWin = win;
    gApplWin.GSSyMax = h;
    gDrawWin = win;
    std::snprintf(gApplSetup.FachLogFont.lfFaceName, LF_FACESIZE, "Arial");
    gOptnGraf.FachTrueType = 1;
    gOutputScale = gSize.PixPerMm;
    DrwTxResetScale();
    xvt_dwin_clear(win, 0x000000);
    HcDevSetTextColor(NULL_WIN, 1);
    ASSERT_EQ(0, PlotObjectTextsAt(Kno(1), 100, 150, 0, 0, 0));
    // Light pixels above the first reference point (the name) and above
    // the second one (the value), none far below the texts.
    const auto light = [&](int top, int bottom) {
        int n = 0;
        for (int x = 60; x < 140; ++x)
            for (int y = std::max(0, top); y < std::min(h, bottom); ++y)
                if ((kit::GetPixel(win, x, y) & 0xFF) > 128)
                    ++n;
        return n;
    };
    const int line = gSize.PlotLineH;
    EXPECT_GT(light(h - 150 - line, h - 150), 10) << "the name";
    EXPECT_GT(light(h - 150, h - 150 + line), 10) << "the value";
    EXPECT_EQ(0, light(h - 150 + 3 * line, h));
    if (gKyxDrwTx.WinHFnt)
        DeleteObject(gKyxDrwTx.WinHFnt);
    gKyxDrwTx = KyxDrwTx{};
    gApplWin = savedWin;
    gOutputScale = savedScale;
    gApplSetup.FachLogFont = savedFont;
    gDrawWin = NULL_WIN;
    xvt_vobj_destroy(win);
    xvt_app_destroy();
}

} // namespace
