// The chart's layout: the scale of every line, the world range with its
// rounding and the user range, the margins for the y labels and the
// titles, the drawing area in pixels and the conversions between values
// and pixels.
#include "SOURCE/charts/ChartText.h"
#include "SOURCE/charts/CoreChart.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/OptionVarsTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A pixel position held inside the range the kit draws.
int Saturate(double v)
{
    if (!(v > -32767.0))
        return -32767;
    return v < 32767.0 ? int(v) : 32767;
}

} // namespace

int CCoreChart::U(double k) const
{
    // The size unit: one device unit per 0.2 mm, 1 pixel on the screen.
    return Saturate(k * mLineUnit);
}

int CCoreChart::Px(double v) const
{
    return Saturate(v);
}

double CCoreChart::DoLog(double v) const
{
    return mLogY && v > 0 ? std::log(v + 1) : double(float(v));
}

int CCoreChart::XToPixel(double x) const
{
    return Saturate((x - mWorldXMin) * mXScale + mxStart);
}

int CCoreChart::YToPixel(double y) const
{
    return Saturate(myStart - DoLog(y - mWorldYMin) * mYScale);
}

void CCoreChart::ChooseReferenceLine()
{
    for (int k = 0; k < mChartCount; ++k) {
        const CChartLine& l = *mCharts[size_t(k)];
        if (l.mDef.Do && l.mDef.FixScale != 0 && l.GetYMin(1) != l.GetYMax())
            return;
    }
    for (int k = 0; k < mChartCount; ++k) {
        CChartLine& l = *mCharts[size_t(k)];
        if (l.mDef.Do && l.mDef.FixScale == 0 && l.GetYMin(1) != l.GetYMax()) {
            l.mDef.FixScale = 1.0f;
            return;
        }
    }
}

int CCoreChart::ScaleGroups(float yMin, float yMax)
{
    struct Slot {
        int group;
        double scale;
        bool automatic;
    };
    std::vector<Slot> slots;
    for (int k = 0; k < mChartCount; ++k) {
        CChartLine& l = *mCharts[size_t(k)];
        if (!l.mDef.Do)
            continue;
        if (l.mDef.FixScale == 0) {
            l.mCurScale = 1.0;
            l.AutoScale(yMin, yMax);
        }
        if (l.mDef.Group == 0 || l.Count() == 0)
            continue;
        size_t x = 0;
        while (x < slots.size() && slots[x].group != l.mDef.Group)
            ++x;
        if (x >= size_t(MAXGROUP)) {
            AssertFailed("x < MAXGROUP", __FILE__, __LINE__);
            return -1;
        }
        const bool automatic = l.mDef.FixScale == 0;
        if (x == slots.size()) {
            slots.push_back(Slot{l.mDef.Group, l.CurScale(), automatic});
        } else {
            slots[x].scale = std::min(slots[x].scale, l.CurScale());
            slots[x].automatic = slots[x].automatic && automatic;
        }
    }
    // The automatic lines of a group share its smallest scale; a fixed line
    // in the group keeps them all at 1.
    for (const Slot& slot : slots)
        for (int k = 0; k < mChartCount; ++k) {
            CChartLine& l = *mCharts[size_t(k)];
            if (l.mDef.Do && l.mDef.FixScale == 0 && l.mDef.Group == slot.group)
                l.mCurScale = slot.automatic ? slot.scale : 1.0;
        }
    return 0;
}

