// The time-dependent simulation: from the start to the end time of the
// general parameters the clock moves on step by step; each step applies
// what is due, calculates with the control rules, accounts tanks and
// totals, collects the running values and stores the results of the grid
// times. Off-grid steps are accumulated, weighted by their hours, into a
// scene whose integral becomes the grid time's result.
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/QelaSimulate.h"
#include "SOURCE/calcrun/QelaFullTanks.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/Events.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/ProjectResults.h"
#include "SOURCE/calcrun/QelaRun.h"
#include "SOURCE/calcrun/QelaStepRule.h"
#include "SOURCE/calcrun/ResultWriters.h"
#include "SOURCE/calcrun/TransferSet.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"

#include <memory>
#include <string>

using namespace qela;

namespace {

constexpr int kTxtRunTitle = 3860;
constexpr int kTxtPreparing = 3862;
constexpr int kTxtStartState = 3677;
constexpr int kCalcLogType = 4;
constexpr int kAbverLogType = 1;
constexpr int kAbverErrType = 2;

// The run's own objects, released on every way out: the simulation flags
// (the program's busy state among them), the status window, undo
// recording and the result writers.
class RunScope {
public:
    RunScope() : mSavedQela(gCalcRunState.Qela)
    {
        gCalcRunState.Qela = 1;
        gApplState.QelaRunning = 1;
    }
    ~RunScope()
    {
        gApplState.QelaRunning = 0;
        gQelaActive = 0;
        gCalcRunState.QelaClosing = 0;
        gCalcRunState.Qela = mSavedQela;
        if (gNetzMngr)
            Gen().QelaRunning = 0;
        gResultWriterPool.Stop();
        CloseStatusWin(0);
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    CUndoLock mUndo;
    int mSavedQela;
};

void ReleaseRunObjects()
{
    ClearTransferSet();
    ClearEventIndex();
    ReleaseEvents();
}

// The start-state calculation: false when the loop must be skipped.
bool CalcStartState(QelaRun& run)
{
    TraceMsg(0, "QELA Simulate Start STATE\n");
    gQelaActive = 0;
    {
        CLogFile calcLog(kCalcLogType, 0, LOGF_NOTCURRENT | LOGF_APPEND | LOGF_NOFOOTER);
        calcLog.Printf(LOG_MAIN, "%s\n", GetStr1(kTxtStartState));
        CLogFile abver(kAbverLogType, kAbverErrType, LOGF_NOTCURRENT | LOGF_APPEND | LOGF_NOFOOTER);
        abver.Printf(LOG_ERROR, "%s\n", GetStr1(kTxtStartState));
        if (gEventLog)
            gEventLog->Printf(LOG_MAIN, "%s\n", GetStr1(kTxtStartState));
    }
    bool goOn = StatusProgress(0, 0, 0, run.totalMinutes, "%s", GetStr1(kTxtStartState)) == 0;
    if (goOn) {
        (void)gNetzMngr->ReadGenData();
        Gen().QFAK = run.snapshot.QFAK;
        gQelaTime = run.start;
        (void)StartCalculationRulesLoop(gQelaTime);
        goOn = CalcFailed() == 0;
    }
    gQelaActive = 1;
    return goOn;
}

// The start of a run; -1 when the event check refused it.
int BeginRun(QelaRun& run)
{
    run.snapshot = Gen();
    run.saved = GenFileParams{};
    run.start = QelaStartTime(Gen().StartTime);
    run.end = Gen().EndTime;
    run.prev = run.start;
    run.stepMinutes = QelaStepMinutes();
    run.totalMinutes = int(QelaSecondsBetween(run.start, run.end) / 60);
    (void)StatusWinOpen(1, run.totalMinutes, 0, 0, GetStr1(kTxtRunTitle), TimeText(run.start, 0).c_str(),
                        TimeText(run.end, 0).c_str());
    (void)StatusProgress(0, 0, 0, run.totalMinutes, "%s", GetStr1(kTxtPreparing));
    gQelaGridSteps = QelaGridStepsOf(run.totalMinutes, run.stepMinutes);
    (void)ResetResultTables(3);
    (void)BuildTransferSet();
    PrepareEvents();
    DeleteLogFiles(kAbverLogType, kAbverErrType);
    gCalcRunState.TankLimitHit = 0;
    ClearFullTankPipes();
    gQelaActive = 1;
    run.showFlowWarnings = gOptn.ShowAbVerFlowWarnings;
    if (Gen().EXSTARTEVT)
        ApplyEventsBeforeStart();
    if (BuildEventIndexChecked() != 0)
        return -1;
    if (Gen().QELCLSTART)
        run.skipLoop = !CalcStartState(run);
    // The writers open and size the result tables; the store then holds
    // them in memory for the run.
    if (StartResultWriters(gResultWriterPool) != 0)
        TraceMsg(0, "QELA the result writers run on the calculating thread\n");
    run.store = std::make_unique<CQelaResultStore>();
    gQelaTime = run.start;
    return 0;
}

} // namespace

int QelaSimulate()
{
    if (!gNetzMngr || !gNetzMngr->GenData()) {
        TraceMsg(0, "QELA Simulate: no open network\n");
        return -1;
    }
    QelaRun run;
    RunScope scope;
    if (BeginRun(run) != 0) {
        ReleaseRunObjects();
        return -1;
    }
    int result = 0;
    if (!run.skipLoop)
        result = RunSteps(run);
    if (result != 0) {
        ReleaseRunObjects();
        return result;
    }
    EndRun(run);
    return 0;
}
