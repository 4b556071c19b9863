// The chart's value table below the drawing area (one row per line that
// asks for it, one cell per point) and the answers to the mouse: the
// table cell and the point under it, and a line redrawn highlighted.
#include "SOURCE/charts/ChartText.h"
#include "SOURCE/charts/CoreChart.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/draw/OutputDevice.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Lines of the node manager are the ones whose table cells answer hits.
constexpr int kNodeObjTyp = 1;
// Points farther from the mouse than this (pixels) give no tip.
constexpr int kTipRange = 20;

} // namespace

int CCoreChart::TableColumnX(const CChartLine& line, int i)
{
    const int x = XToPixel(line.GetXMid(i));
    const int n = line.Count();
    if (line.mDef.Centered) {
        int next = i + 1;
        if (i + 3 < n && line.IsBreak(i + 1) == 2 && line.IsBreak(i + 3) == 2)
            next = i + 2;
        return next >= n ? x : (x + XToPixel(line.GetXMid(next))) / 2;
    }
    if (i < n && line.IsBreak(i) == 2)
        return i + 1 < n ? XToPixel(line.GetXMid(i + 1)) : ChartRect().right - U(4);
    return x;
}

void CCoreChart::TableCellPos(const CChartLine& line, int i, int* x, int* tw, int* th)
{
    const int right = ChartRect().right - U(4);
    const int u3 = U(3);
    int cx = XToPixel(line.GetXMid(i));
    GetTextExtent(line.Text(i), tw, th);
    if (line.mDef.TableVert) {
        cx += line.mDef.Centered ? *th / 2 : mH0;
        cx = std::max(std::min(cx, right - 2 * u3), mxStart + *th + 2 * u3);
    } else {
        cx += line.mDef.Centered ? -*tw / 2 : 2 * u3;
        cx = std::max(std::min(cx, right - *tw - 2 * u3), mxStart + 2 * u3);
    }
    *x = cx;
}

void CCoreChart::DrawTable(int k, int* last)
{
    const CChartLine* line = Line(k);
    if (!line)
        return;
    const int right = ChartRect().right - U(4);
    const int top = TableTop();
    const int u3 = U(3);
    if (*last == -1) {
        DrawLine(mTableNameX, top, right, top, kChartBlack, 1);
        *last = top;
    }
    const int b = top + line->mTablePos;
    DrawLine(mTableNameX, b, right, b, kChartBlack, 1);
    for (const int x : {int(mTableNameX), int(mTableUnitX), right, int(mxStart)})
        DrawLine(x, *last, x, b, kChartBlack, 1);
    DrawText(mTableNameX + u3, b - u3, 1, line->mName);
    DrawText(mTableUnitX + u3, b - u3, 1, line->mUnit);
    int prevBorder = mxStart;
    bool ended = false;
    for (int i = 0; i < line->Count() && !ended; ++i)
        TableCell(*line, i, b, *last, &prevBorder, &ended);
    *last = b;
}

// One cell of a table row: its border on the right and its text, clipped
// to the cell unless an export runs.
void CCoreChart::TableCell(const CChartLine& line, int i, int b, int last, int* prevBorder, bool* ended)
{
    const int n = line.Count();
    const int right = ChartRect().right - U(4);
    const bool centred = line.mDef.Centered != 0;
    int cx = 0, tw = 0, th = 0;
    TableCellPos(line, i, &cx, &tw, &th);
    if (line.IsBreak(i) == 2 || (centred && cx == mxStart))
        return;
    const int e = TableColumnX(line, i);
    const bool noBorder = centred && (i == n - 1 || (i == n - 2 && line.IsBreak(n - 1) == 2) ||
                                      (line.IsBreak(i) != 0 && i > 0 && line.IsBreak(i - 1) == 0));
    if (!noBorder) {
        if (e > mxEnd) {
            *ended = true;
            return;
        }
        if (mxStart < e && e < right)
            DrawLine(e, b, e, last, kChartBlack, 1);
    }
    RCT saved{};
    const bool clip = !gExport && mWin != NULL_WIN;
    if (clip) {
        xvt_dwin_get_clip(mWin, &saved);
        const int cellRight = i == n - 1 ? right : TableColumnX(line, i + 1);
        const RCT cell = centred ? RCT{last, *prevBorder + 1, b, std::max((i == n - 1 ? right : e) - 1, *prevBorder + 1)}
                                 : RCT{last, e + 1, b, std::max(cellRight - 1, e + 1)};
        xvt_dwin_set_clip(mWin, &cell);
    }
    const int u3 = U(3);
    if (line.mDef.TableVert) {
        const bool low = !std::strchr(line.mValFormat, '.') || gExport;
        DrawText(cx, low ? b - u3 : last + 2 * u3 + tw, 0.0f, 1.0f, 1, line.Text(i));
    } else {
        DrawText(cx, b - u3, 1, line.Text(i));
    }
    if (clip)
        xvt_dwin_set_clip(mWin, saved.right > saved.left ? &saved : nullptr);
    if (line.IsBreak(i) == 0)
        *prevBorder = e;
}

