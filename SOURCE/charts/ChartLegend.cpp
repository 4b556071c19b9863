// The chart's legend column: the notes (network name, network title and
// the definition's comment) and the legend with one entry per line, a
// sample of the line's kind beside its name, and the test which entry
// lies under a point.
#include "SOURCE/charts/ChartText.h"
#include "SOURCE/charts/CoreChart.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/draw/LineTypes.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/maps/DxfExport.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The colour index of the legend text of a line without points.
constexpr int kNoPointsColor = 9;
constexpr int kNoPointsText = 3897;

} // namespace

void CCoreChart::DrawNotes(int* y)
{
    if (gNetzMngr && IsNetworkOpen()) {
        if (mChartDef.ShowNetName)
            DrawNote(y, gNetzMngr->NetName());
        if (mChartDef.ShowNetText && gNetzMngr->GenData())
            DrawNote(y, gNetzMngr->GenData()->KTEX);
    }
    SetDxfLayerName("COMMENT");
    DrawNote(y, mChartDef.Comment);
}

void CCoreChart::DrawNote(int* y, const char* text)
{
    if (mNative || !text || !*text)
        return;
    // The stored text keeps its OEM letters: a copy is converted, so every
    // paint shows the same.
    std::string copy(text, strnlen(text, 256));
    OemUmlautsToAnsi(copy.data());
    SetTextFont(kChartTextSize, kChartBlack);
    const int x0 = ChartRect().left + U(4);
    const int x1 = x0 + Px(30.0 * mPxPerMm) - U(4);
    const RCT r{*y + mH0, x0, myStart, x1};
    *y = DrawTextInRect(r, copy.c_str(), 0);
}

int CCoreChart::DrawLegend(int* y, const PNT* point, RCT* rect)
{
    if (!point)
        mLegendTop = *y;
    const int x0 = ChartRect().left + U(4);
    const int x1 = x0 + Px(30.0 * mPxPerMm) - U(4);
    int ty = *y + mH0;
    for (int j = 0; j < mChartCount; ++j) {
        const CChartLine& line = *mCharts[size_t(j)];
        if (!line.IsInLegend())
            continue;
        const int entryTop = ty;
        std::string text = line.mName;
        if (line.Count() == 0) {
            text += " ";
            text += GetStr1(kNoPointsText);
        }
        SetTextFont(kChartTextSize, line.Count() == 0 ? COLOR(ColorOfIndex(kNoPointsColor)) & 0xFFFFFF : kChartBlack);
        if (mNative) {
            if (!point)
                DrawText(x0, ty - U(3), 1, text.c_str());
            ty += mH0;
        } else {
            const RCT r{ty - U(3), x0, myStart, x1};
            ty = DrawTextInRect(r, text.c_str(), point ? 1 : 0) + mH0;
        }
        SetTextFont(kChartTextSize, kChartBlack);
        int rowHeight = gExport ? 2 * mH0 : mH0;
        if (!point)
            DrawLegendSample(line, ty, &rowHeight);
        const int before = ty;
        ty += rowHeight;
        if (point) {
            const RCT entry{entryTop - rowHeight, x0, before, x1};
            if (point->h >= entry.left && point->h <= entry.right && point->v >= entry.top &&
                point->v <= entry.bottom) {
                if (rect)
                    *rect = entry;
                *y = ty;
                return j;
            }
        }
    }
    *y = ty;
    return -1;
}

// The sample of a line's kind in the legend row ending at ty; a line type
// with symbols makes the row taller.
void CCoreChart::DrawLegendSample(const CChartLine& line, int ty, int* rowHeight)
{
    const int x0 = ChartRect().left + U(4);
    const int x1 = x0 + Px(30.0 * mPxPerMm) - U(4);
    const COLOR color = LineColor(line);
    const int u0 = std::max(1, U0());
    switch (line.Kind()) {
    case LINECHART:
    case STEPCHART:
    case HATCHCHART:
        if (mNative) {
            DrawLine(x0, ty - mH0 / 2, x1, ty - mH0 / 2, color, LinePenWidth(line));
        } else {
            const int n = line.mDef.LineStyle ? line.mDef.LineType + 1 : 0;
            if (n > 8)
                *rowHeight = std::max(*rowHeight, Px(PointsToMm(gUserSizes.ChartLineSymbol, mPxPerMm)));
            SetLinePen(mWin, line);
            const int y = TurnHeight() - (ty - *rowHeight / 2);
            const PNT ends[2] = {{y, x0}, {y, x1}};
            (void)DrawLineTypeSample(mWin, ends, n, line.mDef.Width, mPxPerMm);
        }
        if (line.Kind() == HATCHCHART)
            DrawHatch(x0, ty - mH0 / 2, x1, ty - mH0 / 2, 0, mxStart, color);
        break;
    case POINTCHART:
        for (int k = 0; k < 20; ++k) {
            const int x = u0 * 8 * k + x0 + u0 * 3;
            if (x > x1)
                break;
            DrawCross(x, ty - mH0 / 2, color, line.mDef.Width);
        }
        break;
    case BARCHART:
        for (int k = 0; k < 20; ++k) {
            const int x = u0 * 8 * k + x0;
            if (x > x1)
                break;
            DrawBar(x, ty + u0 - mH0, x + 8 * u0, ty - mH0 / 2, 2 * u0, color, 1);
        }
        break;
    default: {
        const RCT sample{ty - mH0, x0, ty - mH0 / 2, x1};
        DrawRect(sample, color, 1);
        DrawRect(sample, 0, 0);
        break;
    }
    }
}

int CCoreChart::LegendHit(PNT point, RCT* rect)
{
    if (!mChartDef.Legend)
        return -1;
    int y = mLegendTop;
    return DrawLegend(&y, &point, rect);
}
