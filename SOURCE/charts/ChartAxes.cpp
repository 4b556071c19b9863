// The chart's axes: label formats and steps, the x axis in pieces between
// breaks with its ticks, day marks, help lines and labels, the common y
// axis with its ticks, title, help lines and labels, the zero line and the
// chart title.
#include "SOURCE/charts/ChartText.h"
#include "SOURCE/charts/CoreChart.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/maps/DxfExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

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
// the axis' bottom row up to its top row (from the top down when the axis
// runs downward) and hands each step's value and row to draw; on a
// logarithmic axis a row closer than minGap to the last drawn one is left
// out.
template <class ToRow, class Draw>
void ForEachYStep(double step, double first, int logAxis, double minGap, int bottom, int top, bool downward,
                  ToRow toRow, Draw draw)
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
        if (downward ? py < top : py > bottom)
            continue;
        if (downward ? py > bottom : py < top)
            break;
        draw(v, py);
        last = py;
    }
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The calendar date one day later, by the calendar alone: the program's
// dates carry no time zone, so the host's zone and its summer time must
// not shift them.
void NextDay(std::tm& date)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = date.tm_year + 1900;
    const int month = std::clamp(date.tm_mon, 0, 11);
    const int days = kDays[month] + (month == 1 && IsLeapYear(year) ? 1 : 0);
    date.tm_wday = (date.tm_wday + 1) % 7;
    ++date.tm_yday;
    if (++date.tm_mday <= days)
        return;
    date.tm_mday = 1;
    if (++date.tm_mon <= 11)
        return;
    date.tm_mon = 0;
    date.tm_yday = 0;
    ++date.tm_year;
}

} // namespace

namespace {

// Twenty decimals are below any float's resolution.
constexpr int kMaxAxisDecimals = 20;
constexpr int kExponentDecimals = 3;

} // namespace

void CCoreChart::MakeAxisFormat(std::string& format, double low, double high, double* step)
{
    const size_t dot = format.find('.');
    int width = std::atoi(format.c_str() + (format.empty() ? 0 : 1));
    int decimals = dot != std::string::npos ? std::atoi(format.c_str() + dot + 1) : 0;
    *step = std::pow(10.0, -decimals);
    if (!(high - low > 0))
        return;
    char text[32];
    while ((high - low) / *step < 2 && decimals < kMaxAxisDecimals) {
        *step /= 10;
        std::snprintf(text, sizeof text, "%%%d.%df", ++width, ++decimals);
        format = text;
    }
    // A range finer than any fixed-point label tells apart is labelled in
    // exponent form.
    if ((high - low) / *step < 2) {
        std::snprintf(text, sizeof text, "%%.%de", kExponentDecimals);
        format = text;
    }
}

void CCoreChart::CalcAxisSteps(double p, double a, std::string& format, double minSpace, double* start, double end,
                               double unit, double* tickStep, double* labelStep, int timeAxis)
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
    MakeAxisFormat(format, *start, end, &label);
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
        int y = std::min(myStart + U(4) + 2 * mH0, ChartRect().bottom - U(2));
        if (mStartDate.tm_mday)
            y += mH0;
        DrawText((mxEnd - mxStart) / 2 + mxStart, y, 2, mXTitle);
    }
    SetDxfLayerName("AXIS_X");
    DrawXAxisPieces();
    int ownAxes = 0;
    for (int j = 0; j < mChartCount; ++j) {
        const CChartLine& line = *mCharts[size_t(j)];
        if (!line.mDef.Do || !line.mDef.OwnAxis)
            continue;
        // The second own axis stands right of the area, every other one left.
        const int x = ownAxes++ == 1 ? mxEnd : mxStart - line.mAxisPos;
        SetDxfLayerName("AXIS_Y_%02d", j);
        DrawYAxis(x, &line);
    }
    SetDxfLayerName("AXIS_Y");
    if (ownAxes == 0)
        DrawYAxis(mxStart, nullptr);
    DrawPointHelpLines();
    SetDxfLayerName("AXIS_LINE_X0");
    if (mWorldYMin < 0)
        DrawLine(mxStart, YToPixel(0), mxEnd, YToPixel(0), kChartBlack, 1);
    DrawTitle();
}