int CCoreChart::CalcRanges()
{
    ChooseReferenceLine();
    float xMin = 1e20f, xMax = 1e-20f, yMin = 1e20f, yMax = 1e-20f;
    for (int k = 0; k < mChartCount; ++k) {
        const CChartLine& l = *mCharts[size_t(k)];
        if (!l.mDef.Do || l.mDef.FixScale == 0 || l.Count() == 0)
            continue;
        xMin = std::min(xMin, l.GetXMin());
        xMax = std::max(xMax, l.GetXMax());
        yMin = std::min(yMin, l.GetYMin(1));
        yMax = std::max(yMax, l.GetYMax());
    }
    if (ScaleGroups(yMin, yMax) != 0)
        return -1;
    double x0 = 0, x1 = 0, y0 = 1e20, y1 = 0;
    bool points = false;
    for (int k = 0; k < mChartCount; ++k) {
        const CChartLine& l = *mCharts[size_t(k)];
        if (!l.mDef.Do)
            continue;
        points = points || l.Count() > 0;
        x0 = std::min(x0, double(l.GetXMin()));
        x1 = std::max(x1, double(l.GetXMax()));
        y0 = std::min(y0, double(l.GetYMin(mChartDef.YNoZero ? 0 : 1)));
        y1 = std::max(y1, double(l.GetYMax()));
    }
    if (!points)
        return 3;
    if (mZoomXMax != 0 && mZoomXMax > x0)
        x1 = mZoomXMax;
    if (mZoomYMax != 0 && mZoomYMax > y0)
        y1 = mZoomYMax;
    if (mZoomXMin != 0 && mZoomXMin < x1)
        x0 = mZoomXMin;
    if (mZoomYMin != 0 && mZoomYMin < y1)
        y0 = mZoomYMin;

    mXDecFactor = 1e7;
    while ((x1 - x0) * mXDecFactor > 10)
        mXDecFactor /= 10;
    x1 = std::trunc(x1 * mXDecFactor * 10 + 0.99999) / mXDecFactor / 10;
    if (mRoundStart)
        x0 = std::trunc(std::trunc(x0 * mXDecFactor) / mXDecFactor);

    mYDecFactor = 1e7;
    while ((y1 - y0) * mYDecFactor > 10)
        mYDecFactor /= 10;
    if (y1 == y0)
        mYDecFactor = 1;
    if (mRoundStart || mZoomYMin == 0) {
        if (y0 < 0)
            y0 = std::trunc(y0 * mYDecFactor * 10 - 1) / mYDecFactor / 10;
        else
            y0 = std::trunc(std::trunc(y0 * mYDecFactor) / mYDecFactor);
    }
    if (y0 != y1)
        y1 = std::trunc((y1 - y0) * mYDecFactor * 10 + 1) / mYDecFactor / 10 + y0;

    if (y0 == 0 && y1 == 0)
        y1 = 10;
    if (x0 == 0 && x1 == 0)
        x1 = 10;
    if (mLogY && y0 > 0)
        y0 = 0;
    mWorldXMin = float(x0);
    mWorldXMax = float(x1);
    mWorldYMin = float(y0);
    mWorldYMax = float(y1);
    return 0;
}

int CCoreChart::CalcDataRanges()
{
    const float saved[4] = {mZoomXMin, mZoomXMax, mZoomYMin, mZoomYMax};
    mZoomXMin = mZoomXMax = mZoomYMin = mZoomYMax = 0;
    const int rc = CalcRanges();
    mZoomXMin = saved[0];
    mZoomXMax = saved[1];
    mZoomYMin = saved[2];
    mZoomYMax = saved[3];
    return rc;
}

int CCoreChart::AxisLabelWidth(const char* format, double low, double high, const char* name, const char* unit)
{
    char text[64];
    int w = 0, h = 0, width = 0;
    for (double v : {low, high}) {
        std::snprintf(text, sizeof text, format, v);
        GetTextExtent(text, &w, &h);
        width = std::max(width, w);
    }
    if (name && name[0]) {
        GetTextExtent(name, &w, &h);
        width = std::max(width, w / 2);
    }
    if (unit && unit[0]) {
        GetTextExtent(unit, &w, &h);
        width = std::max(width, w);
    }
    return width + U(4);
}

