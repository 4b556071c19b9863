// The steps of the time-dependent simulation: inputs, the calculation with
// control rules, totals, running values, accumulation of off-grid steps,
// the writing of the results and the rule for the next step.
#include "SOURCE/calcrun/QelaNavigator.h"
#include "SOURCE/calcrun/QelaRun.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcctl/Events.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/PreCalcCommon.h"
#include "SOURCE/calcrun/QelaSimulate.h"
#include "SOURCE/calcrun/QelaStepRule.h"
#include "SOURCE/calcrun/QelaTanks.h"
#include "SOURCE/calcrun/TransferSet.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/CmdLineActions.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/views/StartPicture.h"

#include <string>

namespace qela {
namespace {

constexpr int kTxtStepText = 3861;
constexpr int kTxtStepTrace = 3145;
constexpr int kTxtCalcFailed = 2118;
constexpr int kTxtStepShortened = 3632;
constexpr int kNoEventType = 0;

enum class StepEnd { GoOn, Stop, Abort };

// The end time ends the loop from step 1 on. A relative start of the day
// compares with the end a day later by the time of day alone, which is the
// same at step 0; a time past the end ends the loop only where both are
// compared as full times.
bool AtEnd(const QelaRun& run, int n)
{
    if (n == 0)
        return false;
    if (CTTimeEqual(gQelaTime, run.end))
        return true;
    return gQelaTime.HasDay() == run.end.HasDay() && CTTimeGreater(gQelaTime, run.end) != 0;
}

// A failed step: what the failed calculation left stays in the element
// tables and CalcFailed tells it; nothing is stored as the result of this
// time.
void FailStep()
{
    TraceMsg(0, "QELA the results of %s are not stored: the calculation failed\n", TimeText(gQelaTime, 5).c_str());
    SetCalcFailed(1);
    MessageDlogTxt(kTxtCalcFailed);
}

// A run that cannot go on past this time although its calculation
// succeeded: a tank whose level cannot move, or a scene that could not
// take the step's values. The run has failed like a failed calculation;
// a batch run ends with the reason on standard error.
void StopRun(const char* why)
{
    TraceMsg(0, "QELA Cancel: %s\n", why);
    FailStep();
    if (gApplState.BatchJobRunning)
        NoteBatchCalcFailed(why);
}

constexpr const char* kWhyTank = "the time-dependent run stopped: a tank has neither an area nor a tank type";
constexpr const char* kWhyScene = "the time-dependent run stopped: the step's values could not be kept in a scene";

// Every tank's level can be moved over a step (each has an area or a tank
// type); the message of the first that cannot is shown.
bool TanksCanMove()
{
    int32_t probe = 3600;
    return UpdateTankLevels(probe, 1, nullptr, nullptr) == 0;
}

// Steps 1 to 3: the step's texts and the cancel question.
bool Announce(const QelaRun& run, int n)
{
    const std::string time = TimeText(gQelaTime, 5);
    char stepText[512];
    std::snprintf(stepText, sizeof stepText, GetStr1(kTxtStepText), time.c_str(), n + 1);
    (void)StatusLog2Msg(STATUS_INFO, 0, "---------------- %s ----------------", time.c_str());
    TraceMsg(0, GetStr1(kTxtStepTrace), time.c_str());
    TraceMsg(0, "\n");
    gOptn.ShowAbVerFlowWarnings = n == 0 ? run.showFlowWarnings : 0;
    const int minutes = int(QelaSecondsBetween(run.start, gQelaTime) / 60);
    return StatusProgress(0, 0, minutes, run.totalMinutes, "%s", stepText) == 0;
}

// Steps 4 to 6: inputs and the step's general parameters.
void PrepareStep(QelaRun& run, int n)
{
    if (!IsGasNetwork())
        ApplyInputsOfTime(gQelaTime, n == 0 ? nullptr : &run.prev, run.snapshot, run.saved);
    else if (n == 0)
        (void)WriteResultsOfTime(gQelaTime);
    GenFileParams& gen = Gen();
    gen.VOLUSTART = run.saved.VOLU;
    gen.QelaRunning = 1;
    gen.QelaStepNo = n;
    gen.qelaDeltaSecs = n == 0 ? 0 : QelaDeltaSecs(run.prev, gQelaTime);
    gen.CalcTime = gQelaTime;
    gQelaLastStep = CTTimeEqual(gQelaTime, run.end) && n > 0 ? 1 : 0;
    if (n > 0)
        gen.NEUSTART = 'N';
    gCalcLimitFlag = 0;
    gen.VIOLATP = 0;
    gen.VIOLATX = 0;
}

// Steps 7 and 8: false when the calculation failed.
bool Calculate(QelaRun& run)
{
    const CalcClock clock;
    const int r = StartCalculationRulesLoop(gQelaTime);
    run.calcMs += clock.ElapsedMs();
    if (r != 0) {
        TraceMsg(0, "QELA Cancel: StartCalculationRulesLoop returned %d in %s, %d\n", r, __FILE__, __LINE__);
        FailStep();
        return false;
    }
    if (CalcFailed()) {
        const char* name = CalcTempFileExists(kFatalErrFile) ? kFatalErrFile : kCalcErrFile;
        const std::string path = CalcTempFile(name).string();
        TraceMsg(0, "QELA Cancel: ERROR File %s exists\n", path.c_str());
        FailStep();
        if (!gBatchMode)
            ShowCalcResultText();
        return false;
    }
    return true;
}

// Steps 9 and 10: counts and totals.
void AccountStep(QelaRun& run, int n)
{
    if (gCalcLimitFlag)
        ++run.violationSteps;
    SetQelaShowTime(gQelaTime);
    GenFileParams& gen = Gen();
    if (n == 0) {
        run.startVolume = gen.VOLU;
    } else {
        const double h = gen.qelaDeltaSecs / 60 / 60.0;
        const GenFileParams& from = IsGasNetwork() ? gen : run.saved;
        run.sumOut += from.GESMENGE * h;
        run.sumIn += from.SUMZUFLUSS * h;
        if (gTraceFile && gTraceLevel > 0) {
            (void)gNetzMngr->WriteGenData();
            WriteVolumeSummary(gTraceFile, 0);
        }
    }
    TraceMsgRaw("\n\n");
}

// Step 12: false when a scene could not take the values; Abort for a
// missing saved-state scene.
StepEnd Accumulate(QelaRun& run, bool onGrid)
{
    const double h = Gen().qelaDeltaSecs / 3600.0;
    if (!((!onGrid && !Gen().QELASAVSUB) || run.accumulating))
        return StepEnd::GoOn;
    const CTTime acc = QelaAccumulatorTime();
    if (!run.accumulating && StoreSceneOfTime(acc, 0) != 0)
        return StepEnd::Stop;
    if (StoreSceneOfTime(acc, h) != 0)
        return StepEnd::Stop;
    if (!onGrid) {
        run.accumulating = true;
        return StepEnd::GoOn;
    }
    const int saved = FindQelaScene(QelaSavedStateTime(), 1);
    if (saved < 0) {
        (void)InternalError("oldState != -1", saved, __FILE__, __LINE__);
        return StepEnd::Abort;
    }
    if (StoreScene(saved, 1.0) != 0)
        return StepEnd::Stop;
    run.restore = true;
    const int accNo = FindQelaScene(acc, 0);
    if (accNo >= 0)
        (void)LoadScene(accNo, 1);
    run.accumulating = false;
    return StepEnd::GoOn;
}

// Step 14: the real state after the accumulator's results were written.
StepEnd Restore(QelaRun& run)
{
    if (!run.restore)
        return StepEnd::GoOn;
    const int saved = FindQelaScene(QelaSavedStateTime(), 0);
    if (saved < 0) {
        (void)InternalError("oldState != -1", saved, __FILE__, __LINE__);
        return StepEnd::Abort;
    }
    (void)LoadScene(saved, 1);
    run.restore = false;
    return StepEnd::GoOn;
}

const char* MngrName(uint16_t type)
{
    return precalc::TypeName(type);
}

// Step 15: the seconds to the next calculation; -1 when a tank has no
// area.
int32_t NextStepSeconds(const QelaRun& run)
{
    QelaStepInput in;
    in.toGrid = int32_t(QelaSecondsBetween(gQelaTime, NextQelaGridTime(gQelaTime, run.stepMinutes)));
    in.minStep = GetMinQelaStepSecs();
    int32_t tankSecs = in.toGrid;
    uint16_t type = kNoEventType;
    int32_t objNo = 0;
    if (UpdateTankLevels(tankSecs, 1, &type, &objNo) != 0)
        return -1;
    in.tankFound = tankSecs < in.toGrid;
    in.tankLimit = tankSecs;
    short eventType = 0;
    int eventNo = 0;
    in.toEvent = NextEventSeconds(gQelaTime, 0, &eventType, &eventNo);
    in.rulesWouldFire = ControlRulesPass(1, nullptr) > 0;
    in.endSameDate = gQelaTime.SameDate(run.end) != 0;
    in.toEnd = QelaSecondsBetween(gQelaTime, run.end);
    const QelaStepChoice choice = QelaStepSeconds(in);
    if (choice.cause == QelaStepCause::Event) {
        type = uint16_t(eventType);
        objNo = eventNo;
    }
    if (choice.shortened && gEventLog)
        gEventLog->Printf(LOG_MAIN, GetStr1(kTxtStepShortened), MngrName(type), int(objNo), int(choice.seconds));
    return choice.seconds;
}

void Animate()
{
    if (!gCalcOptions.AnimateOpti)
        return;
    CalcEnd(-1);
    InvalidateMainWin();
    RefreshAllTimeChartWins();
}

// One step: GoOn, Stop (the loop ends normally) or Abort (-1 at once).
StepEnd RunStep(QelaRun& run, int n)
{
    if (!Announce(run, n))
        return StepEnd::Stop;
    PrepareStep(run, n);
    if (!Calculate(run))
        return StepEnd::Stop;
    if (!TanksCanMove()) {
        StopRun(kWhyTank);
        return StepEnd::Stop;
    }
    AccountStep(run, n);
    (void)ApplyTransferSet(Gen().qelaDeltaSecs / 3600.0);
    const bool onGrid = IsOnQelaGrid(gQelaTime, run.stepMinutes);
    if (const StepEnd acc = Accumulate(run, onGrid); acc != StepEnd::GoOn)
        return acc;
    const bool atEnd = AtEnd(run, n);
    if ((onGrid || atEnd || CTTimeEqual(gQelaTime, run.end) || Gen().QELASAVSUB) && !(IsGasNetwork() && n == 0))
        (void)WriteResultsOfTime(gQelaTime);
    if (atEnd)
        return StepEnd::Stop;
    if (const StepEnd r = Restore(run); r != StepEnd::GoOn)
        return r;
    const int32_t s = NextStepSeconds(run);
    if (s < 0) {
        StopRun(kWhyTank);
        return StepEnd::Stop;
    }
    if (IsGasNetwork()) {
        CTTime next = gQelaTime;
        next.Add(0, 0, 1, 1);
        ApplyInputsOfTime(next, &run.prev, run.snapshot, run.saved);
    }
    run.prev = gQelaTime;
    if (s < 1) {
        (void)InternalError("SecsToNext > 0", s, __FILE__, __LINE__);
        return StepEnd::Abort;
    }
    gQelaTime.Add(0, 0, s / 60, 1);
    int32_t moved = s;
    if (UpdateTankLevels(moved, 0, nullptr, nullptr) != 0) {
        StopRun(kWhyTank);
        return StepEnd::Stop;
    }
    Animate();
    gCalcRunState.QelaClosing = 1;
    gOptn.ShowAbVerFlowWarnings = run.showFlowWarnings;
    return StepEnd::GoOn;
}

} // namespace

int RunSteps(QelaRun& run)
{
    for (int n = 0;; ++n) {
        const StepEnd r = RunStep(run, n);
        run.steps = n + 1;
        gOptn.ShowAbVerFlowWarnings = run.showFlowWarnings;
        if (r == StepEnd::Abort)
            return -1;
        if (r == StepEnd::Stop)
            return 0;
    }
}

} // namespace qela
