// The calculation's progress display: iteration, state-estimation and
// optimisation reports of the solver become progress lines of the status
// window and points of the optimisation chart; the status window's cancel
// goes back to the solver.
#include "SOURCE/calcrun/CalcStatus.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/CalcStatusChart.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/Inject.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kTxtRestart = 2113;
constexpr int kTxtRestartCount = 2114;
constexpr int kTxtIteration = 2115;
constexpr int kTxtNewBest = 2356;
constexpr int kTxtOptimisation = 2357;
constexpr int kTxtStateEstimation = 3246;
constexpr int kTxtJobItems = 3600;
constexpr long long kMinPaceMs = 250;
constexpr int kMarkCount = int(sizeof gCalcRunState.SubNetMarks);
constexpr int kShownJobItems = 3;

// The time of the last processed report on both clocks: the wall clock
// and the GUI kit's, which tests drive and which a headless run does not
// move.
struct ReportTime {
    std::chrono::steady_clock::time_point wall{};
    long long kit = 0;
    bool set = false;
};
ReportTime sLastReport;
CalcStatusBest sBest;

bool TooSoon()
{
    if (!sLastReport.set)
        return false;
    const auto wall = std::chrono::steady_clock::now() - sLastReport.wall;
    const long long wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(wall).count();
    return std::max(wallMs, kit::ClockNow() - sLastReport.kit) < kMinPaceMs;
}

void StampReport()
{
    sLastReport = ReportTime{std::chrono::steady_clock::now(), kit::ClockNow(), true};
}

// A value of the optimisation negated for display, without decimals and
// with ".00" after it.
std::string NegatedText(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.0f.00", -double(value));
    return text;
}

// What a new best solution shows while the optimisation is animated: the
// results in the tables and every window that shows them.
void AnimateNewBest(const CalcStatusParams& p)
{
    (void)StatusProgress(0, 0, 0, p.GaCountMax, GetStr1(kTxtNewBest), long(p.GaCount));
    if (gActiveCalcData && TransferCalcData(*gActiveCalcData, 1) != 0)
        TraceMsg(0, "CalcStatusCallback: the results of the new best solution were not all taken\n");
    (void)gStyleMngr.UpdateFldStyles(0, 0, 0);
    if (CKyxChildWin* legend = gSubWinMgr.GetSub(LEGENDWIN))
        legend->Invalidate();
    UpdateAllEdiWins(0);
    InvalidateGrafWin();
    if (gNetzMngr && gNetzMngr->WriteGenData() != 0)
        TraceMsg(0, "CalcStatusCallback: the network parameters could not be written\n");
    StatusSetMax(p.GaCountMax);
    StatusResetPos();
}

void AddChartPoints(const CalcStatusParams& p)
{
    CChartWin* win = CalcStatusChartWin();
    if (!win)
        return;
    const float values[] = {-p.GaBest, -p.GaAvg};
    for (int i = 0; i < 2; ++i) {
        CCoreChart* chart = win->Chart(i);
        CChartLine* line = chart && chart->mChartCount > 0 ? chart->Line(0) : nullptr;
        if (!line)
            continue;
        chart->mChartDef.XMax = float(p.GaCountMax);
        (void)line->AddPoint(float(p.GaCount), values[i], 0, 0.0f);
    }
    (void)RefreshCalcStatusChart();
}

void OptimisationReport(CalcStatusParams& p)
{
    long base = 0;
    long count = p.GaCount;
    while (p.GaCountMax > 0 && count > p.GaCountMax) {
        count -= p.GaCountMax;
        base += p.GaCountMax;
    }
    const bool animate = gCalcOptions.AnimateOpti != 0;
    if (gCalcRunState.NewRun || (p.NewBest && animate)) {
        StatusSetMax(p.GaCountMax);
        StatusResetPos();
        gCalcRunState.NewRun = 0;
    }
    if (p.NewBest && double(-p.GaBest) != sBest.Value)
        sBest = CalcStatusBest{double(-p.GaBest), p.GaCount};
    if (p.NewBest && animate)
        AnimateNewBest(p);
    const std::string best = NegatedText(p.GaBest);
    const std::string avg = NegatedText(p.GaAvg);
    p.Cancel = StatusProgress(0, 0, count, p.GaCountMax, GetStr1(kTxtOptimisation), base + count,
                              base + p.GaCountMax, long(p.GaInfo), best.c_str(), avg.c_str())
                   ? 1
                   : 0;
    if (p.NewBest)
        AddChartPoints(p);
}

void StateEstimationReport(CalcStatusParams& p)
{
    StatusSetMax(p.SeMax);
    p.Cancel = StatusProgress(0, 0, p.SePos, p.SeMax, GetStr1(kTxtStateEstimation), long(p.SePos), long(p.SeMax))
                   ? 1
                   : 0;
}

