// The chart window as far as the window manager and the menus use it, and
// the chart services for the element types.
#include "SOURCE/charts/ChartWin.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/ObjectRefList.h"
#include "SOURCE/edit/ProfileCheck.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/Window.h"

CChartWin::CChartWin(int type) : CKyxChildWin(2370, W_DOC, 131, 0), mType(type) {}

int CChartWin::ShowCtlHint(int, PNT) { return 0; }

int CChartWin::PaintCharts(const RCT& rect)
{
    if (mCharts.empty()) {
        TraceMsg(0, "Chart window %d: no charts to paint\n", mType);
        return -1;
    }
    const int height = (rect.bottom - rect.top) / int(mCharts.size());
    for (size_t i = 0; i < mCharts.size(); ++i) {
        const int top = rect.top + int(i) * height;
        mCharts[i]->SetClientRect(RCT{top, rect.left, top + height, rect.right});
        mCharts[i]->Paint(0);
    }
    return 0;
}

void CChartWin::Paint(EVENT*)
{
    if (mWin == NULL_WIN || mCharts.empty())
        return;
    RCT client{};
    xvt_vobj_get_client_rect(mWin, &client);
    (void)PaintCharts(client);
}

int CChartWin::AddChart(std::unique_ptr<CCoreChart> chart)
{
    mCharts.push_back(std::move(chart));
    mChartCount = int(mCharts.size());
    return mChartCount - 1;
}

CCoreChart* CChartWin::Chart(int i) const
{
    return i >= 0 && i < mChartCount ? mCharts[size_t(i)].get() : nullptr;
}

void RegisterChartWins()
{
    SetSubWinFactory(OPTICHARTWIN, [](int type) { return std::make_unique<CChartWin>(type); });
}

namespace {

// A node of the plan that the profile chart takes, or null.
CGraficObjwDB* ProfileNode(void* obj)
{
    auto* core = static_cast<CCoreGraficObj*>(obj);
    return core && core->MngrIndex() == KNOMNGR ? dynamic_cast<CGraficObjwDB*>(core) : nullptr;
}

} // namespace

int CChartWin::MoveObjTo(void* obj, WINDOW, PNT, int commit)
{
    if (mType == SPATIALCHARTWIN) {
        CGraficObjwDB* node = ProfileNode(obj);
        if (!node)
            return 0;
        if (!commit)
            return 1;
        // The check reports a refused node itself (or refuses a repeated
        // one without a word); the path is left as it was.
        if (CheckProfileNode(node) != 0)
            return 0;
        return gCurrentZlxlsObjList.AddObject(node, -1) == 0 ? 1 : 0;
    }
    if (commit)
        TraceMsg(0, "CChartWin::MoveObjTo: the object is not added: chart lines are not available yet\n");
    return 0;
}

int GetMngrNoOfTyp(int typ)
{
    if (!gElementMngr || typ <= 0)
        return 0;
    for (int i = 1; i <= gElementMngr->Count(); ++i)
        if (gElementMngr->HasDesc(i) && gElementMngr->Get(i)->mResultMngr == typ)
            return i;
    return 0;
}

int GetChartMarkerArms(int* arms, int sizeIndex)
{
    arms[0] = arms[1] = 0;
    TraceMsg(0, "GetChartMarkerArms: size %d: the chart marker sizes are not available yet\n", sizeIndex);
    return -1;
}

int IsTimeChartOpen(int)
{
    return 0;
}

void OpenTimeChartWins(int all, int option)
{
    TraceMsg(1, "OpenTimeChartWins %d %d: no time-chart definitions, no window opened\n", all, option);
}

void RefreshTimeCharts()
{
    TraceMsg(2, "RefreshTimeCharts: no time-chart window is open\n");
}