int CCoreChart::TableHit(PNT point, RCT* rect, int centred)
{
    const int right = ChartRect().right - U(4);
    const int top = TableTop();
    int rowTop = top;
    for (int p = 0; p < mChartCount; ++p) {
        const CChartLine& line = *mCharts[size_t(p)];
        if (!line.mDef.Table)
            continue;
        const int bottom = top + line.mTablePos;
        if (line.mDef.ObjTyp == kNodeObjTyp) {
            int left = mxStart;
            const int n = line.Count();
            for (int l = 1; l <= n; ++l) {
                const int k = line.mDef.Centered ? l - 1 : l;
                const int startLeft = left;
                if (k > 1)
                    left = TableColumnX(line, k - 1);
                const int prev = k > 2 ? TableColumnX(line, k - 2) : startLeft;
                const int cellRight = k < n ? TableColumnX(line, k) : right;
                const int x1 = centred ? (prev + left) / 2 : left;
                const int x2 = centred ? (left + cellRight) / 2 : cellRight;
                if (point.h >= x1 && point.h <= x2 && point.v >= rowTop && point.v <= bottom) {
                    if (rect)
                        *rect = RCT{rowTop, left, bottom, cellRight};
                    return l - 1;
                }
            }
        }
        rowTop = bottom;
    }
    return -1;
}

std::string CCoreChart::PointTip(PNT* point)
{
    int bestLine = -1, bestIndex = -1;
    long bestGap = kTipRange;
    for (int k = 0; k < mChartCount; ++k) {
        const CChartLine& line = *mCharts[size_t(k)];
        if (!line.mDef.Do)
            continue;
        for (int i = 0; i < line.Count(); ++i) {
            const double dx = double(XToPixel(line.GetX(i))) - point->h;
            const double dy = double(YToPixel(line.GetY(i))) - point->v;
            const long gap = std::lround(std::min(std::hypot(dx, dy), 1e9));
            if (gap < bestGap) {
                bestGap = gap;
                bestLine = k;
                bestIndex = i;
            }
        }
    }
    if (bestLine < 0)
        return {};
    const CChartLine& line = *mCharts[size_t(bestLine)];
    char xText[300];
    if (mTimeX) {
        std::snprintf(xText, sizeof xText, "%.2lf", double(HoursToHHMM24(line.GetX(bestIndex))));
        StrReplaceChar(xText, '.', ':');
        std::strncat(xText, mXTitle, sizeof xText - std::strlen(xText) - 1);
    } else {
        std::snprintf(xText, sizeof xText, mXFormat.c_str(), double(line.GetX(bestIndex)));
    }
    char yText[300];
    std::snprintf(yText, sizeof yText, "%.*f%s", line.ValPrecision(), double(line.GetY(bestIndex, 1)), line.mUnit);
    char text[1024];
    std::snprintf(text, sizeof text, "%s:\n[No %d]\n%s\n%s", line.mName, bestIndex, xText, yText);
    *point = PNT{YToPixel(line.GetY(bestIndex)), XToPixel(line.GetX(bestIndex))};
    return text;
}

void CCoreChart::HilightLine(int index)
{
    const CChartLine* line = Line(index);
    if (!line) {
        AssertFailed("Line(HilightedNo)", __FILE__, __LINE__);
        return;
    }
    CChartLine copy(*line);
    copy.mDef.Color = 8;
    copy.mDef.Width = 8;
    copy.mDef.LineStyle = 0;
    copy.mDef.LineType = 0;
    copy.mDef.Labels = 0;
    copy.mDef.NameOnLine = 0;
    // A gradient would blend, and exclusive or must undo itself exactly.
    copy.mAreaAlpha = 0;
    ClipToArea(0);
    xvt_dwin_set_draw_mode(mWin, M_XOR);
    DrawChartLine(copy);
    xvt_dwin_set_draw_mode(mWin, M_COPY);
    SetClip(nullptr);
}