// The marks of the sub-networks that have started: true when the report
// restarts them (a sub-network's first iteration seen twice).
bool MarkSubNet(const CalcStatusParams& p)
{
    uint8_t* marks = gCalcRunState.SubNetMarks;
    bool restart = false;
    if (p.Iter == 1 && marks[p.Teil]) {
        std::memset(marks, 0, kMarkCount);
        ++gCalcRunState.ChartStep;
        restart = true;
    }
    marks[p.Teil] = 1;
    return restart;
}

// Nodes of the sub-networks that have started, other than the current.
long StartedNodes(const CalcStatusParams& p)
{
    long sum = 0;
    for (int t = 1; t <= p.TeilCount && t < kMarkCount; ++t)
        if (t != p.Teil && gCalcRunState.SubNetMarks[t] && p.TeilSize)
            sum += p.TeilSize[t];
    return sum;
}

std::string JobItemsText()
{
    if (!gCmndLine || gCmndLine->PIDs().empty())
        return "";
    const auto& items = gCmndLine->PIDs();
    std::string text = GetStr1(kTxtJobItems);
    for (size_t i = 0; i < items.size() && i < kShownJobItems; ++i)
        text += items[i] + "; ";
    if (items.size() > kShownJobItems)
        text += "... ";
    return text;
}

std::string ExtraText()
{
    if (gCalcRunState.ChartStep != 0) {
        char text[64];
        std::snprintf(text, sizeof text, GetStr1(kTxtRestartCount), gCalcRunState.ChartStep);
        return text;
    }
    return JobItemsText();
}

CDbObj* NodeTable()
{
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    return nodes && nodes->HasDB() ? nodes->mDB : nullptr;
}

const char* FlowUnit()
{
    CDbObj* table = NodeTable();
    if (!table)
        return "";
    CFldRef inflow{"ZUFLUSS", 0};
    const int16_t no = table->CheckFldRef(inflow);
    return no > 0 ? GetFldUnitText(table, KNOMNGR, no) : "";
}

long CalcNodeCount()
{
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    return nodes ? long(nodes->Count()) : 0;
}

int SubNetLimit()
{
    const int netm = gNetzMngr ? int(gNetzMngr->GenData()->netm) : 0;
    return std::max(netm, 200);
}

void IterationReport(CalcStatusParams& p)
{
    const bool marked = p.TeilCount < kMarkCount && p.Teil < kMarkCount;
    bool restart = false;
    long started = 0;
    if (marked && p.Teil >= 0) {
        restart = MarkSubNet(p);
        started = StartedNodes(p);
    }
    if (p.Teil < 0) {
        AssertFailed("Params->Teil >= 0", __FILE__, __LINE__);
        return;
    }
    if (p.Teil >= SubNetLimit()) {
        AssertFailed("Params->Teil < max(gNetzMngr->GenData()->netm, 200)", __FILE__, __LINE__);
        return;
    }
    const long size = p.TeilSize && p.Teil <= p.TeilCount ? long(p.TeilSize[p.Teil]) : 0;
    const long max = long(p.IterMax) * CalcNodeCount();
    const long pos = long(p.IterMax) * started + size * p.Iter;
    StatusSetMax(max);
    int cancel = 0;
    if (restart) {
        cancel = StatusProgress(0, 0, pos, max, "%s", GetStr1(kTxtRestart));
    } else {
        const std::string extra = ExtraText();
        cancel = StatusProgress(0, 0, pos, max, GetStr1(kTxtIteration), long(p.Teil), long(p.TeilCount), size,
                                GetElementListName(KNOMNGR), long(p.Iter), extra.c_str(), double(p.Val1),
                                double(p.Val2), FlowUnit());
    }
    p.Cancel = cancel ? 1 : 0;
}

void CallbackOfKernel(CalcStatusParams& params)
{
    CalcStatusCallback(&params);
}

} // namespace

void CalcStatusCallback(CalcStatusParams* Params)
{
    ZLX_ASSERT(IsApplThread());
    if (!Params) {
        AssertFailed("Params", __FILE__, __LINE__);
        return;
    }
    if (!Params->NewBest && TooSoon())
        return;
    StampReport();
    if (Params->StructSize != int16_t(sizeof(CalcStatusParams))) {
        AssertFailed("Params->StructSize == sizeof(CalcStatusParams)", "KYXCSTAT", __LINE__);
        return;
    }
    if (gCalcRunState.Optimise)
        OptimisationReport(*Params);
    else if (Params->SeActive)
        StateEstimationReport(*Params);
    else
        IterationReport(*Params);
}

const CalcStatusBest& CalcStatusBestSoFar()
{
    return sBest;
}

void ResetCalcStatusCallback()
{
    sLastReport = ReportTime{};
    sBest = CalcStatusBest{};
}

void KernelStatusLine(int32_t kind, int level, const char* text)
{
    StatusLog2Msg(kind, level, "%s", text);
}

void InstallKernelStatusHooks()
{
    SetKernelStatusHook(&CallbackOfKernel);
    SetKernelStatusLogHook(&KernelStatusLine);
}
