// The calculation at one time with the control rules applied pass after
// pass: a solver run, then the count of the rules that would still change
// their targets, until none would or the passes allowed are used up.
#include "SOURCE/calcrun/CalcRun.h"

#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/QelaFullTanks.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/loadprof/VerBraAverage.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"

#include <string>

namespace {

constexpr int kTxtLoopStart = 2119;
constexpr int kTxtCalcFailed = 2118;
constexpr int kTxtRulesPass = 1983;
constexpr int kTxtRulesLastPass = 1996;
constexpr int kCalcLogType = 4;
constexpr int kAbverLogType = 1;
constexpr int kAbverErrType = 2;
constexpr int kStatusKindEvents = 3;
constexpr int kStatusKindCalc = 4;
const std::string kFrame(53, '=');

// The files an outside program reads: 0, or -1.
int WriteOutsideInput()
{
    if (FlushNetwork() != 0 || WriteMgpar() != 0 || WriteTarech() != 0)
        return -1;
    return 0;
}

bool AveragingWanted()
{
    const GenFileParams& gen = *gNetzMngr->GenData();
    return gen.RUNVERBRA3 != 0 && CDbObj::IsTrueChar(gen.RUNVERBRA3) && !gMenuShift &&
           gCalcRunState.SeriesRun == 0 && gen.SkipCalcPrep == 0;
}

void AverageConsumptions(const CTTime& t)
{
    if (VerBraToPipesAverage(&t) != 0)
        TraceMsg(0, "StartCalculationRulesLoop: the pipes keep their loads of before\n");
    if (!gCalcRunState.Qela)
        ReleaseVerBraCaches();
}

// CURTIME := hour + minute / 100 of t in the parameter record, when the
// table has the field.
void WriteCurTime(const CTTime& t)
{
    CTTime copy = t;
    copy.NormalizeClock();
    const double value = copy.mHour + copy.mMinute / 100.0;
    CParamHolder holder;
    if (!holder.IsOpen() || holder.SetFldNum(GENFLDCURTIME, value) != 0)
        return;
    if (holder.Write() != 0)
        TraceMsg(0, "StartCalculationRulesLoop: CURTIME %.2f could not be written\n", value);
}

// The run of one pass failed: its own result, or the failure CalcFailed
// tells.
bool PassFailed(int r)
{
    return r != 0 || CalcFailed() != 0;
}

// The pass message in BER.TXT: the text between two frames, once more with
// the error class when rules on consumers, meters or houses fired.
void AppendPassToCalcLog(const std::string& text, int consumerRules)
{
    CLogFile log(kCalcLogType, 0, LOGF_NOTCURRENT | LOGF_APPEND | LOGF_EMPTYHEADER | LOGF_NOFOOTER);
    for (int round = 0; round < (consumerRules ? 2 : 1); ++round) {
        log.Printf(LOG_MAIN, "\n%s\n ", kFrame.c_str());
        log.Printf(LOG_MAIN, "%s", text.c_str());
        log.Printf(round == 1 ? LOG_ERROR : LOG_MAIN, "\n%s\n", kFrame.c_str());
    }
    log.Close();
    CLogFile abver(kAbverLogType, kAbverErrType, LOGF_NOTCURRENT | LOGF_APPEND | LOGF_EMPTYHEADER | LOGF_NOFOOTER);
    abver.Close();
}

// After a pass whose rules fired: the messages of the pass. False when the
// user stopped the loop.
bool ReportPass(int pass, int fired, int consumerRules)
{
    const int loops = gNetzMngr->GenData()->RULELOOPS;
    const bool more = pass < loops;
    char text[512];
    std::snprintf(text, sizeof text, GetStr1(more ? kTxtRulesPass : kTxtRulesLastPass), fired, more ? pass + 1 : pass);
    if (StatusLog2Msg(more ? STATUS_INFO : STATUS_WARNING, kStatusKindEvents, " ------ %s", text) != 0)
        return false;
    AppendPassToCalcLog(text, consumerRules);
    return true;
}

void ShowPassResult()
{
    CalcEnd(-1);
    xvt_app_process_pending_events();
}

// One solver run, repeated while full tanks of a time-dependent run shut
// or open pipes (at most kFullTankPasses times more).
constexpr int kFullTankPasses = 10;

int CalcWithFullTanks(const CTTime& t)
{
    OpenPipesOfTanksNotFull();
    int r = CalcOnce(t);
    for (int pass = 0; pass < kFullTankPasses && !PassFailed(r) && UpdateFullTankPipes() > 0; ++pass)
        r = CalcOnce(t);
    return r;
}

// The passes: the result of the last solver run.
int RunPasses(const CTTime& t)
{
    const int loops = gNetzMngr->GenData()->RULELOOPS;
    int r = 0;
    for (int pass = 0; pass <= loops; ++pass) {
        r = CalcWithFullTanks(t);
        const bool failed = PassFailed(r);
        if (failed)
            (void)StatusLog2Msg(STATUS_ERROR, kStatusKindCalc, "%s", GetStr1(kTxtCalcFailed));
        if (failed || !gCalcRunState.Sync)
            break;
        int consumerRules = 0;
        const int fired = ControlRulesPass(1, &consumerRules);
        if (fired == 0)
            break;
        if (consumerRules == 0)
            gCalcRunState.SeriesRun = 2;
        if (!ReportPass(pass, fired, consumerRules))
            break;
        if (gCalcOptions.AnimateOpti)
            ShowPassResult();
    }
    return r;
}

// SeriesRun for the scope; its value comes back however the loop ends.
class SeriesRunScope {
public:
    SeriesRunScope() : mSaved(gCalcRunState.SeriesRun) {}
    ~SeriesRunScope() { gCalcRunState.SeriesRun = mSaved; }
    SeriesRunScope(const SeriesRunScope&) = delete;
    SeriesRunScope& operator=(const SeriesRunScope&) = delete;

private:
    int mSaved;
};

} // namespace

int StartCalculationRulesLoop(const CTTime& t)
{
    CUndoLock undoLock;
    TraceMsg(0, GetStr1(kTxtLoopStart), CurrentTimeOfDay().c_str(), gNetzMngr->NetName());
    if (!gCalcRunState.Sync && WriteOutsideInput() != 0)
        return -1;
    if (PrepareMngr(HYSMNGR, 0, 0, 0, nullptr) != 0) {
        MessageDlogTxt(kTxtCalcFailed);
        return -1;
    }
    if (CheckControlRules() != 0)
        return -1;
    if (AveragingWanted())
        AverageConsumptions(t);
    WriteCurTime(t);
    const SeriesRunScope seriesRun;
    return RunPasses(t);
}
