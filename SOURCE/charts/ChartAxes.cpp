// The chart's axes: label formats and steps, the x axis in pieces between
// breaks with its ticks, day marks, help lines and labels, the common y
// axis with its ticks, title, help lines and labels, the zero line and the
// chart title.
#include "SOURCE/charts/ChartText.h"
#include "SOURCE/charts/CoreChart.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/maps/DxfExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>

namespace {

// Passes of the label and tick loops; no axis has more.
constexpr int kMaxSteps = 100000;

// The decimals of a printf format: the digits after its '.', -1 without.
int Decimals(const char* format)
{
    const char* dot = std::strchr(format, '.');
    return dot ? std::atoi(dot + 1) : -1;
}

// The first k of the list whose hour fraction floor(whole) + 1/k is wider
// than minPixels at p pixels per hour; the last one when none is.
double HourFraction(double whole, double p, double minPixels)
{
    static constexpr int kParts[] = {60, 12, 6, 4, 2, 1};
    double v = whole + 1.0;
    for (int k : kParts) {
        v = std::floor(whole) + 1.0 / k;
        if (v * p > minPixels)
            break;
    }
    return v;
}

// The next multiplier of a logarithmic axis: 0, 1, 2, 10, 20, 100, ...
double NextMultiplier(double t, int logAxis, int toggle)
{
    if (logAxis && t > 0)
        return t * (toggle ? 5 : 2);
    return t + 1;
}

// Walks the steps first + t * step of the y axis (t by NextMultiplier) from
// the axis' bottom row up to its top row and hands each step's value and
// row to draw; on a logarithmic axis a row closer than minGap to the last
// drawn one is left out.
template <class ToRow, class Draw>
void ForEachYStep(double step, double first, int logAxis, double minGap, int bottom, int top, ToRow toRow,
                  Draw draw)
{
    double t = 0;
    int toggle = 1;
    int last = 1 << 30;
    for (int pass = 0; pass < kMaxSteps; ++pass, toggle = !toggle) {
        const double v = step * t + first;
        if (t >= 1e16)
            break;
        t = NextMultiplier(t, logAxis, toggle);
        const int py = toRow(v);
        if (logAxis && std::abs(last - py) < minGap)
            continue;
        if (py > bottom)
            continue;
        if (py < top)
            break;
        draw(v, py);
        last = py;
    }
}

// The date one day later.
void NextDay(std::tm& date)
{
    std::time_t t = std::mktime(&date) + 86400;
    if (const std::tm* d = std::localtime(&t))
        date = *d;
}

} // namespace

namespace {

// Twenty decimals are below any float's resolution.
constexpr int kMaxAxisDecimals = 20;
constexpr int kExponentDecimals = 3;

} // namespace

void CCoreChart::MakeAxisFormat(char* format, size_t size, double low, double high, double* step)
{
    const char* dot = std::strchr(format, '.');
    int width = std::atoi(format + (format[0] ? 1 : 0));
    int decimals = dot ? std::atoi(dot + 1) : 0;
    *step = std::pow(10.0, -decimals);
    if (!(high - low > 0))
        return;
    while ((high - low) / *step < 2 && decimals < kMaxAxisDecimals) {
        *step /= 10;
        std::snprintf(format, size, "%%%d.%df", ++width, ++decimals);
    }
    // A range finer than any fixed-point label tells apart is labelled in
    // exponent form.
    if ((high - low) / *step < 2)
        std::snprintf(format, size, "%%.%de", kExponentDecimals);
}

void CCoreChart::CalcAxisSteps(double p, double a, char* format, size_t size, double minSpace, double* start,
                               double end, double unit, double* tickStep, double* labelStep, int timeAxis)
{
    if (a == 0) {
        *tickStep = 5 * unit;
        *labelStep = 2 * minSpace;
        return;
    }
    double tick = 1 / (100 * a);
    int toggle = 1;
    const auto grow = [&toggle](double v) {
        v *= toggle ? 5 : 2;
        toggle = !toggle;
        return v;
    };
    while (tick * p < 5 * unit && tick > 1e-12 && tick < 999999995904.0)
        tick = grow(tick);
    double label = 0;
    MakeAxisFormat(format, size, *start, end, &label);
    label = std::max(label, tick);
    while (std::fabs(p) * label < minSpace && label < 1e30)
        label = grow(label);
    if (timeAxis) {
        if (label != std::floor(label)) {
            label = HourFraction(label, p, minSpace);
            tick = HourFraction(std::floor(1 / (100 * a)), p, 5 * unit);
        } else {
            static constexpr int kHours[] = {12, 6, 3, 1};
            static constexpr int kBefore[] = {24, 12, 6, 3};
            for (size_t i = 0; i < std::size(kHours); ++i)
                if (kHours[i] * p < minSpace) {
                    label = kBefore[i];
                    break;
                }
        }
    }
    if (*start < 0 && label > 0) {
        const double old = *start;
        double i = 0;
        while (-i * label > old)
            ++i;
        *start = -i * label;
    }
    if (label > 0)
        *start = std::trunc(*start / label) * label;
    *tickStep = tick;
    *labelStep = label;
}

