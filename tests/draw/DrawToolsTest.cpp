// The drawing tools: pen styles of line types, the minimum printed width
// (not for the message window, not for broken lines), the 16-bit pen
// width, line-width codes, colour indices checked against the colour map,
// and the pen's colour index that only index operations change.
#include "SOURCE/draw/DrawTools.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

namespace {

// Kit windows are only compared here, never drawn on.
const WINDOW kPrintWin = reinterpret_cast<WINDOW>(0x10);
const WINDOW kMessWin = reinterpret_cast<WINDOW>(0x20);

class DrawTools : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        mOutDev = gModes.OutDev;
        mPreview = gModes.OptnPreview;
        mGraphx = gGraphxState;
        mSizes = gUserSizes;
        mLineWidth = gSize.LineWidth;
        gDrawWin = NULL_WIN;
        gApplWin.GrafWin = NULL_WIN;
        gUserSizes.PrnLine = 50.0f;
        SetWinPen(NULL_WIN, COLOR_BLACK, 1, P_SOLID);
    }
    void TearDown() override
    {
        gModes.OutDev = mOutDev;
        gModes.OptnPreview = mPreview;
        gGraphxState = mGraphx;
        gUserSizes = mSizes;
        gSize.LineWidth = mLineWidth;
        gMessWinKitWin = NULL_WIN;
        gApplWin.GrafWin = NULL_WIN;
        SetWinPen(NULL_WIN, COLOR_BLACK, 1, P_SOLID);
        TakeDrawRecord();
        BaseFixture::TearDown();
    }

    int mOutDev = 1;
    int mPreview = 0;
    GraphxState mGraphx;
    UserSizes mSizes;
    int32_t mLineWidth = 1;
};

TEST_F(DrawTools, LineTypesGiveTheirPenStyle)
{
    const struct {
        int lineType;
        PEN_STYLE style;
    } cases[] = {{0, P_SOLID}, {1, P_SOLID}, {2, P_DOT}, {3, P_DASH}, {4, P_SOLID}, {7, P_SOLID}};
    for (const auto& c : cases) {
        HcDevSetPenPattern(NULL_WIN, c.lineType);
        EXPECT_EQ(CurrentPen().style, c.style) << c.lineType;
    }
}

TEST_F(DrawTools, PrintedSolidPensGetTheMinimumWidth)
{
    const int minimum = DevInt(PtToMm(gUserSizes.PrnLine));
    ASSERT_GT(minimum, 1) << "the fixture's minimum must exceed 1";
    gModes.OutDev = HcDev;
    gMessWinKitWin = kMessWin;
    HcDevSetPenWidth(kPrintWin, 1);
    EXPECT_EQ(CurrentPen().width, minimum) << "print window";
    HcDevSetPenWidth(kPrintWin, minimum + 3);
    EXPECT_EQ(CurrentPen().width, minimum + 3) << "wider pens stay";
    HcDevSetPenWidth(kMessWin, 1);
    EXPECT_EQ(CurrentPen().width, 1) << "the message window draws on the screen";
    HcDevSetPenPattern(kPrintWin, 3);
    HcDevSetPenWidth(kPrintWin, 1);
    EXPECT_EQ(CurrentPen().width, 1) << "dashed pen";
    HcDevSetPenPattern(kPrintWin, 1);

    gModes.OutDev = 1;
    HcDevSetPenWidth(kPrintWin, 1);
    EXPECT_EQ(CurrentPen().width, 1) << "screen";
    gModes.OptnPreview = 1;
    gApplWin.GrafWin = kPrintWin;
    HcDevSetPenWidth(kPrintWin, 1);
    EXPECT_EQ(CurrentPen().width, minimum) << "previewed graphic window";
}

TEST_F(DrawTools, PenWidthsStayInsideTheSixteenBitPen)
{
    gModes.OutDev = HcDev;
    gUserSizes.PrnLine = 0;
    for (const auto& [in, out] : {std::pair{40000, 32767}, {70000, 32767}, {12, 12}}) {
        HcDevSetPenWidth(kPrintWin, in);
        EXPECT_EQ(CurrentPen().width, out) << in;
    }
    gModes.OutDev = 1;
    HcDevSetPenWidth(NULL_WIN, 3000000);
    EXPECT_EQ(CurrentPen().width, 32767);
}

TEST_F(DrawTools, WidthCodesInDeviceUnits)
{
    gSize.LineWidth = 7;
    gUserSizes.SigLine = 100;
    gUserSizes.PltLine = 200;
    EXPECT_EQ(ScaleLineWidth(0), 7);
    gModes.OutDev = 1;
    EXPECT_EQ(ScaleLineWidth(3), int(3.0f * PtToMm(100)));
    gModes.OptnPreview = 1;
    EXPECT_EQ(ScaleLineWidth(3), int(3.0f * PtToMm(200)));
    gModes.OptnPreview = 0;
    gModes.OutDev = HcDev;
    EXPECT_EQ(ScaleLineWidth(3), int(3.0f * PtToMm(200)));
    EXPECT_EQ(ScaleLineWidth(0), 7);
}

TEST_F(DrawTools, ColourIndicesAreCheckedAndRecorded)
{
    HcDevSetPenColor(NULL_WIN, 10);
    EXPECT_EQ(gGraphxState.ColorIdx, 10);
    EXPECT_EQ(gGraphxState.Color, xColorMap[10]);
    EXPECT_EQ(int32_t(CurrentPen().color), xColorMap[10]);

    // A colour value for the pen leaves the recorded index alone.
    SetWinPen(NULL_WIN, COLOR(xColorMap[3]), 2, P_DOT);
    EXPECT_EQ(gGraphxState.ColorIdx, 10);

    const CBRUSH brush = CurrentBrush();
    const CPEN pen = CurrentPen();
    SetDrawColors(1, -1, -1, -1, -1, -1);
    EXPECT_EQ(CurrentBrush().pat, brush.pat);
    EXPECT_EQ(CurrentBrush().color, brush.color);
    EXPECT_EQ(CurrentPen().color, pen.color);
    EXPECT_EQ(gGraphxState.ColorIdx, 10);

    for (int bad : {16, -2, 255}) {
        HcDevSetPenColor(NULL_WIN, bad);
        SetAllDrawColors(1, bad);
        EXPECT_EQ(gGraphxState.ColorIdx, 10) << bad;
        EXPECT_EQ(CurrentPen().color, pen.color) << bad;
    }
    EXPECT_NE(TraceText().find("colour index 0..15"), std::string::npos);

    SetDrawColors(1, -1, 4, 5, -1, 0);
    EXPECT_EQ(int32_t(CurrentBrush().color), xColorMap[4]);
    EXPECT_EQ(CurrentBrush().pat, PAT_HOLLOW);
    EXPECT_EQ(gGraphxState.ColorIdx, 5);
    SetAllDrawColors(1, 2);
    EXPECT_EQ(CurrentBrush().pat, PAT_HOLLOW) << "the pattern is kept";
    EXPECT_EQ(int32_t(CurrentBrush().color), xColorMap[2]);
    EXPECT_EQ(gGraphxState.ColorIdx, 2);
}

} // namespace
