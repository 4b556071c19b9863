// The chart's line drawing by kind: polylines and their variants (areas
// down to the zero row, chevron hatching, step lines, a doubled line),
// bars, crosses at the points, value labels and the line's name along its
// longest rising segment. Kit surfaces get each segment as one polyline or
// polygon; native surfaces and exports get it point by point.
#include "SOURCE/charts/CoreChart.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/LineTypes.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

namespace {

bool IsArea(int kind) { return kind == AREACHART || kind == STEPAREACHART; }
bool IsStep(int kind) { return kind == STEPCHART || kind == STEPAREACHART; }

} // namespace

COLOR CCoreChart::LineColor(const CChartLine& line) const
{
    return COLOR(ColorOfIndex(line.mDef.Color)) & 0xFFFFFF;
}

int CCoreChart::LinePenWidth(const CChartLine& line) const
{
    return U(line.mDef.Width);
}

int CCoreChart::U0() const
{
    return int(mLineUnit);
}

bool CCoreChart::KitMode() const
{
    return !mNative && !gExport;
}

void CCoreChart::SetLinePen(WINDOW win, const CChartLine& line)
{
    // The drawing state's shared pen takes the colour, so that the line-type
    // drawing, which sets the width on that pen, draws in it.
    const CPEN& pen = CurrentPen();
    SetWinPen(win, LineColor(line), pen.width, pen.style);
    SetWinBrush(win, LineColor(line), PAT_SOLID);
}

void CCoreChart::DrawChartLine(const CChartLine& line)
{
    switch (line.Kind()) {
    case BARCHART:
        DrawBars(line);
        break;
    case POINTCHART:
        DrawPoints(line);
        break;
    case NOCHART:
        break;
    case DOUBLECHART:
        DrawPolyline(line, LINECHART);
        DrawPolyline(line, DOUBLECHART);
        break;
    default:
        DrawPolyline(line, line.Kind());
        break;
    }
}

// One stored point of a segment: device space (y up) on kit surfaces,
// kit or control coordinates elsewhere.
void CCoreChart::StorePoint(std::vector<int32_t>& pts, int x, int y) const
{
    pts.push_back(x);
    pts.push_back(mNative ? y : TurnHeight() - y);
}

void CCoreChart::DrawPolyline(const CChartLine& line, int kind)
{
    const int n = line.Count();
    if (n == 0)
        return;
    const bool area = IsArea(kind);
    const bool step = IsStep(kind);
    const bool kit = KitMode();
    const COLOR color = LineColor(line);
    const int penWidth = LinePenWidth(line);
    const int lower = kind == DOUBLECHART ? 3 * std::max(1, int(line.mDef.Width)) * U0() : 0;
    std::vector<int32_t> pts;
    try {
        pts.reserve(size_t(n + 2) * 2 * (step ? 2 : 1));
    } catch (const std::bad_alloc&) {
        AssertFailed("pnts = new int[(theCount + 2) * 2]", __FILE__, __LINE__);
        return;
    }
    const auto X = [&](int i) { return XToPixel(line.GetX(i)); };
    const auto Y = [&](int i) { return YToPixel(line.GetY(i)) + lower; };
    int s = 0;
    bool first = true;
    while (s < n) {
        int e = s + 1;
        while (e < n && line.IsBreak(e) == 0)
            ++e;
        pts.clear();
        // A step segment that begins at a break point takes the level of
        // the point after it.
        const int startLevel = step && !first && kit && s + 1 < e ? Y(s + 1) : Y(s);
        StorePoint(pts, X(s), startLevel);
        int prevX = X(s), prevY = startLevel;
        for (int i = s + 1; i < e; ++i) {
            const int x = X(i), y = Y(i);
            if (step) {
                StorePoint(pts, x, prevY);
                if (i + 1 < e)
                    StorePoint(pts, x, y);
            } else {
                StorePoint(pts, x, y);
            }
            if (!kit && !area && kind != STEPCHART)
                DrawLine(prevX, prevY, x, y, color, penWidth);
            if (kind == HATCHCHART)
                DrawHatch(prevX, prevY, x, y, mxStart, mxEnd, color);
            prevX = x;
            prevY = y;
        }
        if (area && pts.size() >= 4)
            CloseArea(line, pts);
        const bool pairEnd = e < n && line.IsBreak(e) == 2 && e >= 2 && line.IsBreak(e - 2) == 1;
        const int count = int(pts.size() / 2);
        if (kit && !pairEnd && count > 1) {
            SetLinePen(mWin, line);
            if (area)
                DrawPolygon(pts.data(), count, color, 1, line.mAreaAlpha != 0, line.mAreaAlpha);
            else
                DrawKitPolyline(line, pts, penWidth);
        } else if (!kit && (area || kind == STEPCHART) && count > 1) {
            DrawPolygon(pts.data(), count, color, area ? 1 : 0, line.mAreaAlpha != 0, line.mAreaAlpha);
        }
        first = false;
        s = kit ? e : e + 1;
    }
}

