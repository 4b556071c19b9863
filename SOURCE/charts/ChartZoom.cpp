// The chart's user range: zoom in, zoom out, reset, scrolling by the kit's
// scroll codes, the scroll bars over the data range, the rounding of the
// range and the world position under a point. In page preview the zoom
// and scroll calls work on the drawing surface's own zoom instead.
#include "SOURCE/charts/CoreChart.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/views/ScrollBars.h"
#include "platform/kit/ScrollBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kThumbRange = 32767.0;

// The user range of one axis grown by a quarter of its width on both
// sides; a range that is not set stays so.
void Widen(float* low, float* high)
{
    if (*low == 0 && *high == 0)
        return;
    const float quarter = (*high - *low) / 4;
    *low -= quarter;
    *high += quarter;
}

// A bound rounded to the grid 1/f: the lower one up or down as asked, the
// upper one to the nearest.
void RoundRange(float* low, float* high, double f, bool up)
{
    *low = float(std::trunc(f * *low + (up ? 0.5 : -0.5)) / f);
    *high = float(std::trunc(f * *high + 0.5) / f);
}

// The grid factor of a range: the power of ten that puts at most 100 grid
// steps into it, starting from 1e7.
double GridFactor(double width)
{
    double f = 1e7;
    while (width * f > 100 && f > 1e-30)
        f /= 10;
    return f;
}

} // namespace

void CCoreChart::RoundZoom(int x, int y, int up)
{
    if (x) {
        double f = GridFactor(double(mZoomXMax) - mZoomXMin);
        if (mTimeX && f > 1)
            f = 1;
        RoundRange(&mZoomXMin, &mZoomXMax, f, up != 0);
    }
    if (y)
        RoundRange(&mZoomYMin, &mZoomYMax, GridFactor(double(mZoomYMax) - mZoomYMin), up != 0);
}

void CCoreChart::ResetZoom(int chartOnly)
{
    if (mPagePreview && !chartOnly) {
        CPortableGDI::ResetZoom();
        return;
    }
    mZoomXMin = mChartDef.XMin;
    mZoomXMax = mChartDef.XMax;
    mZoomYMin = mChartDef.YMin;
    mZoomYMax = mChartDef.YMax;
}

void CCoreChart::ZoomOut()
{
    if (mPagePreview) {
        CPortableGDI::ZoomOut();
        return;
    }
    Widen(&mZoomXMin, &mZoomXMax);
    Widen(&mZoomYMin, &mZoomYMax);
    RoundZoom(1, 1, 0);
}

void CCoreChart::ZoomRect(float x1, float y1, float x2, float y2)
{
    if (mPagePreview) {
        ZoomToRect(x1, y1, x2, y2);
        return;
    }
    const double turn = TurnHeight();
    mZoomXMin = float(mWorldXMin + (std::min(x1, x2) - mxStart) / mXScale);
    mZoomXMax = float(mWorldXMax - (mxEnd - std::max(x1, x2)) / mXScale);
    mZoomYMin = float(mWorldYMin + (std::min(y1, y2) - (turn - myStart)) / mYScale);
    mZoomYMax = float(mWorldYMax - (turn - myEnd - std::max(y1, y2)) / mYScale);
    (void)CalcDataRanges();
    mZoomXMin = std::max(mZoomXMin, mWorldXMin);
    mZoomXMax = std::min(mZoomXMax, mWorldXMax);
    mZoomYMin = std::max(mZoomYMin, mWorldYMin);
    mZoomYMax = std::min(mZoomYMax, mWorldYMax);
    RoundZoom(1, 1, 0);
}

void CCoreChart::HScroll(int code, int thumb, WINDOW sbar)
{
    if (mPagePreview) {
        ScrollH(code, thumb, sbar);
        return;
    }
    const float width = mZoomXMax - mZoomXMin;
    float small = width / 10;
    float big = width / 2;
    if (mTimeX) {
        small = small < 0.25f ? 0.25f : std::max(1.0f, std::trunc(small));
        big = std::max(1.0f, std::trunc(big));
    }
    const float moves[] = {0, -small, small, -big, big};
    if (code >= 1 && code <= 4) {
        mZoomXMin += moves[code];
        mZoomXMax += moves[code];
    } else if (code == 5 || code == 6) {
        const double f = thumb / kThumbRange;
        (void)CalcDataRanges();
        mZoomXMin = float(mWorldXMin + (double(mWorldXMax) - mWorldXMin) * f);
        mZoomXMax = mZoomXMin + width;
        RoundZoom(1, 0, 1);
    }
}

void CCoreChart::VScroll(int code, int thumb, WINDOW sbar)
{
    if (mPagePreview) {
        ScrollV(code, thumb, sbar);
        return;
    }
    const float height = mZoomYMax - mZoomYMin;
    const float small = height / 10;
    const float big = height / 2;
    const float moves[] = {0, small, -small, big, -big};
    if (code >= 1 && code <= 4) {
        mZoomYMin += moves[code];
        mZoomYMax += moves[code];
    } else if (code == 5 || code == 6) {
        const int proportion = sbar != NULL_WIN ? xvt_sbar_get_proportion(sbar, VSCROLL) : 0;
        const double f = (proportion + thumb) / kThumbRange;
        (void)CalcDataRanges();
        mZoomYMin = float(mWorldYMin + (1 - f) * (double(mWorldYMax) - mWorldYMin));
        mZoomYMax = mZoomYMin + height;
    }
    RoundZoom(0, 1, 1);
}

void CCoreChart::SetScrollBars(WINDOW h, WINDOW v)
{
    if (mPagePreview) {
        UpdateScrollBars(h, v);
        return;
    }
    (void)CalcDataRanges();
    const float width = mZoomXMax - mZoomXMin;
    const float height = mZoomYMax - mZoomYMin;
    ::SetScrollBars(mZoomXMin - mWorldXMin + width / 2, mWorldXMax - mWorldXMin, width,
                    mZoomYMin - mWorldYMin + height / 2, mWorldYMax - mWorldYMin, height, h, kBarWinH, v, kBarWinV);
}

void CCoreChart::PosText(PNT point, char* text, size_t size) const
{
    const double x = mWorldXMin + (point.h - mxStart) / mXScale;
    const double y = mWorldYMin + (myStart - (TurnHeight() - point.v)) / mYScale;
    if (!mTimeX) {
        std::snprintf(text, size, "%.2lf, %.2lf", x, y);
        return;
    }
    std::snprintf(text, size, "%.2lf", double(HoursToHHMM24(float(x))));
    StrReplaceChar(text, '.', ':');
    const size_t used = std::char_traits<char>::length(text);
    std::snprintf(text + used, size - used, ", %.2lf", y);
}
