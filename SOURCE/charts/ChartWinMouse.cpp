// The mouse on a chart window: a drag zooms chart 0, a click on a legend
// entry or table cell opens the object's record, a legend entry dragged
// out of the window removes its object, a double click shows the object
// in the plan. Also the object pick that adds objects of the plan. The
// pick is held by each window, so a release in one window never acts on
// an entry of another.
#include "SOURCE/charts/ChartWin.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/charts/TimeChart.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/ObjectRefList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/draw/ShowObject.h"
#include "SOURCE/edit/ProfileCheck.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/draw/RubberRect.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tools/ObjChains.h"
#include "platform/kit/Draw.h"
#include "platform/kit/ToolTip.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kTxtAreaTip = 3655;

PNT Where(const EVENT* ev)
{
    return ev ? ev->v.mouse.where : PNT{};
}

bool Inside(const RCT& r, PNT p)
{
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

int Distance(PNT a, PNT b)
{
    return std::max(std::abs(a.h - b.h), std::abs(a.v - b.v));
}

} // namespace

int CChartWin::MouseDown(const CWorldPoint&, EVENT* ev)
{
    if (!HasPanel() || mChartCount <= 0)
        return 0;
    CCoreChart* chart = Chart(0);
    if (!chart) {
        AssertFailed("Chart(0)", __FILE__, __LINE__);
        return 0;
    }
    const PNT p = Where(ev);
    mPickStart = p;
    mPickMode = 0;
    RCT rect{};
    const int hit = chart->mPagePreview ? -1 : HitTest(p, &rect, 0);
    if (hit >= 0) {
        mPickIndex = hit;
        mPickRect = rect;
        mPickMode = 2;
        if (mTyp == TIMECHARTWIN)
            chart->HilightLine(hit);
    } else {
        mPickMode = 1;
    }
    return 0;
}

int CChartWin::MouseMove(const CWorldPoint&, EVENT* ev)
{
    if (!HasPanel() || mChartCount <= 0)
        return 0;
    if (const kit::ToolTip* tip = kit::ShownToolTip())
        kit::CloseToolTip(tip->Id);
    CCoreChart* chart = mCharts[0].get();
    const PNT p = Where(ev);
    const WINDOW value = xvt_win_get_ctl(mWin, chartctl::Value);
    if (mButton && mPickMode != 0) {
        // The rubber rectangle follows the mouse; it is drawn over the
        // picture and taken away by the repaint.
        if (mPickMode == 2)
            mRubberRect = RCT{mPickRect.top + p.v - mPickStart.v, mPickRect.left + p.h - mPickStart.h,
                              mPickRect.bottom + p.v - mPickStart.v, mPickRect.right + p.h - mPickStart.h};
        else
            mRubberRect = RCT{std::min(p.v, mPickStart.v), std::min(p.h, mPickStart.h), std::max(p.v, mPickStart.v),
                              std::max(p.h, mPickStart.h)};
        XorRubberRect(mWin, -1);
        return 0;
    }
    if (Inside(chart->AreaRect(), p)) {
        if (!xvt_ctl_is_checked(xvt_win_get_ctl(mWin, chartctl::Preview))) {
            char text[128] = {};
            const PNT device{int16_t(chart->TurnHeight() - p.v), p.h};
            chart->PosText(device, text, sizeof text);
            xvt_vobj_set_title(value, text);
        }
        PNT tipAt = p;
        const std::string tip = chart->PointTip(&tipAt);
        if (!tip.empty())
            (void)kit::OpenToolTip(tip, tipAt, false, 300);
    } else {
        xvt_vobj_set_title(value, "");
        ShowAreaTip(p);
    }
    return 0;
}

void CChartWin::ShowAreaTip(PNT p)
{
    // Over the legend or table and the empty parts of the chart area the
    // tip tells what the mouse does there; over entry 0 it stays away.
    RCT hit{};
    if (!mButton && mPickMode == 0 && Inside(GetChartArea(), p) && HitTest(p, &hit, 0) != 0)
        (void)kit::OpenToolTip(GetStr1(kTxtAreaTip), p, false, 300);
}

int CChartWin::MouseUp(const CWorldPoint&, EVENT* ev)
{
    if (!HasPanel() || mChartCount <= 0 || mPickMode == 0)
        return 0;
    CCoreChart* chart = mCharts[0].get();
    const PNT p = Where(ev);
    const int mode = mPickMode;
    mPickMode = 0;
    if (mode == 2) {
        if (mTyp == TIMECHARTWIN)
            chart->HilightLine(mPickIndex);
        int pos = -1;
        CGraficObjwDB* obj = GetLineObject(mPickIndex, &pos);
        if (!obj)
            return 0;
        RCT client{};
        xvt_vobj_get_client_rect(mWin, &client);
        if (!Inside(client, p)) {
            if (mTyp == TIMECHARTWIN)
                RemovePicked(obj);
            else if (pos >= 0)
                (void)gCurrentZlxlsObjList.DeleteEntry(pos);
            RefreshChart(0);
        } else if (Distance(p, mPickStart) < kChartClickSlop) {
            (void)OpenEdiWin(obj->MngrIndex(), obj->RecNo(), 0);
            (void)HighLightObject(int16_t(obj->MngrIndex()), obj->ArrNo());
        }
        return 0;
    }
    if (Distance(p, mPickStart) > kChartClickSlop) {
        // Kit points, y down, into the chart's device space, y up.
        const int turn = chart->TurnHeight();
        chart->ZoomRect(float(std::min(p.h, mPickStart.h)), float(turn - std::max(p.v, mPickStart.v)),
                        float(std::max(p.h, mPickStart.h)), float(turn - std::min(p.v, mPickStart.v)));
        UserZoomed(1);
    }
    return 0;
}