// Vertical lines at the points of lines that ask for them: black range
// bars from y to y2 (paired points joined at both ends), or grey help
// lines across the area.
void CCoreChart::DrawPointHelpLines()
{
    for (int j = 0; j < mChartCount; ++j) {
        const CChartLine& line = *mCharts[size_t(j)];
        if (!line.mDef.PointLines && !line.mDef.RangeBars)
            continue;
        for (int i = 0; i < line.Count(); ++i) {
            SetDxfLayerName("HELP_LINES_%02d", j);
            if (!line.mDef.RangeBars) {
                const int x = XToPixel(line.GetXMid(i));
                if (line.IsBreak(i) != 2 && x > mxStart)
                    DrawLine(x, myEnd, x, myStart, kChartGrey, 1, -1);
                continue;
            }
            const int top = std::max(int(myEnd), std::min(int(myStart), YToPixel(line.GetY(i))));
            const int bottom = std::max(int(myEnd), std::min(int(myStart), YToPixel(line.GetY2(i))));
            const int xa = XToPixel(line.GetX(i));
            if (line.IsBreak(i) == 2 && i > 0) {
                const int xb = XToPixel(line.GetX(i - 1));
                if (line.mDef.PointLines)
                    DrawLine((xa + xb) / 2, myStart, (xa + xb) / 2, bottom, kChartBlack, 1);
                DrawLine(xa, top, xb, top, kChartBlack, 1);
                DrawLine(xa, bottom, xb, bottom, kChartBlack, 1);
            }
            DrawLine(xa, top, xa, bottom, kChartBlack, 1);
        }
    }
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
    std::string format = mXFormat;
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), double(mWorldXMax));
    int wl = 0, h = 0;
    GetTextExtent(text, &wl, &h);
    double start = mWorldXMin, tick = 0, label = 0;
    CalcAxisSteps(mXScale, mXDecFactor, format, 1.3 * wl, &start, mWorldXMax, U(1), &tick, &label, mTimeX);
    if (double(mWorldXMax) - start != 0)
        DrawXTicks(y, fromX, toX, start, tick, DateAtVisibleStart(fromX, tick));
    if (mChartDef.XHelpLines)
        DrawXHelpLines(fromX, toX, start, label);
    if (double(mWorldXMax) - start != 0)
        DrawXLabels(y, fromX, toX, format.c_str(), start, label);
}

// The date of the first visible hour of a zoomed time axis: the start
// date moved on by every midnight between the data's start and the user
// range's start.
std::tm CCoreChart::DateAtVisibleStart(int fromX, double tickStep)
{
    std::tm date = mStartDate;
    if (!mTimeX || !mStartDate.tm_mday || mZoomXMin == 0 || !(tickStep > 0))
        return date;
    const int d = fromX - mxStart;
    WithDataRanges([&] {
        double prevH = -1;
        for (int r = 0; r < kMaxSteps; ++r) {
            const double s = double(mWorldXMin) - mZoomXMin + r * tickStep;
            if (XToPixel(s) + d >= mxStart)
                break;
            const double h = HoursToHHMM24(float(mZoomXMin + s));
            if (prevH > h)
                NextDay(date);
            prevH = h;
        }
    });
    return date;
}

void CCoreChart::DrawXTicks(int y, int fromX, int toX, double start, double tickStep, std::tm date)
{
    const int d = fromX - mxStart;
    const bool longAxis = double(mWorldXMax) - mWorldXMin > 32;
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
        DrawLine(px, myStart - 1, px, myEnd + 1, kChartGrey, 0, -1);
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
        if (int(std::strlen(text)) * mW0 / 2 + px >= ChartRect().right || px > toX)
            break;
        DrawLine(px, y, px, myStart + U(4), kChartBlack, 1);
        DrawText(px, mInPlan ? myStart + mH0 : myStart + mH0 + U(4), 2, text);
    }
}

void CCoreChart::WithDataRanges(const std::function<void()>& use)
{
    const float world[4] = {mWorldXMin, mWorldXMax, mWorldYMin, mWorldYMax};
    const double factors[2] = {mXDecFactor, mYDecFactor};
    (void)CalcDataRanges();
    use();
    // The layout's range stays as Draw left it (fixed scales and the
    // logarithmic top included).
    mWorldXMin = world[0];
    mWorldXMax = world[1];
    mWorldYMin = world[2];
    mWorldYMax = world[3];
    mXDecFactor = factors[0];
    mYDecFactor = factors[1];
}

double CCoreChart::YAxisBase(double s, double labelStep)
{
    double base = mWorldYMin;
    if (mZoomYMin != 0)
        WithDataRanges([&] { base = mWorldYMin; });
    if (mWorldYMin < 0 && labelStep > 0) {
        base = 0;
        for (int i = 0; i < kMaxSteps && YToPixel(base * s) < myStart; ++i)
            base -= labelStep;
    }
    return base;
}

