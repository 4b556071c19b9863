// The sequence of a command line's actions, the calculation of a batch run
// in the kind the command line selects, the jobs of a control file, the
// export after the calculation and the end of the run. Objects taken out for a calculation and the calibration switch
// of the network parameters are put back on every path out.
#include "SOURCE/shell/CmdLineActions.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/MeroxaCallback.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjRef.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/tables/FldLimits.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/watch/WatchSettings.h"
#include "platform/kit/App.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr int kTxtNoNetwork = 3472;
constexpr int kTxtBadPid = 3865;
constexpr int kParRauber = 233;
constexpr int kPidHours = 12;

struct ClosureCalc {
    int option;
    int hours;
};
constexpr ClosureCalc kClosureCalcs[] = {{CMDOPT_MAX, 17}, {CMDOPT_MED, 10}, {CMDOPT_MIN, 4}};

// Set when a batch run ended the program: nothing of the run goes on.
bool sRunEnded = false;
// Set when a batch run asked for a calculation that did not run.
bool sCalcMissed = false;

// Set when a batch calculation failed, with the reason when the wait for
// an outside program was given up.
bool sCalcFailed = false;
const char* sCalcFailedWhy = nullptr;
// The export of option Y when it failed (its old file kept), else empty.
std::string sFailedExport;
// Set while a calculation the batch run started in an outside program
// runs: its end goes on with the batch run.
bool sOutsideCalcOfRun = false;
// Set while a control-file job waits for its outside calculation.
bool sJobWaitsForCalc = false;

// Notes a calculation that did not run, or that ran inside the program and
// failed (its command still gives 0 then); gives its result.
int Calculated(int result)
{
    if (result != 0)
        sCalcMissed = true;
    else if (gCalcRunState.Sync && CalcFailed())
        sCalcFailed = true;
    return result;
}

// The network optimiser's entry for gas networks, in force while a run
// that stays open calculates.
const MediumDef& GasOptimiserMedium()
{
    static const MediumDef def = [] {
        MediumDef d;
        d.TextNo = 3409;
        d.Medium = 'P';
        std::snprintf(d.Key, sizeof d.Key, "%s", "DRUMAXGS");
        std::snprintf(d.Ext, sizeof d.Ext, "%s", "DBF");
        LoadResString(d.TextNo, d.Name, sizeof d.Name);
        return d;
    }();
    return def;
}

// The network's "changed since the last calculation" state.
bool NetChangedSinceCalc()
{
    return gNetzMngr && gNetzMngr->GenData() && gNetzMngr->GenData()->CALCDIRTY != 0;
}

// Writes the calibration switch of the network parameters into memory and
// into the parameter table. 0, or -1 after a trace line.
int SetRauber(int on)
{
    gNetzMngr->GenData()->RAUBER = on;
    CKyxObjArr* params = gNetzMngr->Obj(OBJREF_NETPARAMS);
    CDbObj* table = params ? params->DB() : nullptr;
    const int16_t no = table ? GetGenParFldNo(kParRauber, table) : 0;
    if (no <= 0 || table->RecCount() < 1 || table->ReadRec(0) < 0) {
        TraceMsg(0, "RunBatchCalc: RAUBER = %d is not stored in the network parameters\n", on);
        return -1;
    }
    table->SetBoolFld(no, on);
    if (table->WriteRec(0) < 0) {
        TraceMsg(0, "RunBatchCalc: RAUBER = %d could not be written\n", on);
        return -1;
    }
    TraceMsg(1, "RunBatchCalc: RAUBER = %d\n", on);
    return 0;
}

// The calibration switch on for the scope, off again however it ends.
class RauberScope {
public:
    RauberScope() { (void)SetRauber(1); }
    ~RauberScope() { (void)SetRauber(0); }
    RauberScope(const RauberScope&) = delete;
    RauberScope& operator=(const RauberScope&) = delete;
};

// Objects taken out of the network for the scope and put back, in reverse
// order, however it ends.
class TakenOutScope {
public:
    explicit TakenOutScope(const std::vector<CKyxDrawObj*>& objs)
    {
        for (CKyxDrawObj* obj : objs) {
            // An object removed with an earlier one is put back with it.
            if (obj->IsDeleted())
                continue;
            if (obj->Delete() == 0)
                mTaken.push_back(obj);
            else
                TraceMsg(0, "RunBatchCalc: an object could not be taken out\n");
        }
    }
    ~TakenOutScope()
    {
        for (auto it = mTaken.rbegin(); it != mTaken.rend(); ++it)
            if ((*it)->Restore() != 0)
                TraceMsg(0, "RunBatchCalc: an object could not be put back\n");
    }
    TakenOutScope(const TakenOutScope&) = delete;
    TakenOutScope& operator=(const TakenOutScope&) = delete;

private:
    std::vector<CKyxDrawObj*> mTaken;
};