int CChartWin::MouseDouble(const CWorldPoint&, EVENT* ev)
{
    RCT rect{};
    const int hit = HitTest(Where(ev), &rect, 0);
    if (CGraficObjwDB* obj = hit >= 0 ? GetLineObject(hit, nullptr) : nullptr)
        (void)ShowObjectInGrafWin(obj, 0, 0, 0);
    return 0;
}

void CChartWin::DrawInsertBar(int pos, RCT cell)
{
    CCoreChart* chart = mChartCount > 0 ? mCharts[0].get() : nullptr;
    if (mWin == NULL_WIN || !chart)
        return;
    if (pos < 0 && chart->TableRect(&cell) != 0)
        return;
    // A bar over the cell's height at its left edge marks where the
    // objects go in; it is an overlay taken away by the next drawing.
    mRubberRect = RCT{cell.top, int16_t(cell.left - 2), cell.bottom, int16_t(cell.left + 3)};
    DrawRubberRectEx(mWin, mRubberRect.left, mRubberRect.top, mRubberRect.right, mRubberRect.bottom, 0, 1);
}

void CChartWin::RemovePicked(CGraficObjwDB* obj)
{
    if (!obj)
        return;
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(uint16_t(obj->MngrIndex())) : nullptr;
    CFldRef* mark = arr && arr->mFldMap ? &(*arr->mFldMap)[CFldMap::kSwmmPrint] : nullptr;
    if (mark && obj->SetStr(*mark, "") == 0)
        (void)obj->FlushRec();
}

namespace {

bool IsSelectedObj(CCoreGraficObj* obj)
{
    auto* drawn = dynamic_cast<CDrawGraficObj*>(obj);
    return drawn && drawn->Selected();
}

// The nodes a selection of several objects adds, in chain order: the
// selected nodes and the end nodes of the selected links, joined only by
// selected links and never by a link of type 50.
std::vector<CGraficObjwDB*> SelectedNodesAsChain()
{
    std::vector<CGraficObjwDB*> nodes;
    CKyxObjArr* knots = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    if (!knots)
        return nodes;
    for (int32_t i = 1; i <= knots->Count(); ++i)
        if (CCoreGraficObj* n = knots->GetObj(i))
            n->mState &= ~OBJSTATE_AUXBIT1;
    for (uint16_t m = 2; m <= gNetzMngr->mMaxObj; ++m) {
        CKyxObjArr* arr = gNetzMngr->Obj(m);
        for (int32_t i = 1; arr && arr->SelectCount() > 0 && i <= arr->Count(); ++i) {
            auto* link = dynamic_cast<CStrObj*>(arr->GetObj(i));
            if (link && IsSelectedObj(link))
                for (CCoreGraficObj* end : {link->StartKno(), link->EndKno()})
                    if (end)
                        end->mState |= OBJSTATE_AUXBIT1;
        }
    }
    std::vector<int32_t> marked;
    for (int32_t i = 1; i <= knots->Count(); ++i)
        if (CCoreGraficObj* n = knots->GetObj(i); n && (IsSelectedObj(n) || (n->mState & OBJSTATE_AUXBIT1)))
            marked.push_back(i);
    constexpr uint16_t kExcluded[] = {50, 0};
    (void)GetNodesAsChain(marked, 1, kExcluded);
    for (const int32_t no : marked)
        nodes.push_back(dynamic_cast<CGraficObjwDB*>(knots->GetObj(no)));
    return nodes;
}

int32_t SelectedObjects()
{
    int32_t n = 0;
    for (uint16_t m = 1; gNetzMngr && m <= gNetzMngr->mMaxObj; ++m)
        if (CKyxObjArr* arr = gNetzMngr->Obj(m))
            n += arr->SelectCount();
    return n;
}

} // namespace

int CChartWin::MoveObjTo(void* objPtr, WINDOW, PNT where, int commit)
{
    auto* core = static_cast<CCoreGraficObj*>(objPtr);
    if (!core)
        return 0;
    // A drop outside the chart area of the open window takes nothing.
    if (commit && mWin != NULL_WIN && !Inside(GetChartArea(), where)) {
        EraseRubberRect();
        return 1;
    }
    auto* obj = dynamic_cast<CGraficObjwDB*>(core);
    if (mTyp == TIMECHARTWIN)
        return PickTimeChartObject(this, obj, commit);
    if (mTyp != SPATIALCHARTWIN)
        return 0;
    // A profile point stands for the node or pipe it lies on.
    if (auto* point = dynamic_cast<COnAnyOtherObj*>(obj); point && obj->MngrIndex() == SUPPORTMNGR)
        obj = dynamic_cast<CGraficObjwDB*>(point->Client());
    if (!obj || (obj->MngrIndex() != KNOMNGR && obj->MngrIndex() != LEIMNGR))
        return 0;
    RCT cell{};
    const int pos = HitTest(where, &cell, 1);
    DrawInsertBar(pos, cell);
    if (!commit)
        return 1;
    std::vector<CGraficObjwDB*> nodes;
    if (SelectedObjects() > 1) {
        nodes = SelectedNodesAsChain();
    } else if (auto* link = dynamic_cast<CStrObj*>(obj)) {
        nodes = {dynamic_cast<CGraficObjwDB*>(link->StartKno()), dynamic_cast<CGraficObjwDB*>(link->EndKno())};
    } else {
        nodes = {obj};
    }
    for (CGraficObjwDB* node : nodes)
        if (!node || CheckProfileNode(node) != 0 || gCurrentZlxlsObjList.AddObject(node, pos) != 0)
            return 0;
    RefreshChart(0);
    return 1;
}
