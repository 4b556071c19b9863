// The end of a run of the time-dependent simulation: the totals into the
// general parameters, the logs closed, the reserved scenes deleted, the
// notes on tanks, limit violations and result types that could not be
// written, and the run time.
#include "SOURCE/calcrun/QelaNavigator.h"
#include "SOURCE/calcrun/QelaRun.h"
#include "SOURCE/calcrun/QelaFullTanks.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/AbverMess.h"
#include "SOURCE/calcctl/AbverRun.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcctl/Events.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/ProjectResults.h"
#include "SOURCE/calcrun/QelaSimulate.h"
#include "SOURCE/calcrun/ResultWriters.h"
#include "SOURCE/calcrun/TransferSet.h"
#include "SOURCE/charts/TimeChart.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/loadprof/VerBraAverage.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusMessages.h"
#include "calc/CCALC/KernelState.h"

namespace qela {
namespace {

constexpr int kTxtEndTrace = 3146;
constexpr int kTxtTankLimitHit = 3902;
constexpr int kTxtViolationSteps = 3625;
constexpr int kAbverLogType = 1;
constexpr int kAbverErrType = 2;

void WriteTotals(const QelaRun& run)
{
    GenFileParams& gen = *gNetzMngr->GenData();
    gen.QelaRunning = 0;
    gQelaLastStep = 0;
    gen.VOLUSTART = run.startVolume;
    gen.QELASUMOUT = run.sumOut;
    gen.QELASUMIN = run.sumIn;
    if (gNetzMngr->WriteGenData() != 0)
        TraceMsg(0, "QELA the general parameters could not be written at the end of the run\n");
}

void CloseLogs()
{
    RefreshResultPoints();
    ReleaseEvents();
    CLogFile abver(kAbverLogType, kAbverErrType, LOGF_NOTCURRENT | LOGF_APPEND | LOGF_EMPTYHEADER);
    abver.Close();
    TraceMsg(0, "%s\n", GetStr1(kTxtEndTrace));
    if (gTraceFile && gTraceLevel > 0)
        WriteVolumeSummary(gTraceFile, 0);
    TraceMsgRaw("\n\n");
}

void DeleteReservedScenes()
{
    const CTTime acc = QelaAccumulatorTime();
    const CTTime saved = QelaSavedStateTime();
    if (FindQelaScene(acc, 0) >= 0)
        (void)DeleteQelaScenes(&acc);
    if (FindQelaScene(saved, 0) >= 0)
        (void)DeleteQelaScenes(&saved);
}

// The result types whose records could not all be written.
void ReportFailedWrites(const QelaRun& run)
{
    if (!run.store)
        return;
    for (const auto& [type, code] : run.store->FailedResultTypes()) {
        TraceMsg(0, "QELA the results of type %d could not all be written (%d)\n", int(type), code);
        (void)StatusLog2Msg(STATUS_WARNING, 0, "QELA result type %d: not all results written (%d)", int(type), code);
    }
}

void ShowNotes(const QelaRun& run)
{
    if (gCalcRunState.TankLimitHit)
        MessageDlogTxt(kTxtTankLimitHit);
    if (run.violationSteps > 0)
        MessageDlog(GetStr1(kTxtViolationSteps), run.violationSteps);
}

} // namespace

void DeleteLogFiles(int mainType, int secondType)
{
    for (int t : {mainType, secondType})
        if (t > 0 && t <= MAXLOGTYPES && gLogTypes[size_t(t)])
            gLogTypes[size_t(t)]->DeleteLogTypeFile();
}

void EndRun(QelaRun& run)
{
    if (CTTimeNotEqual(gQelaTime, run.end)) {
        ResetKernelState();
        ReleaseVerBraCaches();
    }
    gCalcRunState.QelaClosing = 0;
    gQelaActive = 0;
    ClearFullTankPipes();
    WriteTotals(run);
    CloseLogs();
    DeleteReservedScenes();
    CalcEnd(-1);
    UpdateAllEdiWins(0);
    OpenAllTimeChartWins(1, gOptn.OpenAllTimeChartWins ? 0 : 1);
    gResultWriterPool.Stop();
    ShowNotes(run);
    ReportFailedWrites(run);
    // The evaluation context kept over the steps belongs to this run only.
    DeleteAbverEval();
    ClearEventIndex();
    ReleaseVerBraCaches();
    DeleteMessData();
    ClearTransferSet();
    SetQelaShowTime(gQelaTime);
    const double totalMs = double(run.runClock.ElapsedMs());
    TraceMsg(0, "Qela Total Runtime = %.3lf, CoreCalc = %.3lf ; %.3lf MilliSecs per Step\n", totalMs,
             double(run.calcMs), run.steps > 0 ? totalMs / run.steps : 0.0);
    run.store.reset();
}

} // namespace qela
