// The chart window: its charts, its definition, the bands the charts are
// painted in, the rebuild of chart 0 that keeps the user's zoom, the
// object pick and the window's place. The panel and the mouse are in
// ChartWinPanel.cpp and ChartWinMouse.cpp.
#include "SOURCE/charts/ChartWin.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/SpatialChart.h"
#include "SOURCE/charts/TimeChart.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/ObjectRefList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstdio>

CChartWin::CChartWin(int type) : CKyxChildWin(2370, W_DOC, 131, 0), mTyp(type) {}

CChartWin::~CChartWin()
{
    FreeCharts();
}

CCoreChart* CChartWin::Chart(int No) const
{
    if (No < 0 || No >= mChartCount) {
        AssertFailed("No >= 0 && No < mChartCount", __FILE__, __LINE__);
        return nullptr;
    }
    return mCharts[size_t(No)].get();
}

CCoreChart* CChartWin::AddChart(std::unique_ptr<CCoreChart> newChart)
{
    if (!newChart) {
        AssertFailed("newChart", __FILE__, __LINE__);
        return nullptr;
    }
    if (mChartCount >= MAXCHARTS) {
        AssertFailed("mChartCount < MAXCHARTS", __FILE__, __LINE__);
        return nullptr;
    }
    mCharts[size_t(mChartCount)] = std::move(newChart);
    return mCharts[size_t(mChartCount++)].get();
}

void CChartWin::FreeCharts()
{
    for (auto& chart : mCharts)
        chart.reset();
    mChartCount = 0;
}

CChartLine* CChartWin::ChartLine(int i, int j) const
{
    const CCoreChart* chart = Chart(i);
    return chart ? chart->Line(j) : nullptr;
}

bool CChartWin::GetChartDef(CChartDefList** list, int* index) const
{
    CChartDefList* defs = mTyp == TIMECHARTWIN ? gTimeChartsCurSetup : gSpatialChartCurSettings;
    const int no = mTyp == TIMECHARTWIN ? TimeChartSetupIndex(mObjTyp) : 0;
    *list = defs;
    *index = no;
    return defs && no >= 0 && no < defs->mCount;
}

CChartLineList* CChartWin::DefLines() const
{
    CChartDefList* list = nullptr;
    int index = 0;
    return GetChartDef(&list, &index) ? list->Lines(index) : nullptr;
}

int CChartWin::GetCurLineDef(CHARTLINEDEF* line) const
{
    CChartLineList* lines = DefLines();
    const int count = lines ? lines->mCount : 0;
    if (count > 0 && mCurLine >= 0 && mCurLine < count && line)
        ReadChartLineDef(static_cast<const uint8_t*>(lines->Data(mCurLine)), *line);
    return count;
}

RCT CChartWin::GetChartArea() const
{
    RCT r{};
    if (mWin == NULL_WIN)
        return r;
    xvt_vobj_get_client_rect(mWin, &r);
    if (HasPanel()) {
        const int rows = int(xvt_vobj_get_attr(mWin, ATTR_CTL_BUTTON_HEIGHT)) + 4 +
                         int(xvt_vobj_get_attr(mWin, ATTR_CTL_STATIC_TEXT_HEIGHT)) + 2;
        r.bottom = short(r.bottom - rows);
        r.right = short(r.right - kChartPanelWidth);
    }
    return r;
}

int CChartWin::PaintCharts(const RCT& rect)
{
    if (mChartCount <= 0) {
        TraceMsg(0, "Chart window %d: no charts to paint\n", mTyp);
        return -1;
    }
    // Bands counted from y = 0; the rest of the division stays empty.
    const int h = rect.bottom / mChartCount;
    for (int i = 0; i < mChartCount; ++i) {
        CCoreChart* chart = mCharts[size_t(i)].get();
        chart->mWin = mWin;
        chart->SetClientRect(RCT{short(i * h), rect.left, short((i + 1) * h), rect.right});
        chart->Paint(0);
    }
    return 0;
}

void CChartWin::InvalidateCharts()
{
    if (mWin != NULL_WIN && xvt_vobj_is_valid(mWin)) {
        const RCT area = GetChartArea();
        xvt_dwin_invalidate_rect(mWin, &area);
    }
}

void CChartWin::RefreshChart(int keep)
{
    CChartDefList* list = nullptr;
    int index = 0;
    if (!GetChartDef(&list, &index))
        return;
    if (mChartCount <= 0) {
        // A profile window without a chart yet gets its first one.
        if (mTyp == SPATIALCHARTWIN)
            (void)BuildSpatialChart(this, 0);
        return;
    }
    CCoreChart* chart = mCharts[0].get();
    const float zoom[4] = {chart->mZoomXMin, chart->mZoomYMin, chart->mZoomXMax, chart->mZoomYMax};
    const int preview = chart->mPagePreview;
    const GdiTransform transform = chart->mTransform;
    if (!keep) {
        CHARTDEF def{};
        ReadChartDef(static_cast<const uint8_t*>(list->Data(index)), def);
        chart->SetDef(def);
    }
    if (mTyp == TIMECHARTWIN)
        RefreshTimeChart(this, keep);
    else
        (void)BuildSpatialChart(this, 0);
    // The profile chart is made anew by its build.
    chart = mChartCount > 0 ? mCharts[0].get() : nullptr;
    if (!chart)
        return;
    if (chart->mPagePreview != preview)
        (void)chart->SetPagePreview(preview);
    if (preview)
        chart->SetTransform(transform);
    const bool anyZoom = zoom[0] != 0 || zoom[1] != 0 || zoom[2] != 0 || zoom[3] != 0;
    if (anyZoom && mUserZoom) {
        chart->mZoomXMin = zoom[0];
        chart->mZoomYMin = zoom[1];
        chart->mZoomXMax = zoom[2];
        chart->mZoomYMax = zoom[3];
    }
    InvalidateCharts();
}

