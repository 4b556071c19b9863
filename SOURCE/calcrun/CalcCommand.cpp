// The Calculate command: the refusals, the parameter dialog, the checks,
// the run with its event log and its timing, and the plain steady-state
// variant of the menu.
#include "SOURCE/calcrun/CalcRun.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcctl/Events.h"
#include "SOURCE/calcrun/CalcBusyScope.h"
#include "SOURCE/calcrun/CalcClock.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/PreCalcChecks.h"
#include "SOURCE/dialogs/CalcParamDlg.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/extcalc/MeasuredPressureHook.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"

namespace {

constexpr int kTxtReadOnly = 1723;
constexpr int kTxtOptimising = 2340;
constexpr int kTxtCalculating = 2117;
// The result sub-windows that a new run makes out of date.
constexpr int kResultSubKinds[] = {8, 13};
// A run longer than this ends with a beep.
constexpr long long kLongRunMs = 300000;

// The event log and its message collector for the scope.
class EventLogScope {
public:
    EventLogScope() { PrepareEvents(); }
    ~EventLogScope() { ReleaseEvents(); }
    EventLogScope(const EventLogScope&) = delete;
    EventLogScope& operator=(const EventLogScope&) = delete;
};

// The measured-pressure callback installed for the scope when the run
// calibrates.
class CalibrationScope {
public:
    CalibrationScope() : mOn(gCalcRunState.Calibrate != 0)
    {
        if (mOn)
            mPrevious = SetCalcCallback(MeasuredPressureHook);
    }
    ~CalibrationScope()
    {
        if (mOn)
            SetCalcCallback(mPrevious);
    }
    CalibrationScope(const CalibrationScope&) = delete;
    CalibrationScope& operator=(const CalibrationScope&) = delete;

private:
    bool mOn;
    CalcCallback mPrevious = nullptr;
};

bool OwnMediumHasRunHook()
{
    const MediumDef* own = gMediaList ? gMediaList->Get(gNetzMngr->Medium(), 1) : nullptr;
    return own && own->Run;
}

bool ExtStatusOpen()
{
    return gStatusWindow && gStatusWindow->mLayout == 2;
}

bool ShowParamDialog(bool ownRunHook)
{
    return gOptn.PreCalcDlg && !gBatchMode && !ownRunHook && !gMenuShift && gNetzMngr->GenData()->SkipCalcPrep == 0;
}

void OpenCalcStatusWin()
{
    const bool optimise = gCalcRunState.Optimise != 0;
    (void)StatusWinOpen(1, 1, optimise ? 0 : 2, 0, GetStr1(optimise ? kTxtOptimising : kTxtCalculating),
                        gNetzMngr->NetName());
}

// The run's duration into ZEIT of the parameter record, when the table has
// the field.
void WriteRunDuration(double seconds)
{
    CParamHolder holder;
    if (!holder.IsOpen() || holder.SetFldNum(GENFLDZEIT, seconds) != 0)
        return;
    if (holder.Write() != 0)
        TraceMsg(0, "DoCalc: the duration %.3f s could not be written into ZEIT\n", seconds);
}

// The run between the checks and the timing: event log, calibration
// callback and CalcNetwork.
int RunWithEventLog()
{
    EventLogScope events;
    const CalibrationScope calibration;
    gCalcRunState.FromCalcCommand = 1;
    const int result = CalcNetwork();
    gCalcRunState.FromCalcCommand = 0;
    return result;
}

// Everything before the run: 0 to go on, -1 refused or cancelled.
int PrepareCommand(bool ownRunHook)
{
    if (!RequireMngrObjects({KNOMNGR, LEIMNGR}))
        return -1;
    if (gNetzMngr->IsReadOnly()) {
        MessageDlogTxt(kTxtReadOnly);
        return -1;
    }
    for (const int kind : kResultSubKinds)
        gSubWinMgr.CloseSubs(kind);
    if (ShowParamDialog(ownRunHook) && RunCalcParamDlog() != 0)
        return -1;
    if (gCalcRunState.StateEst)
        gNetzMngr->GenData()->USEMESSDAT = 1;
    const MediumDef* medium = GetCurMediumDef();
    if (!(medium && medium->Run))
        OpenCalcStatusWin();
    if (ExtStatusOpen())
        ExtStatusReset(gStatusWindow);
    if (RunPreCalcChecks() != 0) {
        if (ExtStatusOpen())
            FinishStatus(gStatusWindow, STATUS_ERROR, 0);
        return -1;
    }
    return 0;
}

} // namespace

int DoCalc()
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen) {
        TraceMsg(0, "DoCalc: no network is open\n");
        return -1;
    }
    TraceMsg(0, "DoCalc: the Calculate command on the network %s\n", gNetzMngr->NetName());
    const bool ownRunHook = OwnMediumHasRunHook();
    const CalcClock t0;
    const CalcBusyScope busy;
    if (PrepareCommand(ownRunHook) != 0)
        return -1;
    const CalcClock t1;
    const int result = RunWithEventLog();
    if (gCalcRunState.Optimise)
        CloseStatusWinIfTemp();
    if (t1.ElapsedMs() > kLongRunMs)
        xvt_scr_beep();
    const MediumDef* medium = GetCurMediumDef();
    if (!(medium && medium->Run))
        WriteRunDuration(static_cast<double>(t0.ElapsedMs()) / 1000.0);
    return result;
}

void PlainCalcCommand()
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen) {
        TraceMsg(0, "PlainCalcCommand: no network is open\n");
        return;
    }
    const CCalcRunState saved = gCalcRunState;
    ClearCalcModes(gCalcRunState);
    if (gNetzMngr->ReadGenData() != 0)
        TraceMsg(0, "PlainCalcCommand: the network parameters could not be read again\n");
    // The run keeps the network's iteration limit: a limit of 0 would stop
    // the solver after its sub-network search and store its starting
    // values as the result.
    GenFileParams& gen = *gNetzMngr->GenData();
    gen.SkipCalcPrep = 1;
    const int result = DoCalc();
    gen.SkipCalcPrep = 0;
    gCalcRunState = saved;
    SetNetChangedState(1);
    TraceMsg(1, "PlainCalcCommand: %d\n", result);
}
