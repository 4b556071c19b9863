// The chart: its lines, its definition, its trace and the drawing
// sequence. The layout is in ChartLayout.cpp, the axes in ChartAxes.cpp,
// the line kinds in ChartLines.cpp, notes and legend in ChartLegend.cpp,
// the value table and the hit tests in ChartTable.cpp, zoom and scrolling
// in ChartZoom.cpp.
#include "SOURCE/charts/CoreChart.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/DinTitleBlock.h"
#include "SOURCE/maps/DxfExport.h"
#include "SOURCE/styles/ColorTable.h"
#include "res/Bundle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SOURCE/charts/ChartText.h"

CCoreChart::CCoreChart(WINDOW win) : CPortableGDI(win)
{
    Init();
}

CCoreChart::CCoreChart(WINDOW dlg, int ctlId) : CPortableGDI(dlg, ctlId)
{
    Init();
}

void CCoreChart::Init()
{
    FreeCharts();
    mChartDef = CHARTDEF{};
    mChartDef.XHelpLines = mChartDef.YHelpLines = 1;
    mLogY = mTimeX = mRoundStart = 0;
    mXFormat = mYFormat = "%0.f";
    mXTitle[0] = mYTitle[0] = 0;
    mDinLegend = 0;
    mStartDate = mEndDate = std::tm{};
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

void CCoreChart::SetDef(const CHARTDEF& def)
{
    mChartDef = def;
    mZoomXMin = def.XMin;
    mZoomXMax = def.XMax;
    mZoomYMin = def.YMin;
    mZoomYMax = def.YMax;
}

void CCoreChart::DrawMessage(int rc)
{
    SetTextFont(kChartTextSize, kChartBlack);
    int w = 0, h = 0;
    GetTextExtent("0", &w, &h);
    const std::string format = GetStr1(rc >= 0 && rc <= 3 ? 10099 + rc : 2796);
    // The code goes into a text that has one integer conversion; any other
    // text is shown as it stands.
    char text[512];
    if (res::FormatConversions(format) == "%d")
        std::snprintf(text, sizeof text, format.c_str(), rc);
    else
        std::snprintf(text, sizeof text, "%s", format.c_str());
    DrawText(mClient.left + w, std::min(mClient.bottom, mClient.top + 2 * h), 1, text);
}

void CCoreChart::TraceChart(int rc) const
{
    if (gTraceLevel < 1)
        return;
    TraceMsg(1,
             "\n\n==========================================================\nChart Data: (%d Lines); CalcValues() "
             "returned %d\n",
             mChartCount, rc);
    for (int k = 0; k < mChartCount; ++k) {
        const CChartLine& l = *mCharts[size_t(k)];
        TraceMsg(1, "    %16s: %3d Points, Scale = %f, Group = %d, Do = %d\n", l.mName, l.Count(), l.CurScale(),
                 int(l.mDef.Group), int(l.mDef.Do));
        TraceMsg(1, "                    xmin = %f, ymin = %f, xmax = %f, ymax = %f\n", double(l.GetXMin()),
                 double(l.GetYMin(1)), double(l.GetXMax()), double(l.GetYMax()));
        if (gTraceLevel < 2)
            continue;
        for (int i = 0; i < l.Count(); ++i)
            TraceMsg(2, "        %3d: IsBreak = %d, x = %10.5f,  y = %10.5f,  y2 = %10.5f, ArrNo %3d \"%s\"\n", i,
                     l.IsBreak(i), double(l.GetX(i)), l.GetY(i) / l.CurScale(), l.GetY2(i) / l.CurScale(),
                     int(l.ArrNo(i)), l.Text(i));
    }
}

void CCoreChart::Draw()
{
    if (DinLegendShown()) {
        // The plot title block under the chart, in the device space.
        const int turn = TurnHeight();
        CWRect sheet(GSS);
        sheet.Set(mClient.left, turn - mClient.bottom, mClient.right, turn - mClient.top, GSS);
        DrawDinTitleBlock(mWin, sheet, mPxPerMm);
        SetTextFont(kChartTextSize, kChartBlack);
    }
    int noAxes = 0;
    const int rc = CalcValues(&noAxes);
    SetTextFont(kChartTextSize, kChartBlack);
    TraceChart(rc);
    if (rc != 0) {
        if (!(rc == 2 && (mInPlan || OnGrafWin())))
            DrawMessage(rc);
        return;
    }
    if (!noAxes)
        DrawAxes();
    int y = myEnd;
    DrawNotes(&y);
    const bool clips = !mNative && !OnGrafWin();
    if (mChartDef.Legend) {
        SetDxfLayerName("LEGEND");
        if (clips)
            ClipToArea(1);
        (void)DrawLegend(&y, nullptr, nullptr);
    }
    if (clips)
        ClipToArea(0);
    for (int k = 0; k < mChartCount; ++k) {
        SetDxfLayerName("CHART_%02d", k);
        const CChartLine& l = *mCharts[size_t(k)];
        if (l.Kind() == NOCHART)
            continue;
        if (l.mDef.Do)
            DrawChartLine(l);
        if (l.mDef.Labels)
            DrawValueLabels(l);
        if (l.mDef.NameOnLine)
            DrawLineName(l);
    }
    if (clips)
        SetClip(nullptr);
    SetTextFont(kChartTextSize, kChartBlack);
    int last = -1;
    for (int k = 0; k < mChartCount; ++k)
        if (mCharts[size_t(k)]->mDef.Table) {
            SetDxfLayerName("TABLE_%02d", k);
            DrawTable(k, &last);
        }
    gDxfLayerName.clear();
}