void CCoreChart::DrawAxes()
{
    SetDxfLayerName("AXIS_LINE_Y");
    DrawLine(mxStart, myStart, mxEnd, myStart, kChartBlack, 1);
    if (mXTitle[0]) {
        SetDxfLayerName("TITLE_X");
        int y = std::min(myStart + U(4) + 2 * mH0, mClient.bottom - U(2));
        if (mStartDate.tm_mday)
            y += mH0;
        DrawText((mxEnd - mxStart) / 2 + mxStart, y, 2, mXTitle);
    }
    SetDxfLayerName("AXIS_X");
    DrawXAxisPieces();
    SetDxfLayerName("AXIS_Y");
    DrawYAxis(mxStart);
    SetDxfLayerName("AXIS_LINE_X0");
    if (mWorldYMin < 0)
        DrawLine(mxStart, YToPixel(0), mxEnd, YToPixel(0), kChartBlack, 1);
    DrawTitle();
}

void CCoreChart::DrawXAxisPieces()
{
    const CChartLine* broken = nullptr;
    for (int k = 0; k < mChartCount && !broken; ++k)
        for (int i = 0; i < mCharts[size_t(k)]->Count() && !broken; ++i)
            if (mCharts[size_t(k)]->IsBreak(i) == 1)
                broken = mCharts[size_t(k)].get();
    int start = mxStart;
    for (int j = 0; broken && j < broken->Count(); ++j) {
        if (broken->IsBreak(j) != 1)
            continue;
        const double x = broken->GetX(j);
        DrawXAxis(myStart, start, XToPixel(x - mChartDef.BreakGap / 1000.0));
        const bool paired = j + 2 < broken->Count() && broken->IsBreak(j + 2) == 2;
        start = XToPixel(paired ? x - mChartDef.ElemWidth / 1000.0 : x);
    }
    DrawXAxis(myStart, start, mxEnd);
}

void CCoreChart::DrawXAxis(int y, int fromX, int toX)
{
    char format[255];
    std::snprintf(format, sizeof format, "%s", mXFormat);
    char text[64];
    std::snprintf(text, sizeof text, format, double(mWorldXMax));
    int wl = 0, h = 0;
    GetTextExtent(text, &wl, &h);
    double start = mWorldXMin, tick = 0, label = 0;
    CalcAxisSteps(mXScale, mXDecFactor, format, sizeof format, 1.3 * wl, &start, mWorldXMax, U(1), &tick, &label,
                  mTimeX);
    if (double(mWorldXMax) - start != 0)
        DrawXTicks(y, fromX, toX, start, tick);
    if (mChartDef.XHelpLines)
        DrawXHelpLines(fromX, toX, start, label);
    if (double(mWorldXMax) - start != 0)
        DrawXLabels(y, fromX, toX, format, start, label);
}

void CCoreChart::DrawXTicks(int y, int fromX, int toX, double start, double tickStep)
{
    const int d = fromX - mxStart;
    const bool longAxis = double(mWorldXMax) - mWorldXMin > 32;
    std::tm date = mStartDate;
    double prevH = -1;
    int lastDay = 0;
    char text[64];
    for (int r = 0; r < kMaxSteps; ++r) {
        const double s = r * tickStep + start;
        const int px = XToPixel(s) + d;
        if (px < mxStart)
            continue;
        if (px > toX || px == 32767)
            break;
        DrawLine(px, y, px, y + U(3), kChartBlack, 1);
        if (!mTimeX)
            continue;
        const int day = int(std::trunc(s / 24));
        const double h = HoursToHHMM24(float(s));
        const bool noon = prevH < 12 && h >= 12;
        if (mStartDate.tm_mday) {
            if (prevH > h)
                NextDay(date);
            if (noon) {
                std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.tm_mday, date.tm_mon + 1,
                              date.tm_year + 1900);
                DrawText(px, myStart + 2 * mH0 + U(4), 2, text);
            }
        } else if (noon && day != lastDay) {
            if (longAxis && !mInPlan) {
                std::snprintf(text, sizeof text, "+%d", day);
                DrawText(px, myStart + 2 * mH0 + U(4), 2, text);
            }
            lastDay = day;
        }
        prevH = h;
    }
}

void CCoreChart::DrawXHelpLines(int fromX, int toX, double start, double labelStep)
{
    const double step = mChartDef.XHelpStep != 0 ? double(mChartDef.XHelpStep) : labelStep;
    const double first = mChartDef.XHelpFirst != 0 ? double(mChartDef.XHelpFirst) : start;
    if (!(step * mXScale > U(3)))
        return;
    const int d = fromX - mxStart;
    for (int r = 0; r < kMaxSteps; ++r) {
        const int px = XToPixel(r * step + first) + d;
        if (px <= fromX)
            continue;
        if (px > toX)
            break;
        DrawLine(px, myStart - 1, px, myEnd + 1, kChartGrey, 1);
    }
}