int CCoreChart::OwnAxisWidths(int* left, int* right)
{
    int count = 0;
    for (int k = 0; k < mChartCount; ++k) {
        CChartLine& l = *mCharts[size_t(k)];
        if (!l.mDef.Do)
            continue;
        const double low = mWorldYMin * l.InvScale();
        const double high = mWorldYMax * l.InvScale();
        l.SetAxisFormat(float(low), float(high));
        if (!l.mDef.OwnAxis)
            continue;
        const int w = AxisLabelWidth(l.mAxisFormat, low, high, l.mName, l.mUnit);
        if (count == 1) {
            // The second own axis stands right of the area, labels outward.
            l.mAxisPos = AxisLabelWidth(l.mAxisFormat, low, high, nullptr, nullptr);
            *right += w + U(4);
        } else {
            l.mAxisPos = *left;
            *left += w + 2 * U(4);
        }
        ++count;
    }
    return count;
}

bool CCoreChart::HasOwnAxis() const
{
    for (int k = 0; k < mChartCount; ++k)
        if (mCharts[size_t(k)]->mDef.Do && mCharts[size_t(k)]->mDef.OwnAxis)
            return true;
    return false;
}

void CCoreChart::SetTitleFont()
{
    SetTextFont(kChartTitleSize, kChartBlack);
}

int CCoreChart::TitleFits(const char* text)
{
    if (!text || !text[0])
        return 0;
    SetTitleFont();
    int w = 0, h = 0;
    GetTextExtent(text, &w, &h);
    return !mInPlan || w < mxEnd - mxStart ? 1 : 0;
}

void CCoreChart::SetScales(double top, double bottom)
{
    const double xRange = double(mWorldXMax) - mWorldXMin;
    mXScale = xRange != 0 ? (mxEnd - mxStart) / xRange : 1;
    mYScale = top != bottom ? (myStart - myEnd) / (top - bottom) : 1;
    if (mYScale < 1e-8)
        mYScale = 1;
    int bars = -1;
    for (int k = 0; k < mChartCount; ++k)
        if (mCharts[size_t(k)]->Kind() == BARCHART)
            bars = std::max(bars, mCharts[size_t(k)]->Count());
    if (bars >= 0)
        mXScale = mXScale / (bars + 1) * bars;
    mWorldYMax = float(top);
}

