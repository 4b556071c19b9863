// One run of the open network: the refusals, then the run inside the
// program with its end processing and summaries, or the start of the
// outside program of the medium in force with its status dialog.
#include "SOURCE/calcrun/CalcRun.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcctl/Events.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/calcrun/BerLog.h"
#include "SOURCE/calcrun/CalcClock.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/CalcStatusChart.h"
#include "SOURCE/calcrun/CalcStatusDlg.h"
#include "SOURCE/calcrun/HouseMeterResults.h"
#include "SOURCE/calcrun/PreCalcChecks.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/WinEventMask.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kTxtCalcFailed = 2118;
constexpr int kTxtNeedsPlainTemp = 3609;
constexpr int kTxtNoCalcLog = 2339;
constexpr int kTxtNoHouseResults = 1892;
constexpr int kTxtStartFailed = 1224;
constexpr int kCalcLogType = 4;
// The file type of the optimisation's restart file.
constexpr uint16_t kOptRestartFileType = 95;

const MediumDef* MediumInForce()
{
    return GetCurMediumDef();
}

bool HasRunHook(const MediumDef* medium)
{
    return medium && medium->Run;
}

// Media whose outside program works in a numbered temporary directory too.
bool RunsInAnyTempDir(char medium)
{
    return medium == 'E' || medium == 'V' || medium == 'S' || medium == 'I';
}

bool ExtStatusOpen()
{
    return gStatusWindow && gStatusWindow->mLayout == 2;
}

int PrepareValves()
{
    if (PrepareMngr(HYSMNGR, 0, 0, 0, nullptr) == 0)
        return 0;
    MessageDlogTxt(kTxtCalcFailed);
    return -1;
}

// The refusals and preparations before every run: 0 to go on, -1 refused.
int PrepareRun(const MediumDef* medium)
{
    if (PrepareValves() != 0)
        return -1;
    if (!gFirstInstance && HasRunHook(medium) && !RunsInAnyTempDir(medium->Medium)) {
        MessageDlogTxt(kTxtNeedsPlainTemp);
        return -1;
    }
    if (medium && medium->WriteInput && medium->WriteInput() != 0) {
        CloseStatusWinIfTemp();
        return -1;
    }
    ClearBerLogForRun();
    CCalcRunState& state = gCalcRunState;
    state.StartTime = static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    state.RunConsumption = 0;
    state.Abort = 0;
    state.NewRun = 1;
    state.Sync = HasRunHook(medium) ? 0 : 1;
    if (!CanWriteCalcLog()) {
        MessageDlogTxt(kTxtNoCalcLog);
        return -1;
    }
    return 0;
}

void PrepareOptimisation()
{
    OpenCalcStatusChart();
    std::error_code ec;
    const std::filesystem::path restart = gNetzMngr->NetFilePath(kOptRestartFileType);
    if (restart.empty() || !std::filesystem::exists(restart, ec))
        gNetzMngr->GenData()->IRESTART = 0;
}

// The steady-state calculation of a synchronous run with its end
// processing: its result.
int SteadyStateWithEnd()
{
    if (gNetzMngr->GenData()->EXSTARTEVT)
        ApplyEventsBeforeStart();
    const int result = CalcSteadyState();
    gApplState.Calculating = 0;
    if (result != 0) {
        // A run that ended before or in the solver counts as failed for
        // every later reader of CalcFailed, whatever step stopped it.
        SetCalcFailed(1);
        MessageDlogTxt(kTxtCalcFailed);
        SetNetChangedState(1);
    } else {
        SetNetChangedState(0);
    }
    CalcEnd(-1);
    return result;
}

// BER.TXT gets its closing line: opened to append without header and
// closed again.
void CloseCalcLog()
{
    CLogFile log(kCalcLogType, 0, LOGF_NOTCURRENT | LOGF_APPEND | LOGF_EMPTYHEADER);
    log.Close();
}

void AfterGoodRun()
{
    if (gNetzMngr->WriteGenData() != 0)
        TraceMsg(0, "CalcNetwork: the network parameters' status fields could not be written\n");
    WriteCalcSummaries();
    CloseCalcLog();
    if (!gBatchMode)
        ShowCalcResultText();
}

int RunInside()
{
    if (CheckControlRules() != 0) {
        // A run its rules refuse has no end processing, which would give
        // the windows back the events the run's status window restricted.
        (void)SetAllWinsEventMask(-1, 0);
        return -1;
    }
    if (gCalcRunState.Optimise)
        PrepareOptimisation();
    int result = 0;
    if (gCalcRunState.Qela)
        (void)QelaSimulate();
    else
        result = SteadyStateWithEnd();
    if (gCalcRunState.HouseAssign) {
        if (!CalcFailed())
            AssignHouseMeterResults();
        else
            (void)StatusLog2Msg(STATUS_WARNING, 0, "%s", GetStr1(kTxtNoHouseResults));
    }
    if (result == 0)
        AfterGoodRun();
    if (ExtStatusOpen())
        FinishStatus(gStatusWindow, 0, 0);
    return 0;
}

int RunOutside()
{
    if (gNetzMngr->GenData()->EXSTARTEVT)
        ApplyEventsBeforeStart();
    if (CheckControlRules() != 0)
        return -1;
    (void)RunControlRules(0);
    ClearEventIndex();
    gCalcRunState.StatusText[0] = 0;
    if (OpenCalcStatusDlg() != 0)
        return -1;
    if (CalcSteadyState() == 0)
        return 0;
    CloseCalcStatusDlg();
    StatusBarPrintf("%s", GetStr1(kTxtStartFailed));
    return -1;
}

} // namespace

int CalcNetwork()
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen) {
        TraceMsg(0, "CalcNetwork: no network is open\n");
        return -1;
    }
    const MediumDef* medium = MediumInForce();
    TraceMsg(0, "CalcNetwork: one run of the network %s with the medium entry \"%s\"\n", gNetzMngr->NetName(),
             medium ? medium->Key : "");
    if (PrepareRun(medium) != 0)
        return -1;
    return gCalcRunState.Sync ? RunInside() : RunOutside();
}

int CalcSteadyState()
{
    // A tool's calculation runs the way the medium in force asks, whatever
    // the last run left: a run inside the program never waits for Calc.Mem.
    gCalcRunState.Sync = HasRunHook(MediumInForce()) ? 0 : 1;
    const GenFileParams& gen = *gNetzMngr->GenData();
    CTTime t = gen.CalcTime;
    if (t.Minutes(0) == 0) {
        t.Clear();
        t.SetRel(0, static_cast<int32_t>(gen.ZEITVON), 0, 0);
    }
    return StartCalculationRulesLoop(t);
}
