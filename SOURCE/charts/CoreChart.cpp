// The chart: its lines, the layout of the drawing area from the lines'
// ranges, the axes with their labels and titles, and the drawing of each
// line by its kind.
#include "SOURCE/charts/CoreChart.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/styles/ColorTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr COLOR kBlack = 0x000000;
// Font size of the chart's texts, in points.
constexpr int kTextSize = 8;
// Labels on each axis.
constexpr int kTicks = 4;

} // namespace

CCoreChart::CCoreChart(WINDOW win) : CPortableGDI(win)
{
    Init();
}

void CCoreChart::Init()
{
    FreeCharts();
    mLogY = mTimeX = 0;
    std::snprintf(mXFormat, sizeof mXFormat, "%%0.f");
    std::snprintf(mYFormat, sizeof mYFormat, "%%0.f");
    mXTitle[0] = mYTitle[0] = mTitle[0] = 0;
    mStartDate = std::tm{};
    mWorldXMin = mWorldXMax = mWorldYMin = mWorldYMax = 0;
    mZoomXMin = mZoomXMax = mZoomYMin = mZoomYMax = 0;
}

int CCoreChart::AddChart(CChartLine* line)
{
    if (!line) {
        AssertFailed("newChart", __FILE__, __LINE__);
        return -1;
    }
    if (mChartCount >= MAXCHARTS) {
        AssertFailed("mChartCount < MAXCHARTS", __FILE__, __LINE__);
        return -1;
    }
    mCharts[size_t(mChartCount++)].reset(line);
    return 0;
}

CChartLine* CCoreChart::Line(int i) const
{
    if (i < 0 || i >= mChartCount) {
        AssertFailed("Index >= 0 && Index < mChartCount", __FILE__, __LINE__);
        return nullptr;
    }
    return mCharts[size_t(i)].get();
}

void CCoreChart::RemoveChart(int i)
{
    if (i < 0) {
        AssertFailed("i >= 0", __FILE__, __LINE__);
        return;
    }
    if (i >= mChartCount) {
        AssertFailed("i < mChartCount", __FILE__, __LINE__);
        return;
    }
    for (int k = i; k + 1 < mChartCount; ++k)
        mCharts[size_t(k)] = std::move(mCharts[size_t(k + 1)]);
    mCharts[size_t(--mChartCount)].reset();
}

void CCoreChart::FreeCharts()
{
    for (auto& line : mCharts)
        line.reset();
    mChartCount = 0;
}

void CCoreChart::ScaleLines()
{
    float refMin = 1e20f, refMax = -1e20f;
    for (int k = 0; k < mChartCount; ++k) {
        const CChartLine& l = *mCharts[size_t(k)];
        if (l.mDef.Do && l.mDef.FixScale != 0 && l.Count() > 0) {
            refMin = std::min(refMin, l.GetYMin(0));
            refMax = std::max(refMax, l.GetYMax());
        }
    }
    for (int k = 0; k < mChartCount; ++k) {
        CChartLine& l = *mCharts[size_t(k)];
        if (l.mDef.FixScale != 0)
            continue;
        if (refMin > refMax)
            l.mCurScale = 1.0; // no line to scale against: its own values
        else
            l.AutoScale(refMin, refMax);
    }
}

int CCoreChart::CalcValues()
{
    if (mChartCount == 0)
        return 1;
    ScaleLines();
    bool points = false;
    float xMin = 1e20f, xMax = -1e20f, yMin = 0, yMax = -1e20f;
    for (int k = 0; k < mChartCount; ++k) {
        const CChartLine& l = *mCharts[size_t(k)];
        if (!l.mDef.Do || l.Count() == 0 || l.Kind() == NOCHART)
            continue;
        points = true;
        for (int i = 0; i < l.Count(); ++i) {
            xMin = std::min(xMin, l.GetX(i));
            xMax = std::max(xMax, l.GetX(i));
        }
        yMin = std::min(yMin, l.GetYMin(1));
        yMax = std::max(yMax, l.GetYMax());
    }
    if (!points)
        return 3;
    if (mZoomXMin != 0)
        xMin = mZoomXMin;
    if (mZoomXMax != 0)
        xMax = mZoomXMax;
    if (mZoomYMin != 0)
        yMin = mZoomYMin;
    if (mZoomYMax != 0)
        yMax = mZoomYMax;
    if (xMax <= xMin)
        xMax = xMin + 1;
    if (yMax <= yMin)
        yMax = yMin + 1;
    mWorldXMin = xMin;
    mWorldXMax = xMax;
    mWorldYMin = yMin;
    mWorldYMax = yMax;

    SetTextFont(kTextSize, kBlack);
    int labelW = 0, h = 0;
    char text[64];
    for (float v : {yMin, yMax}) {
        std::snprintf(text, sizeof text, mYFormat, double(v));
        int w = 0;
        GetTextExtent(text, &w, &h);
        labelW = std::max(labelW, w);
    }
    mTextH = std::max(h, 1);
    mxStart = mClient.left + labelW + 4;
    mxEnd = mClient.right - 4;
    myEnd = mClient.top + 2 * mTextH + 2;
    myStart = mClient.bottom - mTextH - 4;
    if (mxEnd - mxStart < 10 || myStart - myEnd < 10)
        return 2;
    return 0;
}