// The objects named by the PID words; false after text 3865 with the
// first one that is unknown or already deleted.
bool ResolvePids(CCmdLineInfo& cmd, std::vector<CKyxDrawObj*>& objs)
{
    for (const std::string& id : cmd.PIDs()) {
        CObjRef ref;
        CKyxDrawObj* obj = ref.SetByID(id.c_str()) == 0 ? ref.GetObj(1) : nullptr;
        if (!obj || obj->IsDeleted()) {
            gApplState.BatchJobRunning = 0;
            MessageDlog(GetStr1(kTxtBadPid), id.c_str());
            return false;
        }
        objs.push_back(obj);
    }
    return true;
}

// The closure calculations of MAX, MED and MIN. True when one was given;
// `ended` is set when the run was finished after one of them.
bool RunClosureCalcs(CCmdLineInfo& cmd, bool& ended)
{
    bool handled = false;
    for (const ClosureCalc& c : kClosureCalcs) {
        if (!cmd.IsGiven(c.option))
            continue;
        handled = true;
        (void)Calculated(RunClosureCalc(c.hours, 1, c.option, cmd.Text(c.option)));
        if (NetChangedSinceCalc()) {
            FinishBatchRun(cmd);
            ended = true;
            return true;
        }
    }
    return handled;
}

// The closure calculation without the objects of the PID words. True when
// PIDs were given (whether or not they could be taken out).
bool RunPidCalc(CCmdLineInfo& cmd, int& result)
{
    if (cmd.PIDs().empty())
        return false;
    std::vector<CKyxDrawObj*> objs;
    if (!ResolvePids(cmd, objs)) {
        result = 0; // reported; nothing is calculated
        sCalcMissed = true;
        return true;
    }
    {
        TakenOutScope takenOut(objs);
        result = Calculated(RunClosureCalc(kPidHours, 1, CMDOPT_PTIME, cmd.Text(CMDOPT_PTIME))) == 0 ? 0 : -1;
    }
    SetNetChangedState(1);
    return true;
}

// The calculation with the transient gas simulation's step callback.
void RunCvCalc(CCmdLineInfo& cmd, bool& ended)
{
    if (!cmd.IsGiven(CMDOPT_CV))
        return;
    {
        const CalcCallback previous = SetCalcCallback(MeroxaCalcCallback);
        const int calc = Calculated(DoCalc());
        SetCalcCallback(previous);
        if (calc != 0)
            TraceMsg(0, "RunBatchCalc: the calculation of option CV did not run\n");
    }
    if (FlushNetwork() != 0)
        TraceMsg(0, "RunBatchCalc: the network's tables were not written\n");
    if (NetChangedSinceCalc()) {
        FinishBatchRun(cmd);
        ended = true;
    }
}

std::string KindOf(CCmdLineInfo& cmd)
{
    std::string kind = cmd.Text(CMDOPT_B);
    if (!kind.empty())
        kind[0] = char(std::toupper(static_cast<unsigned char>(kind[0])));
    return kind;
}

// A calculation that started an outside program, whose end the
// calculation timer waits for, keeps the run open: the end of the
// calculation reads the results and goes on with the batch run. Ending
// the program here would lose them and report a run that did not end.
int StayOpenForOutsideCalc(CCmdLineInfo& cmd, int result)
{
    if (result == 0 && !gCalcRunState.Sync && gCalcTimerId != -1) {
        cmd.Done = 0;
        sOutsideCalcOfRun = true;
    }
    return result;
}

// The steady-state calculation in the kind of option B.
int RunKindCalc(CCmdLineInfo& cmd)
{
    const std::string kind = KindOf(cmd);
    if (!kind.empty() && kind[0] == 'T')
        return QelaSimulate() == 0 ? 0 : -1;
    bool transientGas = false;
    if (!kind.empty() && kind[0] == 'I') {
        cmd.Done = 0;
        UseTransientGasMedium();
        transientGas = true;
    } else if (strcasecmp(kind.c_str(), "SE") == 0) {
        gCalcRunState.StateEst = 1;
    } else if (strcasecmp(kind.c_str(), "Opti") == 0) {
        gCalcRunState.Optimise = 1;
    } else if (strcasecmp(kind.c_str(), "Calib") == 0) {
        gCalcRunState.StateEst = 1;
        RauberScope calibration;
        return StayOpenForOutsideCalc(cmd, DoCalc() == 0 ? 0 : -1);
    }
    const int result = DoCalc() == 0 ? 0 : -1;
    // The end of a calculation gives the override up; one that did not
    // start must not leave it to the next calculation.
    if (result != 0 && transientGas)
        SetMediumOverride(nullptr);
    (void)SetRauber(0);
    return StayOpenForOutsideCalc(cmd, result);
}

// A job whose calculation runs in an outside program waits for it here:
// its results are read before its export and the next job, and the run
// must not end while the calculation still runs.
void WaitForJobCalc()
{
    if (!sOutsideCalcOfRun)
        return;
    sOutsideCalcOfRun = false;
    sJobWaitsForCalc = true;
    (void)WaitForOutsideCalc();
    sJobWaitsForCalc = false;
}

} // namespace

