// The optimisation chart window: two charts on one window of type 10, the
// best value (light blue) and the average value (light red) of the running
// optimisation over its counter.
#include "SOURCE/calcrun/CalcStatusChart.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/KitTypes.h"

#include <cstdio>
#include <memory>

namespace {

struct ChartSpec {
    int color;
    int titleText;
    const char* lineAssertion;
};

constexpr ChartSpec kCharts[] = {
    {d_LtBlue, 2371, "myLine = new CChartLine(LINECHART, d_LtBlue, 2)"},
    {d_LtRed, 2372, "myLine = new CChartLine(LINECHART, d_LtRed, 2)"},
};
constexpr int kXAxisText = 2918;
constexpr int kYAxisText = 2919;
constexpr const char* kLabelFormat = "%0.0g";

void CopyText(char* to, size_t size, int textNo)
{
    std::snprintf(to, size, "%s", GetStr1(textNo));
}

// One chart of the window: a new line, the chart on the window's kit
// window with its texts; false after the assertion of the failed step.
bool AddChartOf(CChartWin& win, const ChartSpec& spec)
{
    auto line = std::make_unique<CChartLine>(LINECHART, spec.color, 2);
    if (win.mWin == NULL_WIN) {
        AssertFailed("myChart = new CCoreChart(theWin->Win())", __FILE__, __LINE__);
        return false;
    }
    auto chart = std::make_unique<CCoreChart>(win.mWin);
    if (chart->AddChart(line.get()) != 0) {
        AssertFailed(spec.lineAssertion, __FILE__, __LINE__);
        return false;
    }
    (void)line.release(); // the chart owns it now
    chart->mYFormat = kLabelFormat;
    CopyText(chart->mChartDef.Title, sizeof chart->mChartDef.Title, spec.titleText);
    CopyText(chart->mXTitle, sizeof chart->mXTitle, kXAxisText);
    CopyText(chart->mYTitle, sizeof chart->mYTitle, kYAxisText);
    (void)win.AddChart(std::move(chart));
    return true;
}

bool KeepsEarlierPoints()
{
    return gNetzMngr && gNetzMngr->GenData()->IRESTART != 0;
}

} // namespace

CChartWin* CalcStatusChartWin()
{
    return dynamic_cast<CChartWin*>(gSubWinMgr.GetSub(OPTICHARTWIN));
}

void OpenCalcStatusChart()
{
    if (CChartWin* win = CalcStatusChartWin()) {
        if (KeepsEarlierPoints())
            return;
        for (int i = 0; i < win->mChartCount; ++i)
            if (CChartLine* line = win->Chart(i)->mChartCount > 0 ? win->Chart(i)->Line(0) : nullptr)
                line->Clear();
        return;
    }
    auto* win = dynamic_cast<CChartWin*>(gSubWinMgr.CreateSub(OPTICHARTWIN));
    if (!win) {
        AssertFailed("theWin = (CChartWin*)gSubWinMgr->CreateSub(OPTICHARTWIN)", __FILE__, __LINE__);
        return;
    }
    for (const ChartSpec& spec : kCharts)
        if (!AddChartOf(*win, spec))
            return;
}

int RefreshCalcStatusChart()
{
    CChartWin* win = CalcStatusChartWin();
    if (!win)
        return -1;
    win->Invalidate();
    return 0;
}