int CCoreChart::PixX(float x) const
{
    const double f = (double(x) - mWorldXMin) / (double(mWorldXMax) - mWorldXMin);
    return mxStart + int(std::lround(f * (mxEnd - mxStart)));
}

int CCoreChart::PixY(float y) const
{
    const double f = (double(y) - mWorldYMin) / (double(mWorldYMax) - mWorldYMin);
    return myStart - int(std::lround(f * (myStart - myEnd)));
}

void CCoreChart::XLabel(float x, char* out, size_t size) const
{
    if (!mTimeX) {
        std::snprintf(out, size, mXFormat, double(x));
        return;
    }
    const long minutes = std::lround(double(x) * 60.0);
    const long day = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    const long inDay = minutes - day * 1440;
    if (day != 0)
        std::snprintf(out, size, "%ldd %02ld:%02ld", day, inDay / 60, inDay % 60);
    else
        std::snprintf(out, size, "%02ld:%02ld", inDay / 60, inDay % 60);
}

void CCoreChart::DrawAxes()
{
    const RCT area{myEnd, mxStart, myStart + 1, mxEnd + 1};
    DrawRect(area, kBlack, 0);
    if (mWorldYMin < 0 && mWorldYMax > 0)
        DrawLine(mxStart, PixY(0), mxEnd, PixY(0), kBlack, 1);
    char text[64];
    for (int t = 0; t <= kTicks; ++t) {
        const float x = mWorldXMin + (mWorldXMax - mWorldXMin) * float(t) / kTicks;
        XLabel(x, text, sizeof text);
        const int px = PixX(x);
        DrawLine(px, myStart, px, myStart + 3, kBlack, 1);
        DrawText(px, myStart + mTextH + 2, t == 0 ? 1 : t == kTicks ? 4 : 2, text);
    }
    for (float y : {mWorldYMin, mWorldYMax}) {
        std::snprintf(text, sizeof text, mYFormat, double(y));
        DrawText(mxStart - 2, PixY(y) + mTextH / 2, 4, text);
    }
    DrawText(mClient.left + 2, myEnd - 2, 1, mYTitle);
    DrawText(mxEnd, myEnd - 2, 4, mXTitle);
    DrawText((mClient.left + mClient.right) / 2, mClient.top + mTextH, 2, GetTitle());
}

void CCoreChart::DrawChartLine(const CChartLine& line)
{
    const COLOR color = COLOR(ColorOfIndex(line.mDef.Color)) & 0xFFFFFF;
    const int width = std::max(1, int(line.mDef.Width));
    const int zero = PixY(std::clamp(0.0f, mWorldYMin, mWorldYMax));
    const int kind = line.Kind();
    const int barHalf = std::max(1, (mxEnd - mxStart) / std::max(2, 2 * line.Count()) / 2);
    std::vector<PNT> run;
    auto flush = [&] {
        if (run.size() > 1 && (kind == AREACHART || kind == STEPAREACHART)) {
            // Closed along the zero line by the last two points.
            const int32_t left = run.front().h;
            run.push_back(PNT{zero, run.back().h});
            run.push_back(PNT{zero, left});
            DrawPolygon(run.data(), int(run.size()), color, 1, line.mAreaAlpha != 0, line.mAreaAlpha);
        } else if (run.size() > 1) {
            for (size_t i = 1; i < run.size(); ++i)
                DrawLine(run[i - 1].h, run[i - 1].v, run[i].h, run[i].v, color, width);
        }
        run.clear();
    };
    for (int i = 0; i < line.Count(); ++i) {
        if (line.IsBreak(i) == 1) {
            flush();
            continue;
        }
        const int px = PixX(line.GetX(i));
        const int py = PixY(line.GetY(i));
        if (kind == BARCHART) {
            const RCT bar{std::min(py, zero), px - barHalf, std::max(py, zero) + 1, px + barHalf + 1};
            DrawRect(bar, color, 1);
        } else if (kind == POINTCHART) {
            DrawLine(px - 2, py - 2, px + 3, py + 3, color, 1);
            DrawLine(px - 2, py + 2, px + 3, py - 3, color, 1);
        } else {
            if ((kind == STEPCHART || kind == STEPAREACHART) && !run.empty())
                run.push_back(PNT{run.back().v, px});
            run.push_back(PNT{py, px});
        }
    }
    flush();
}

void CCoreChart::DrawMessage(int rc)
{
    SetTextFont(kTextSize, kBlack);
    int w = 0, h = 0;
    GetTextExtent("0", &w, &h);
    DrawText(mClient.left + w, std::min(mClient.bottom, mClient.top + 2 * h), 1, GetStr1(10099 + rc));
}

void CCoreChart::Draw()
{
    const int rc = CalcValues();
    if (rc != 0) {
        if (!(rc == 2 && mInPlan))
            DrawMessage(rc);
        return;
    }
    SetTextFont(kTextSize, kBlack);
    DrawAxes();
    const RCT area{myEnd, mxStart, myStart + 1, mxEnd + 1};
    SetClip(&area);
    for (int k = 0; k < mChartCount; ++k) {
        const CChartLine& l = *mCharts[size_t(k)];
        if (l.mDef.Do && l.Kind() != NOCHART)
            DrawChartLine(l);
    }
    SetClip(nullptr);
}