int RunBatchCalc(CCmdLineInfo& cmd)
{
    cmd.Done = 1;
    ClearCalcModes(gCalcRunState);
    if (!IsNetworkOpen()) {
        MessageDlogTxt(kTxtNoNetwork);
        gApplState.BatchJobRunning = 0;
        sCalcMissed = true;
        return -1;
    }
    CHandleLock lock;
    if (cmd.IsGiven(CMDOPT_HACALC))
        gCalcRunState.HouseAssign = 1;
    bool ended = false;
    const bool closure = RunClosureCalcs(cmd, ended);
    if (ended)
        return 0;
    int pidResult = 0;
    if (RunPidCalc(cmd, pidResult) || closure)
        return pidResult;
    RunCvCalc(cmd, ended);
    if (ended)
        return 0;
    return Calculated(RunKindCalc(cmd));
}

int RunControlFileJobs(CCmdLineInfo& cmd)
{
    if (cmd.Jobs.empty())
        return 0;
    sRunEnded = false;
    gApplState.BatchJobRunning = 1;
    // The jobs run in the program's command line; a command line received
    // after the start has none left and runs them in its own record.
    CCmdLineInfo& target = gCmndLine ? *gCmndLine : cmd;
    const std::vector<CCmdLineInfo> jobs = cmd.Jobs;
    for (const CCmdLineInfo& job : jobs) {
        target = job;
        (void)RunCommandLineActions(target);
        (void)RunBatchCalc(target);
        if (sRunEnded)
            return 1;
        WaitForJobCalc();
        if (sRunEnded)
            return 1;
        RunExportAfterCalc(target);
    }
    cmd.Jobs.clear();
    gApplState.BatchJobRunning = 0;
    return 1;
}

void RunExportAfterCalc(CCmdLineInfo& cmd)
{
    if (!cmd.IsGiven(CMDOPT_Y))
        return;
    CHandleLock lock;
    if (CmdLineExport() != 0) {
        sFailedExport = cmd.Text(CMDOPT_Y);
        TraceMsg(0, "RunExportAfterCalc: the export \"%s\" did not run\n", cmd.Text(CMDOPT_Y));
    }
}

void FinishBatchRun(CCmdLineInfo& cmd)
{
    sOutsideCalcOfRun = false;
    gApplState.BatchJobRunning = 1;
    RunExportAfterCalc(cmd);
    if (cmd.IsGiven(CMDOPT_NOCLOSE) && !cmd.IsGiven(CMDOPT_CLOSE) && IsNetworkOpen()) {
        SetMediumOverride(&GasOptimiserMedium());
        TraceMsg(1, "FinishBatchRun: the calculation runs with the medium entry \"%s\"\n", GasOptimiserMedium().Key);
        if (CalcNetwork() == 0) {
            gApplState.BatchJobRunning = 0;
            return;
        }
        SetMediumOverride(nullptr);
        // Without a calculation nothing would ever continue the run.
        TraceMsg(0, "FinishBatchRun: the calculation did not start, so the program ends\n");
    }
    sRunEnded = true;
    cmd.Jobs.clear();
    TraceMsg(0, "FinishBatchRun: the batch run ends the program\n");
    if (kit::IsAppRunning()) {
        ShutdownApplication();
        xvt_app_destroy();
    }
    gApplState.BatchJobRunning = 0;
}

int RunPostStartCommands(CCmdLineInfo* cmd)
{
    if (!cmd)
        return 0;
    sRunEnded = false;
    sCalcMissed = false;
    sCalcFailed = false;
    sCalcFailedWhy = nullptr;
    sFailedExport.clear();
    (void)RunCommandLineActions(*cmd);
    if (gApplState.BatchJobRunning && IsNetworkOpen()) {
        if (strcasecmp(cmd->Text(CMDOPT_B), "LOAD_TEST") == 0) {
            RunLoadTest(*cmd);
            cmd->Done = 1;
        } else {
            (void)RunBatchCalc(*cmd);
        }
    } else if (cmd->IsGiven(CMDOPT_B) && (cmd->IsGiven(CMDOPT_N) || cmd->IsGiven(CMDOPT_X))) {
        // The network to work on did not open: nothing was calculated.
        sCalcMissed = true;
    }
    if (sRunEnded)
        return 0;
    if (RunControlFileJobs(*cmd) == 1)
        cmd->Done = 1;
    if (sRunEnded)
        return 0;
    if (cmd->Done)
        FinishBatchRun(*cmd);
    else if (!gOptnWatch.WatchFldrDoAutoStart)
        gApplState.BatchJobRunning = 0;
    return 0;
}

bool BatchRunEnded()
{
    return sRunEnded;
}

bool BatchCalcMissed()
{
    return sCalcMissed;
}

bool BatchCalcFailed()
{
    return sCalcFailed;
}

const char* FailedBatchExport()
{
    return sFailedExport.empty() ? nullptr : sFailedExport.c_str();
}

bool OutsideCalcOfBatchRun()
{
    return sOutsideCalcOfRun;
}

bool BatchJobWaitsForCalc()
{
    return sJobWaitsForCalc;
}

void NoteBatchCalcFailed(const char* Why)
{
    sCalcFailed = true;
    sCalcFailedWhy = Why;
}

const char* BatchCalcFailedReason()
{
    return sCalcFailedWhy;
}
