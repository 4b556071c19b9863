// The calculation driver: sizes, binds and fills the work record, runs the
// calculation manager, brings the results back and frees everything.
#include "SOURCE/calcctl/CalcDriver.h"

#include "calc/CCALC/BerInput.h"
#include "calc/CCALC/BerOpt.h"
#include "calc/CCALC/BerSeams.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcctl/CalcReport.h"
#include "SOURCE/calcctl/CalcSnapshot.h"
#include "SOURCE/calcrun/AutoCalcFlds.h"
#include "SOURCE/calcrun/CalcHooks.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/CalcStatus.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/calcrun/ProjectResults.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <memory>

CCalcData* gActiveCalcData = nullptr;
int gCalcLimitFlag = 0;
double gInflowBefore = 0;
double gWithdrawalBefore = 0;

namespace {

constexpr int kTextSolverRuns = 2304;
constexpr int kTextResultsBack = 2306;
constexpr int kTextBindFailed = 2422;
constexpr int kTextTransferFailed = 2423;
constexpr int kTextCalcSummary = 5018;
constexpr int kCalcLogType = 4;

// The tables whose caches hold the solver's node and link arrays: links
// for every link of the run, nodes for the solver nodes, heat exchangers for
// the heat exchangers and the condensate removers behind them.
int GrowCalcTableCaches(int32_t Links, int32_t Nodes, int32_t HeatExchangers)
{
    const std::pair<uint16_t, int32_t> tables[] = {{LEIMNGR, Links}, {KNOMNGR, Nodes}, {WAEMNGR, HeatExchangers}};
    for (const auto& [m, count] : tables) {
        CKyxObjArr* mngr = gNetzMngr->Obj(m);
        if (mngr && mngr->HasOwnTableFile() && mngr->DB()->GrowCaches(count) != 0)
            return -1;
    }
    return 0;
}

// The solver names a link in its messages by its element kind's name.
const char* ElementKindName(int kind)
{
    const CElementDesc* desc = GetElementDesc(kind);
    return desc ? desc->Name() : nullptr;
}

// The restart file of the network optimisation: the open network's file
// of element type 95.
std::string OptRestartPath()
{
    return gNetzMngr ? gNetzMngr->NetFilePath(95).string() : std::string();
}

// A pass that ends before the solver: the arrays and the enlarged caches
// are given back, the pass counts as failed.
int FailBeforeSolver(CCalcData& Cd)
{
    FreeCalcArrays(Cd);
    (void)GrowCalcTableCaches(0, 0, 0);
    SetCalcFailed(1);
    return -1;
}

void CountObjects(CCalcData& Cd)
{
    Cd.nkmax = CountCalcObjects(CALCGRP_NODES);
    Cd.llei = CountCalcObjects(CALCGRP_PIPES);
    Cd.lven = CountCalcObjects(CALCGRP_VALVES);
    Cd.lpum = CountCalcObjects(CALCGRP_PUMPS);
    Cd.lreg = CountCalcObjects(CALCGRP_REGULATORS);
    Cd.lruck = CalcMngrCount(RUCKMNGR);
    Cd.lmax = Cd.llei + Cd.lven + Cd.lpum + Cd.lreg;
    const int last = std::min<int>(kCalcMaxMngr, gNetzMngr->mMaxObj);
    for (int i = 1; i <= last; ++i)
        Cd.objcnt[i] = CalcMngrCount(uint16_t(i));
    Cd.objcnt[WAEMNGR] += Cd.objcnt[CONDENSREMOVERMNGR];
}

// Fire-flow mode 2 lasts for one pass, however the pass ends.
struct FireFlowModeReset {
    FireFlowModeReset() = default;
    FireFlowModeReset(const FireFlowModeReset&) = delete;
    FireFlowModeReset& operator=(const FireFlowModeReset&) = delete;
    ~FireFlowModeReset()
    {
        if (gCalcRunState.FireFlowMode == 2)
            gCalcRunState.FireFlowMode = 0;
    }
};

void ResetTotals(GenFileParams& Gen)
{
    Gen.VOLU = 0.0;
    Gen.GESMENGE = 0.0;
    Gen.SUMZUFLUSS = 0.0;
    Gen.VIOLATP = 0;
    Gen.VIOLATX = 0;
    gNetzMngr->Data()->mSubNetCount = 0;
    SubNetBalanceReset();
}

} // namespace

CLogFile* GetCalcLog()
{
    return gCalcLog;
}