// The two points at the base row that close an area: held inside the
// drawing area when the line has no negative values.
void CCoreChart::CloseArea(const CChartLine& line, std::vector<int32_t>& pts) const
{
    int base = YToPixel(0);
    if (line.GetYMin(1) == 0)
        base = std::clamp(base, myEnd + 1, std::max(myEnd + 1, myStart - 1));
    const int32_t lastX = pts[pts.size() - 2];
    const int32_t firstX = pts[0];
    StorePoint(pts, lastX, base);
    StorePoint(pts, firstX, base);
}

void CCoreChart::DrawKitPolyline(const CChartLine& line, const std::vector<int32_t>& pts, int penWidth)
{
    std::vector<PNT> pnts;
    pnts.reserve(pts.size() / 2);
    for (size_t k = 0; k + 1 < pts.size(); k += 2)
        pnts.push_back(PNT{pts[k + 1], pts[k]});
    const int type = line.mDef.LineStyle ? line.mDef.LineType + 1 : 0;
    (void)DrawPolylineLineTypeAt(mWin, pnts.data(), int(pnts.size()), type, penWidth, mPxPerMm);
}

void CCoreChart::DrawBars(const CChartLine& line)
{
    const int n = line.Count();
    if (n == 0)
        return;
    const int pitch = n >= 2 ? XToPixel(line.GetX(1)) - XToPixel(line.GetX(0)) : 0;
    const COLOR color = LineColor(line);
    const int u0 = U0();
    const bool range = line.mDef.RangeBars != 0;
    for (int i = 0; i < n; ++i) {
        if (line.IsBreak(i) != 0)
            continue;
        const int left = XToPixel(line.GetX(i));
        const int top = YToPixel(line.GetY(i));
        int right = i + 1 < n ? XToPixel(line.GetX(i + 1)) - u0 : mxEnd;
        if (!mNative) {
            if (range)
                right = left + Px(mChartDef.ElemWidth / 1000.0 * mXScale) + (mScreen ? u0 * 2 : u0);
            else
                right = std::min(right, left + Px(double(mPxPerMm) * gOptnTool.MaxChartBarWidth));
        }
        const int base = range && line.GetY2(i) != 0 ? YToPixel(line.GetY2(i)) : YToPixel(0);
        DrawBar(left, top, right, base, pitch, color, !range);
    }
}

void CCoreChart::DrawBar(int x, int yValue, int xRight, int yBase, int /*pitch*/, COLOR color, int frame)
{
    const int u0 = U0();
    const int left = x + u0;
    int right = xRight;
    if (!mNative && 5 * u0 < right - left)
        right -= u0;
    right = std::max(right, left + 1);
    const RCT bar{std::min(yValue, yBase), left, std::max(yValue, yBase), right};
    DrawRect(bar, color, 1);
    if (frame && right - left > 2)
        DrawRect(bar, 0, 0);
}

void CCoreChart::DrawPoints(const CChartLine& line)
{
    const COLOR color = LineColor(line);
    for (int i = 0; i < line.Count(); ++i)
        if (line.IsBreak(i) == 0)
            DrawCross(XToPixel(line.GetX(i)), YToPixel(line.GetY(i)), color, line.mDef.Width);
}