int CCoreChart::CalcValues(int* noAxes)
{
    if (mChartCount == 0)
        return 1;
    if (const int rc = CalcRanges(); rc != 0)
        return rc;
    SetTextFont(kChartTextSize, kChartBlack);
    const TableSizes table = CalcTableSizes();
    double top = mWorldYMax;
    if (mLogY) {
        mWorldYMax *= 2;
        top = DoLog(double(mWorldYMax) - mWorldYMin);
    }
    const double bottom = mWorldYMin;

    int left = 0, right = 0;
    const int ownAxes = OwnAxisWidths(&left, &right);
    left += LegendWidth();
    if (ownAxes == 0) {
        // The common y axis: its labels and the space between them and the
        // axis.
        std::string format = mYFormat;
        double step = 0;
        MakeAxisFormat(format, mWorldYMin, mWorldYMax, &step);
        left += AxisLabelWidth(format.c_str(), mWorldYMin, mWorldYMax, nullptr, nullptr) + (mNative ? 0 : 2 * U(4));
    }
    left = std::max(left, AxisLabelWidth(mXFormat.c_str(), mWorldXMin, 0, nullptr, nullptr) / 2);
    int w = 0, h = 0;
    if (mYTitle[0]) {
        GetTextExtent(mYTitle, &w, &h);
        left = std::max(left, w / 2 + U(4));
    }
    const RCT r = ChartRect();
    if (table.nameWidth || table.unitWidth) {
        left = std::max(left, 3 * U(3) + table.unitWidth + table.nameWidth + U(4));
        mTableNameX = r.left + U(3) + U(4);
        mTableUnitX = r.left + 3 * U(3) + U(4) + table.nameWidth;
    }
    const int axesRight = right;
    if (table.cellSize)
        right = std::max(right, table.cellSize + 2 * U(3) + U(4));
    const int extra = std::max(0, right - axesRight);
    GetTextExtent("0", &mW0, &mH0);
    h = mH0;
    mxStart = r.left + left + U(4);
    mxEnd = r.right - right - U(4);
    myStart = r.bottom - h - U(4) - U(4) - table.height;
    myEnd = r.top + h / 2 + U(4);

    const int lift = mInPlan ? U(0.6 * h) : h;
    if (mInPlan) {
        mxStart -= U(7);
        myStart += U(5);
        myEnd -= U(6);
    }
    if (mXTitle[0])
        myStart -= lift;
    if (mYTitle[0])
        myEnd += lift;
    if (ownAxes)
        myEnd += lift;
    if (mStartDate.tm_mday)
        myStart -= h;
    if (TitleFits(GetTitle())) {
        GetTextExtent(GetTitle(), &w, &h);
        myEnd += h;
    }
    SetTextFont(kChartTextSize, kChartBlack);

    if (!mInPlan) {
        mxEnd = std::max(mxEnd, mxStart + U(50));
        myStart = std::max(myStart, myEnd + U(50));
    } else {
        if (myStart - myEnd < (r.right - r.left) / 6 || mxEnd - mxStart < (r.bottom - r.top) / 6) {
            mxStart = r.left + U(2);
            mxEnd = r.right - U(1);
            myStart = r.bottom - U(2);
            myEnd = r.top + U(2);
            *noAxes = 1;
        }
        if (myStart <= myEnd || mxStart >= mxEnd) {
            TraceMsg(1,
                     "\n***Chart Draw Failed!!\n***DrawingAreaTooSmall: myStart(%d) <= myEnd(%d) || mxStart(%d) >= "
                     "mxEnd(%d)\n***\n",
                     myStart, myEnd, mxStart, mxEnd);
            return 2;
        }
    }
    top = ApplyFixedScales(top);
    SetScales(top, bottom);
    mxEnd += extra;
    // An export writes the chart in its own units.
    SetExportTransform(GdiTransform{mXScale, mYScale, double(mxStart), double(myStart), 0, 0});
    return 0;
}

double CCoreChart::ApplyFixedScales(double top)
{
    // The fixed scales are given as 1 : n of millimetres on the drawing.
    if (mChartDef.XFixScale != 0 && mPxPerMm > 0)
        mWorldXMax = float(mWorldXMin + mChartDef.XFixScale * ((mxEnd - mxStart) / double(mPxPerMm)) / 1000000.0);
    if (mChartDef.YFixScale != 0 && mPxPerMm > 0) {
        mWorldYMax = float(mWorldYMin + mChartDef.YFixScale * ((myStart - myEnd) / double(mPxPerMm)) / 1000.0);
        top = mWorldYMax;
    }
    return top;
}

int CCoreChart::LegendWidth()
{
    if (!mChartDef.Legend)
        return 0;
    const int column = Px(30.0 * mPxPerMm);
    int g = column;
    for (int k = 0; k < mChartCount; ++k) {
        const CChartLine& l = *mCharts[size_t(k)];
        if (!l.mDef.Do || !l.IsInLegend())
            continue;
        int w = 0, h = 0;
        GetTextExtent(l.mName, &w, &h);
        g = std::max(g, mNative ? w : std::min(w, column));
    }
    return g;
}