int ExecCalc()
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen) {
        TraceMsg(0, "ExecCalc: no network is open\n");
        SetCalcFailed(1);
        return -1;
    }
    GenFileParams& gen = *gNetzMngr->GenData();
    const FireFlowModeReset fireFlowOnce;
    ResetCalcReport();
    auto owned = std::make_unique<CCalcData>();
    CCalcData& cd = *owned;
    InitAutoCalcBindings(cd.acfld);
    cd.structsize = kCalcDataStructSize;
    gen.StateEstRun = gCalcRunState.StateEst;
    CountObjects(cd);
    if (FireFlowReserve(cd) != 0) {
        SetCalcFailed(1);
        return -1;
    }
    MarkCalcNodes();
    if (gCalcRunState.Optimise)
        StatusSetMax(gen.MAXGEN);
    UnLockHandles(1);
    TraceMsg(1, "Anzahl iterationsstrecken : %ld\n", long(gen.NLEI));
    // The link arrays hold one entry per link: the solver keeps the fill-in
    // of its elimination in storage of its own, sized from the network.
    if (GrowCalcTableCaches(cd.lmax, cd.nkmax, cd.objcnt[WAEMNGR]) != 0) {
        LockHandles(1);
        return FailBeforeSolver(cd);
    }
    const int allocated = AllocCalcArrays(cd, cd.lmax);
    LockHandles(1);
    if (allocated != 0)
        return FailBeforeSolver(cd);
    const CalcTableSnapshot before;
    if (BindCalcFields(cd) != 0) {
        MessageDlogTxt(kTextBindFailed);
        return FailBeforeSolver(cd);
    }
    if (TransferCalcData(cd, 0) != 0) {
        MessageDlogTxt(kTextTransferFailed);
        const int failed = FailBeforeSolver(cd);
        before.Restore();
        return failed;
    }
    (void)CheckInflowSigns(cd, 0);
    if (gTraceLevel >= 2)
        DumpCalcParams(cd, gen);

    auto calcLog = std::make_unique<CLogFile>(kCalcLogType, 0,
                                              LOGF_NOTCURRENT | LOGF_APPEND | LOGF_EMPTYHEADER | LOGF_NOFOOTER);
    gCalcLog = calcLog.get();
    if (gCalcRunState.Qela) {
        LogSectionHeader(gCalcLog, nullptr);
        FlushCurLogs();
    }
    PrepareBerLogForSolver();
    gSolverRunning = 1;
    StatusProgress(0, 0, 0, 0, "%s", GetStr1(kTextSolverRuns));
    gActiveCalcData = &cd;
    SetSolverKindNameHook(&ElementKindName);
    SetBerLogHook(&BerLogToTable);
    SetOptFileHooks(&PipeTypeTablePath, &OptRestartPath);
    InstallKernelStatusHooks();
    const int solved = bermanc(&cd, &gen, 0);
    gActiveCalcData = nullptr;
    gSolverRunning = 0;
    gCalcLimitFlag = 0;

    ResetTotals(gen);
    // A run that failed brings nothing back: the tables get their values
    // from before the run, and earlier results are marked as not current.
    const bool solverFailed = solved != 0 || BerLastRunFailed();
    int back = 0;
    if (!solverFailed) {
        StatusProgress(0, 0, 0, 0, "%s", GetStr1(kTextResultsBack));
        back = TransferCalcData(cd, 1);
        (void)ClearUnfitResults();
    }
    gCalcLog = nullptr;
    calcLog.reset();
    if (!solverFailed) {
        (void)CheckInflowSigns(cd, 1);
        CollectProjectNodeFlows(cd);
        ReportUnsuppliedNodes(cd);
        if (gen.USELPERSEC) {
            gen.GESMENGE *= 3.6;
            gen.SUMZUFLUSS *= 3.6;
        }
        gen.VOLUSTART = gen.VOLU;
        WriteSubNetVolumeBalance(gTraceFile, gNetzMngr->Data()->mSubNetCount);
    }
    (void)GrowCalcTableCaches(0, 0, 0);
    FreeCalcArrays(cd);

    // The run counts as failed when the solver did not run or its results
    // did not all come back: half-transferred results are no results.
    if (solved != 0)
        TraceMsg(0, "ExecCalc: the calculation manager ended with %d (status %d)\n", solved, int(cd.status));
    else if (BerLastRunFailed())
        TraceMsg(0, "ExecCalc: the calculation failed (status %d)\n", int(cd.status));
    if (back != 0)
        TraceMsg(0, "ExecCalc: the results could not all be taken back into the tables\n");
    const int failed = solverFailed || back != 0 ? 1 : 0;
    SetCalcFailed(failed);
    if (failed) {
        before.Restore();
        const int32_t marked = MarkResultsNotCurrent();
        TraceMsg(0, "ExecCalc: no results written; %ld records of earlier results marked or emptied\n",
                 long(marked));
        return -1;
    }
    ReportCalcRun();
    char format[256];
    LoadResString(kTextCalcSummary, format, 255);
    StatusLog2Msg(0x20000, 0, format, int(gNetzMngr->Data()->mSubNetCount), gen.GESMENGE,
                  UnitPlaceholderText("StrLsm3"));
    return 0;
}