void CCoreChart::CrossArms(int* arm1, int* arm2, int* width, int n, int preview)
{
    *arm1 = 2 * n;
    *arm2 = 2 * n + 1;
    switch (*width) {
    case 0:
        if (!preview) {
            *arm1 = *arm2 = 0;
            *width = 3 * n;
        } else {
            *arm1 = n;
            *arm2 = n + 1;
        }
        break;
    case 1:
        break;
    case 2:
        *arm2 = 2 * n;
        *width = preview ? 5 * n : 3 * n;
        break;
    default:
        *arm1 = *arm2 = 2 * n + 1;
        *width *= n;
        break;
    }
}

void CCoreChart::DrawCross(int x, int y, COLOR color, int width)
{
    int arm1 = 0, arm2 = 0;
    CrossArms(&arm1, &arm2, &width, U0(), mPagePreview);
    DrawLine(x, y - arm1, x, y + arm2, color, width);
    DrawLine(x - arm1, y, x + arm2, y, color, width);
}

void CCoreChart::DrawHatch(int x1, int y1, int x2, int y2, int xLeft, int xRight, COLOR color)
{
    const double h = mPxPerMm * (mScreen ? 1.5 : 1.65);
    const double spacing = mPxPerMm;
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    const double m = std::hypot(dx, dy);
    if (m == 0 || spacing <= 0)
        return;
    const double o = dx / m, r = dy / m;
    double a = x1, y = y1;
    for (int guard = 0; a < x2 && guard < 100000; ++guard, a += spacing * o, y += spacing * r) {
        if (h / 2 > a - xLeft || h / 2 > xRight - a)
            continue;
        DrawLine(int(a), int(y + 1), int(a - h * r - h / 2 * o), int(y + h * o - h / 2 * r), color, 0);
        DrawLine(int(a), int(y + 1), int(a - h * r + h / 2 * o), int(y + h * o + h / 2 * r), color, 0);
    }
}

void CCoreChart::DrawValueLabels(const CChartLine& line)
{
    int w5 = 0, h5 = 0;
    GetTextExtent("00000", &w5, &h5);
    const int u3 = U(3);
    const int n = line.Count();
    for (int i = 0; i < n; ++i) {
        if (!(line.IsBreak(i) == 0 || i == n - 1 || line.IsBreak(i + 1) == 0))
            continue;
        const std::string text = std::string(line.Text(i)) + line.mUnit;
        int tw = 0, th = 0;
        GetTextExtent(text.c_str(), &tw, &th);
        int x = XToPixel(line.GetX(i));
        int y = std::min(YToPixel(line.GetY(i)), int(myStart));
        if (line.mDef.LabelsVert) {
            x += line.mDef.PointLines ? h5 : h5 / 2;
            x = std::clamp(x, mxStart + h5, std::max(mxStart + h5, mxEnd - h5));
            y = y - 2 * w5 - tw < myEnd ? y + tw + 2 * w5 : y - 2 * w5;
            y = std::max(std::min(y, int(myStart)), myEnd + tw);
            DrawText(x, y - u3, 0.0f, 1.0f, 1, text.c_str());
        } else {
            x = std::clamp(x, mxStart + 2 * u3, std::max(mxStart + 2 * u3, mxEnd - 2 * u3));
            y = std::max(std::min(y, int(myStart)), myEnd + th);
            DrawText(x, y - u3, 1.0f, 0.0f, line.Kind() == BARCHART ? 1 : 2, text.c_str());
        }
    }
}

void CCoreChart::DrawLineName(const CChartLine& line)
{
    int best = -1;
    float bestStep = 0;
    for (int i = 1; i < line.Count(); ++i) {
        const float step = line.GetX(i) - line.GetX(i - 1);
        if (line.IsBreak(i - 1) == 0 && step > 0 && step > bestStep) {
            best = i;
            bestStep = step;
        }
    }
    if (best < 0)
        return;
    const int turn = TurnHeight();
    const double x1 = XToPixel(line.GetX(best - 1)), y1 = turn - YToPixel(line.GetY(best - 1));
    const double x2 = XToPixel(line.GetX(best)), y2 = turn - YToPixel(line.GetY(best));
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (len == 0)
        return;
    const double dx = (x2 - x1) / len, dy = (y2 - y1) / len;
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    const int u3 = U(3);
    DrawText(DevInt(mx + dy * u3), DevInt(turn - (my + dx * u3)), float(dx), float(dy), 2, line.mName);
}