CCoreChart::TableSizes CCoreChart::CalcTableSizes()
{
    TableSizes out;
    int h0 = 0, w0 = 0;
    GetTextExtent("0", &w0, &h0);
    for (int k = 0; k < mChartCount; ++k) {
        CChartLine& l = *mCharts[size_t(k)];
        if (!l.mDef.Table)
            continue;
        int width = 0, height = 0, first = 0;
        const auto measure = [&](const char* text) {
            int w = 0, th = 0;
            GetTextExtent(text, &w, &th);
            if (width == 0 && height == 0)
                first = th;
            width = std::max(width, w);
            height = std::max(height, th);
        };
        if (std::strchr(l.mValFormat, 's')) {
            // Text cells: the widest of the point texts.
            for (int i = 0; i < l.Count(); ++i)
                measure(l.Text(i));
        } else {
            // The cells print the values with the line's decimals; the
            // smallest and the largest value are the widest.
            char text[64];
            std::snprintf(text, sizeof text, "%.*f", l.ValPrecision(), l.InvScale() * l.GetYMin(1));
            measure(text);
            std::snprintf(text, sizeof text, "%.*f", l.ValPrecision(), l.InvScale() * l.GetYMax());
            measure(text);
        }
        int row = 0;
        if (l.mDef.TableVert) {
            row = std::max(h0, width + 2 * U(3));
            out.cellSize = std::max(out.cellSize, first);
        } else {
            row = h0 + (mScreen && !mPagePreview ? 0 : U(3));
            out.cellSize = std::max(out.cellSize, width);
        }
        out.height += row;
        l.mTablePos = out.height;
        int w = 0, th = 0;
        GetTextExtent(l.mName, &w, &th);
        out.nameWidth = std::max(out.nameWidth, w);
        GetTextExtent(l.mUnit, &w, &th);
        out.unitWidth = std::max(out.unitWidth, w);
    }
    if (out.height)
        out.height += U(4) + U(3);
    return out;
}

int CCoreChart::TableTop()
{
    int w = 0, h = 0;
    GetTextExtent("0000", &w, &h);
    return myStart + U(4) + U(4) + U(3) + 2 * h + (mStartDate.tm_mday ? h : 0);
}

void CCoreChart::ClipToArea(int legendColumn)
{
    RCT r = legendColumn ? RCT{0, 0, TableTop(), mxStart + 1} : RCT{myEnd - 2, mxStart + 1, myStart, mxEnd};
    // Cut to the plot rectangle in kit coordinates.
    const int turn = TurnHeight();
    const RCT plot{DevInt(turn - mPlotRect.y2), DevInt(mPlotRect.x1), DevInt(turn - mPlotRect.y1),
                   DevInt(mPlotRect.x2)};
    if (plot.right > plot.left && plot.bottom > plot.top) {
        r.left = std::max(r.left, plot.left);
        r.top = std::max(r.top, plot.top);
        r.right = std::min(r.right, plot.right);
        r.bottom = std::min(r.bottom, plot.bottom);
    }
    SetClip(&r);
}

bool CCoreChart::DinLegendShown() const
{
    return mDinLegend && gOptnTool.ChartDrawDinLeg && (mPagePreview || !mScreen);
}

RCT CCoreChart::ChartRect() const
{
    RCT r = mClient;
    if (DinLegendShown()) {
        // The title block lies in the device space (y up); the chart keeps
        // above its top.
        const int blockTop = DevInt(TurnHeight() - gApplWin.InfoRect.y2);
        if (gApplWin.InfoRect.y2 > gApplWin.InfoRect.y1 && blockTop > r.top && blockTop < r.bottom)
            r.bottom = blockTop;
    }
    return r;
}

RCT CCoreChart::AreaRect() const
{
    return RCT{myEnd - 2, mxStart, myStart, mxEnd};
}

int CCoreChart::TableRect(RCT* rect)
{
    const RCT chart = ChartRect();
    const int x = chart.right - U(4);
    const CChartLine* last = nullptr;
    for (int k = 0; k < mChartCount; ++k)
        if (mCharts[size_t(k)]->mDef.Table)
            last = mCharts[size_t(k)].get();
    if (!last) {
        *rect = RCT{chart.top, x, chart.bottom, x};
        return 0;
    }
    const int top = TableTop();
    *rect = RCT{top, x, top + last->mTablePos, x};
    return 0;
}

void CCoreChart::WorldRect(CWRect* rect) const
{
    rect->Set(mWorldXMin, mWorldYMin, mWorldXMax, mWorldYMax, World);
}

void CCoreChart::ClearWorld()
{
    mWorldXMin = mWorldXMax = mWorldYMin = mWorldYMax = 0;
}
