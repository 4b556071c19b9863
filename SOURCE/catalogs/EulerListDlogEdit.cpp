// The record dialog of a design rain (resource 179): name, second text,
// interval and the twelve depths, the end time of each interval beside its
// depth, and a bar chart of the depths that follows every change.
#include "SOURCE/catalogs/EulerListDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/EulerRain.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <string>

namespace {

enum : int {
    kEulerOk = 1,
    kEulerPrint = 61,
    kEulerChart = 100,
    kEulerName = 101,
    kEulerText = 102,
    kEulerFirstLabel = 204,
};

constexpr int kTxtBadInterval = 2977;

} // namespace

void CEulerListDlog::CreateEditChart(WINDOW win)
{
    mEditChart = std::make_unique<CCoreChart>(win, kEulerChart);
    SetEulerChartFormats(*mEditChart);
    if (mEditChart->AddChart(new CChartLine(BARCHART, d_LtGreen, 1)) != 0)
        AssertFailed("chartLine = new CChartLine(BARCHART, d_LtGreen)", __FILE__, __LINE__);
}

void CEulerListDlog::RefreshEditChart(WINDOW win)
{
    if (CChartLine* line = mEditChart->mChartCount > 0 ? mEditChart->Line(0) : nullptr) {
        FillEulerBars(*this, win, *line);
        mEditChart->Draw();
    }
    const double interval = EulerFldValue(*this, win, EULERFLD_INTERVAL);
    for (int i = 0; i < EULER_DEPTHS; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2lf min", interval * (i + 1));
        xvt_vobj_set_title(xvt_win_get_ctl(win, kEulerFirstLabel + i), text);
    }
}

void CEulerListDlog::PrintEditChart(WINDOW win)
{
    char name[128] = {}, text[128] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(win, kEulerName), name, sizeof name);
    xvt_vobj_get_title(xvt_win_get_ctl(win, kEulerText), text, sizeof text);
    const std::string title = std::string(name) + " " + text;
    std::snprintf(mEditChart->mChartDef.Title, sizeof mEditChart->mChartDef.Title, "%s", title.c_str());
    (void)mEditChart->Print(); // the print dialog tells the user of a failure
    mEditChart->mChartDef.Title[0] = 0;
}

long CEulerListDlog::EditEventHandler(WINDOW win, EVENT* ev)
{
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : 0;
    if (id == kEulerOk && EulerFldValue(*this, win, EULERFLD_INTERVAL) <= 0) {
        MessageDlogTxt(kTxtBadInterval);
        return 1;
    }
    if (id == kEulerPrint && mEditChart)
        PrintEditChart(win);
    if (ev->type == E_DESTROY) {
        mEditChart.reset();
        return CDbfDlog::EditEventHandler(win, ev);
    }
    const long result = CDbfDlog::EditEventHandler(win, ev);
    if (!xvt_vobj_is_valid(win))
        return result;
    if (ev->type == E_CREATE)
        CreateEditChart(win);
    if (mEditChart && (ev->type == E_CREATE || ev->type == E_CONTROL))
        RefreshEditChart(win);
    return result;
}