void CCoreChart::DrawXLabels(int y, int fromX, int toX, const char* format, double start, double labelStep)
{
    const int d = fromX - mxStart;
    char text[64];
    for (int r = 0; r < kMaxSteps; ++r) {
        const double at = r * labelStep + start;
        const int px = XToPixel(at) + d;
        double s = fromX != mxStart ? r * labelStep : at;
        if (mTimeX)
            s = HoursToHHMM24(float(s));
        std::snprintf(text, sizeof text, format, s);
        if (mTimeX)
            StrReplaceAll(text, sizeof text, ".", ":");
        if (px < mxStart)
            continue;
        if (int(std::strlen(text)) * mW0 / 2 + px >= mClient.right || px > toX)
            break;
        DrawLine(px, y, px, myStart + U(4), kChartBlack, 1);
        DrawText(px, mInPlan ? myStart + mH0 : myStart + mH0 + U(4), 2, text);
    }
}

void CCoreChart::DrawYAxis(int x)
{
    DrawLine(x, myStart, x, myEnd, kChartBlack, 1);
    char format[255];
    std::snprintf(format, sizeof format, "%s", mYFormat);
    const double minSpace = (mInPlan ? 1.1 : 1.5) * mH0;
    double start = mWorldYMin, tick = 0, label = 0;
    CalcAxisSteps(mYScale, mYDecFactor, format, sizeof format, minSpace, &start, mWorldYMax, U(1), &tick, &label, 0);
    double base = mWorldYMin;
    if (mZoomYMin != 0) {
        const float worldYMax = mWorldYMax;
        CalcDataRanges();
        base = mWorldYMin;
        CalcRanges();
        mWorldYMax = worldYMax;
    }
    if (mWorldYMin < 0 && label > 0) {
        base = 0;
        for (int i = 0; i < kMaxSteps && YToPixel(base) < myStart; ++i)
            base -= label;
    }
    for (int i = 0; !mLogY && tick > 0 && i < kMaxSteps; ++i) {
        const int py = YToPixel(i * tick + base);
        if (py > myStart)
            continue;
        if (py < myEnd)
            break;
        DrawLine(x - U(3), py, x, py, kChartBlack, 1);
    }
    if (mYTitle[0] && TitleFits(mYTitle))
        DrawText(x, myEnd - mH0 / 2, 2, mYTitle);
    SetTextFont(kChartTextSize, kChartBlack);
    if (mLogY)
        label = std::min(label, 1.0);
    if (mChartDef.YHelpLines)
        DrawYHelpLines(x, base, label);
    DrawYLabels(x, base, format, label);
}

void CCoreChart::DrawYHelpLines(int x, double base, double labelStep)
{
    const double step = mChartDef.YHelpStep != 0 ? double(mChartDef.YHelpStep) : labelStep;
    const double first = mChartDef.YHelpFirst != 0 ? double(mChartDef.YHelpFirst) : base;
    if (!(U(3) < step * mYScale))
        return;
    ForEachYStep(step, first, mLogY, 1.1 * mH0, myStart, myEnd, [this](double v) { return YToPixel(v); },
                 [&](double, int py) { DrawLine(x + 1, py, mxEnd - 1, py, kChartGrey, 1); });
}

void CCoreChart::DrawYLabels(int x, double base, const char* format, double labelStep)
{
    int lx = x - (U(4) / 2 + U(4));
    int align = 4;
    const int decimals = Decimals(format);
    if (double(mWorldYMax) - mWorldYMin != 0 && decimals >= 0) {
        lx -= decimals * mW0 + U(4);
        if (mInPlan)
            lx += decimals != 0 ? U(1) : U(4);
        align = 3;
    }
    const int ascent = GetTextAscent();
    if (!(labelStep > 0))
        return;
    char text[64];
    ForEachYStep(labelStep, base, mLogY, 1.1 * mH0, myStart, myEnd, [this](double v) { return YToPixel(v); },
                 [&](double v, int py) {
                     DrawLine(x - (U(1) + U(4)), py, x, py, kChartBlack, 1);
                     std::snprintf(text, sizeof text, format, v);
                     DrawText(lx, py + ascent / 2, align, text);
                 });
}

void CCoreChart::DrawTitle()
{
    const char* title = GetTitle();
    if (IsBlankStr(title))
        return;
    SetDxfLayerName("TITLE");
    if (TitleFits(title)) {
        int tw = 0, th = 0;
        GetTextExtent(title, &tw, &th);
        int y = myEnd - th / 2;
        if (mYTitle[0])
            y -= mH0;
        y = std::max(y, mClient.top + th + U(2));
        DrawText(mClient.left + (mClient.right - mClient.left) / 2, y, 2, title);
    }
    SetTextFont(kChartTextSize, kChartBlack);
}