void CCoreChart::DrawYAxis(int x, const CChartLine* line)
{
    double start = mWorldYMin, end = mWorldYMax, s = 1;
    const char* title = mYTitle;
    const char* unit = "";
    std::string format = mYFormat;
    if (line) {
        s = line->CurScale();
        // Both ends in the line's own units.
        start = line->InvScale() * line->GetYMin(1);
        end = line->InvScale() * line->GetYMax();
        title = line->mName;
        unit = line->mUnit;
        format = line->mAxisFormat;
    }
    const bool styled = line && mChartDef.AxisInLineStyle && !mNative && !gExport;
    if (!styled)
        DrawLine(x, myStart, x, myEnd, kChartBlack, 1);
    const double minSpace = (mInPlan ? 1.1 : 1.5) * mH0;
    double tick = 0, label = 0;
    CalcAxisSteps(mYScale * s, s * mYDecFactor, format, minSpace, &start, end, U(1), &tick, &label, 0);
    const double base = YAxisBase(s, label);
    const int dir = x >= mxEnd ? -1 : 1;
    for (int i = 0; !mLogY && tick > 0 && i < kMaxSteps; ++i) {
        const int py = YToPixel((i * tick + base) * s);
        if (py > myStart)
            continue;
        if (py < myEnd)
            break;
        DrawLine(x - U(3) * dir, py, x, py, kChartBlack, 1);
    }
    if (title[0] && TitleFits(title))
        DrawText(x, myEnd - mH0 / 2, 2, title);
    SetTextFont(kChartTextSize, kChartBlack);
    YLabelPlace at;
    at.x = x;
    at.dir = dir;
    at.s = s;
    PlaceYLabels(&at, line, format, unit);
    if (mLogY)
        label = std::min(label, 1.0);
    if (x == mxStart && mChartDef.YHelpLines)
        DrawYHelpLines(x, base, label, s);
    DrawYLabels(at, base, format, label);
    if (styled)
        DrawStyledAxis(x, *line);
}

// Where the labels of an axis stand: right of a right axis, left of a left
// one, with their decimal points lined up when the format has decimals;
// the unit above them.
void CCoreChart::PlaceYLabels(YLabelPlace* at, const CChartLine* line, const std::string& format, const char* unit)
{
    const bool right = at->dir < 0;
    at->lx = at->x - (U(4) / 2 + U(4)) * at->dir;
    at->align = right ? 1 : 4;
    at->unitShown = unit && unit[0];
    if (at->unitShown)
        DrawText(at->lx, myEnd + mH0 / 2, at->align, unit);
    if (right && line)
        at->lx = at->x + line->mAxisPos;
    const int decimals = Decimals(format.c_str());
    if (double(mWorldYMax) - mWorldYMin == 0 || decimals < 0)
        return;
    if (right) {
        at->lx -= decimals * mW0;
    } else {
        at->lx -= decimals * mW0 + (mNative ? 0 : U(4));
        if (mInPlan)
            at->lx += decimals != 0 ? U0() : U(4);
    }
    at->align = 3;
}

void CCoreChart::DrawYHelpLines(int x, double base, double labelStep, double s)
{
    const double step = mChartDef.YHelpStep != 0 ? double(mChartDef.YHelpStep) : labelStep;
    const double first = mChartDef.YHelpFirst != 0 ? double(mChartDef.YHelpFirst) : base;
    if (!(U(3) < step * mYScale * s))
        return;
    ForEachYStep(step, first, mLogY, 1.1 * mH0, myStart, myEnd, false, [&](double v) { return YToPixel(v * s); },
                 [&](double, int py) { DrawLine(x + 1, py, mxEnd - 1, py, kChartGrey, 0, -1); });
}

void CCoreChart::DrawYLabels(const YLabelPlace& at, double base, const std::string& format, double labelStep)
{
    if (!(labelStep > 0))
        return;
    const int hText = mNative ? mH0 : GetTextAscent();
    char text[64];
    ForEachYStep(labelStep, base, mLogY, 1.1 * mH0, myStart, myEnd, at.s < 0,
                 [&](double v) { return YToPixel(v * at.s); },
                 [&](double v, int py) {
                     DrawLine(at.x - (U0() + U(4)) * at.dir, py, at.x, py, kChartBlack, 1);
                     // The top label gives way to the unit above it.
                     if (at.unitShown && py >= myEnd && py - myEnd < 1.5 * mH0)
                         return;
                     std::snprintf(text, sizeof text, format.c_str(), v);
                     DrawText(at.lx, py + hText / 2, at.align, text);
                 });
}

void CCoreChart::DrawStyledAxis(int x, const CChartLine& line)
{
    std::vector<int32_t> pts;
    StorePoint(pts, x, myStart);
    StorePoint(pts, x, myEnd);
    SetLinePen(mWin, line);
    DrawKitPolyline(line, pts, LinePenWidth(line));
}

void CCoreChart::DrawTitle()
{
    const char* title = GetTitle();
    if (IsBlankStr(title))
        return;
    SetDxfLayerName("TITLE");
    SetTextFont(kChartTextSize, kChartBlack);
    if (TitleFits(title)) {
        int tw = 0, th = 0;
        GetTextExtent(title, &tw, &th);
        const RCT r = ChartRect();
        int y = myEnd - th / 2;
        if (mYTitle[0] || HasOwnAxis())
            y -= mH0;
        y = std::max(y, r.top + th + U(2));
        DrawText(r.left + (r.right - r.left) / 2, y, 2, title);
    }
    SetTextFont(kChartTextSize, kChartBlack);
}
