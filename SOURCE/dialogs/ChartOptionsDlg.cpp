// The defaults of charts (144): text sizes on the screen and on paper,
// the widest bar and the DIN title block on charts.
#include "SOURCE/dialogs/PrintLayoutDlg.h"

#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

namespace {

// gOptnTool.DefSizeSigChart, .DefSizePltChart, .ChartDrawDinLeg,
// .DefSizeSigChartTitle, .DefSizePltChartTitle, .MaxChartBarWidth.
constexpr int kChartOptionVars[] = {351, 352, 353, 394, 395, 535, -1};
// The buttons of the DIN title block's and the logos' dialogs.
constexpr int kChartDinDlgBtn = 130;
constexpr int kChartLogoDlgBtn = 146;

} // namespace

void UpdateChartWins()
{
    gSubWinMgr.UpdateSubs(SPATIALCHARTWIN);
    gSubWinMgr.UpdateSubs(TIMECHARTWIN);
}

CChartOptionsDlog::CChartOptionsDlog() : CVarMapDlog(RES_ID, HELP_CONTEXT, 0, 0, kChartOptionVars) {}

long CChartOptionsDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CONTROL && (ev->v.ctl.id == CTL_OK || ev->v.ctl.id == CTL_APPLY)) {
        UpdateChartWins();
        return result;
    }
    const bool create = ev->type == E_CREATE;
    if ((create || (ev->type == E_CONTROL && ev->v.ctl.id == CTL_CHART_DIN)) && xvt_vobj_is_valid(win)) {
        const WINDOW box = xvt_win_get_ctl(win, CTL_CHART_DIN);
        EnableCtls(win, box && xvt_ctl_is_checked(box) ? 1 : 0, {kChartDinDlgBtn, kChartLogoDlgBtn});
    }
    return result;
}