void CChartWin::RemoveAllObjects()
{
    if (mTyp != TIMECHARTWIN) {
        gCurrentZlxlsObjList.Clear();
        return;
    }
    CCoreChart* chart = mChartCount > 0 ? mCharts[0].get() : nullptr;
    for (int i = chart ? chart->mChartCount - 1 : -1; i >= 0; --i) {
        RemovePicked(GetLineObject(i, nullptr));
        chart->RemoveChart(i);
    }
}

int CChartWin::HitTest(PNT point, RCT* rect, int flag)
{
    CCoreChart* chart = mChartCount > 0 ? mCharts[0].get() : nullptr;
    if (!chart)
        return -1;
    if (mTyp == TIMECHARTWIN)
        return chart->LegendHit(point, rect);
    if (mTyp == SPATIALCHARTWIN)
        return chart->TableHit(point, rect, flag);
    return -1;
}

namespace {

CGraficObjwDB* LoadedObject(int mngr, int32_t recNo)
{
    if (!gNetzMngr || mngr < 1 || mngr > gNetzMngr->mMaxObj || recNo <= 0)
        return nullptr;
    CKyxObjArr* arr = gNetzMngr->Obj(uint16_t(mngr));
    if (!arr || recNo > arr->Count())
        return nullptr;
    return dynamic_cast<CGraficObjwDB*>(arr->GetObj(recNo));
}

} // namespace

CGraficObjwDB* CChartWin::GetLineObject(int index, int* pos)
{
    CCoreChart* chart = mChartCount > 0 ? mCharts[0].get() : nullptr;
    if (!chart || index < 0)
        return nullptr;
    if (mTyp == TIMECHARTWIN) {
        const CChartLine* line = index < chart->mChartCount ? chart->Line(index) : nullptr;
        // A line of a whole type or of the network has no object.
        return line ? LoadedObject(line->mDef.ObjTyp, line->mDef.RecNo) : nullptr;
    }
    int firstNodeChart = -1;
    for (int i = 0; i < chart->mChartCount && firstNodeChart < 0; ++i)
        if (chart->Line(i)->mDef.ObjTyp == KNOMNGR)
            firstNodeChart = i;
    if (firstNodeChart == -1) {
        AssertFailed("firstNodeChart != -1", __FILE__, __LINE__);
        return nullptr;
    }
    const CChartLine* line = chart->Line(firstNodeChart);
    const uint32_t arrNo = index < line->Count() ? line->ArrNo(index) : 0;
    if (arrNo == 0)
        return nullptr;
    if (pos)
        *pos = int(arrNo) - 1;
    const auto id = gCurrentZlxlsObjList.GetClientID(int(arrNo) - 1);
    return id ? id->Obj() : nullptr;
}

void CChartWin::SetDefaultRect(int keepSize)
{
    CKyxChildWin::SetDefaultRect(keepSize);
    RCT r = KitRect();
    const CKyxChildWin* status = mTyp == OPTICHARTWIN ? gSubWinMgr.GetSub(QELAWIN) : nullptr;
    if (status && status->mWin != NULL_WIN) {
        RCT outer{};
        xvt_vobj_get_outer_rect(status->mWin, &outer);
        r.left = outer.left;
        r.right = outer.right;
        r.top = short(outer.bottom + 10);
        r.bottom = short(r.top + 350);
    } else {
        const RCT area = VisibleAreaOf(mTyp);
        r.left = short(area.right - 900);
        r.right = short(area.right - 50);
        r.bottom = short(r.top + 650);
    }
    SetKitRect(r);
}

void CChartWin::Close()
{
    if (HasPanel() && mWin != NULL_WIN)
        xvt_list_clear(xvt_win_get_ctl(mWin, chartctl::LineFld));
    FreeCharts();
    CKyxChildWin::Close();
}

int CChartWin::UpdateWin()
{
    InvalidateCharts();
    return 0;
}

void CChartWin::UserZoomed(int zoomed)
{
    mUserZoom = zoomed;
    InvalidateCharts();
    UpdateScrollBars();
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

void RegisterChartWins()
{
    for (const int type : {OPTICHARTWIN, SPATIALCHARTWIN, TIMECHARTWIN})
        SetSubWinFactory(type, [](int t) { return std::make_unique<CChartWin>(t); });
}
