// One solver run of the rules loop, with the retry of a failed warm start
// in batch mode, or the start of one run of an outside program, which ends
// the run through the end processing's 300 ms timer.
#include "SOURCE/calcrun/CalcRun.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MemoryStatus.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/AbverRun.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/CalcStatusDlg.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/WinEventMask.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Timer.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr int kTxtPreparing = 1225;
constexpr int kTxtNoWorkDir = 2120;
constexpr int kTxtRunStart = 2123;
constexpr int kTxtReadingNet = 1229;
constexpr int kTxtSolver = 2125;
constexpr int kTxtRetryNewStart = 8006;
constexpr int kTxtOutsidePreparing = 2124;
constexpr int kTxtRunHookFailed = 1307;
constexpr int kTxtNoTimer = 1306;
constexpr int kTxtOutsideRuns = 1230;
constexpr int kCalcLogType = 4;
// The event mask of the windows while a run goes on, and its cursor.
constexpr long kRunEventMask = 0x200d0;
constexpr int kRunCursor = 4;
// Where the working-directory failure is reported from.
constexpr const char* kErrSource = "KYXCALC";
constexpr int kErrLine = 507;

bool MediumRunHook()
{
    const MediumDef* medium = GetCurMediumDef();
    return medium && medium->Run;
}

// The working directory of the process for the scope: the temporary
// directory, and the old one back on every way out.
class WorkDirScope {
public:
    WorkDirScope()
    {
        std::error_code ec;
        mOld = std::filesystem::current_path(ec);
        if (ec)
            return;
        std::filesystem::current_path(CalcTempDir(), ec);
        mChanged = !ec;
    }
    ~WorkDirScope()
    {
        std::error_code ec;
        if (mChanged)
            std::filesystem::current_path(mOld, ec);
        if (ec)
            TraceMsg(0, "CalcOnce: the working directory %s could not be set back: %s\n", mOld.c_str(),
                     ec.message().c_str());
    }
    WorkDirScope(const WorkDirScope&) = delete;
    WorkDirScope& operator=(const WorkDirScope&) = delete;

    bool Changed() const { return mChanged; }

private:
    std::filesystem::path mOld;
    bool mChanged = false;
};

void ShowProgress(int textNo)
{
    if (gCalcRunState.Sync)
        gCalcRunState.Abort = StatusProgress(0, 0, 0, 0, "%s", GetStr1(textNo)) != 0 ? 1 : 0;
    else
        ShowCalcStatus(textNo);
}

void TraceRunStart()
{
    const CCalcRunState& s = gCalcRunState;
    TraceMsg(0, GetStr1(kTxtRunStart), CurrentTimeOfDay().c_str(), gNetzMngr->NetName(), s.HouseAssign, s.Qela, s.Optimise,
             s.TransientGas, s.Calibrate, s.StateEst);
    if (gTraceLevel > 0 || !gApplState.QelaRunning) {
        char memory[256];
        TraceMsg(0, "          Speicherbelegung: %s\n", GetMemoryStatusStr(memory));
    }
}

// The retry's note: in BER.TXT, in both protocol logs and in the trace.
void NoteRetry()
{
    const char* text = GetStr1(kTxtRetryNewStart);
    {
        CLogFile log(kCalcLogType, 0, LOGF_NOTCURRENT | LOGF_APPEND | LOGF_EMPTYHEADER | LOGF_NOFOOTER);
        log.Printf(LOG_MAIN, "%s\n", text);
        log.Close();
    }
    CurLogPrintf(LOG_MAIN, "%s\n", text);
    CurLog2Printf(LOG_MAIN, "%s\n", text);
    TraceMsg(0, "%s\n", text);
}

// Every record of a table into its caches, read in order through the
// table's read-ahead window: 0, or -1 when a changed record could not be
// written first or a record could not be read.
int ReadTableIntoCaches(CKyxDbObj& Db)
{
    if (Db.Flush() < 0)
        return -1;
    Db.StartBigRead(0);
    int result = 0;
    for (int32_t i = 0; i < Db.RecCount() && result == 0; ++i) {
        if (Db.ReadRec(i) < 0)
            result = -1;
        else
            Db.RecToCaches(nullptr);
    }
    Db.EndBigRead();
    return result;
}

// The solver binds its arrays to the field caches of the element tables:
// every one not yet kept whole in memory is written back when it holds
// changes, then held with all its fields. The network parameters stay a
// record that is read and written as such. 0, or -1 when a table could
// not be written or held.
int HoldTablesForSolver()
{
    for (uint16_t m = 1; m <= gNetzMngr->mMaxObj; ++m) {
        CKyxObjArr* mngr = gNetzMngr->Obj(m);
        if (m == GENMNGR || !mngr || !mngr->HasOwnTableFile() || mngr->DB()->GetCachingMode() == CACHE_FULL)
            continue;
        if (gNetzMngr->NeedsDBWrite(m) && gNetzMngr->ReleaseMngrDB(m) != 0)
            return -1;
        CKyxDbObj* db = mngr->DB();
        // A changed record is written before the caches take over: once
        // they hold the fields, writing the record would take the values
        // from caches that are not filled yet.
        if (db->Flush() < 0)
            return -1;
        db->SetCachingMode(CACHE_FULL, static_cast<int16_t>(m));
        if (db->InitCaches() != 0 || ReadTableIntoCaches(*db) != 0)
            return -1;
    }
    return 0;
}

// One attempt of the solver: its result.
int SolverAttempt()
{
    StatusSetMax(1);
    (void)StatusProgress(0, 0, 0, 0, "%s", GetStr1(kTxtSolver));
    gCalcRunState.ChartStep = 0;
    std::memset(gCalcRunState.SubNetMarks, 0, sizeof gCalcRunState.SubNetMarks);
    const int r = ExecCalc();
    gNetzMngr->mFilesReleased = 0;
    return r;
}

// The solver run inside the program; a failed warm start in batch mode is
// tried once more as a new start. NEUSTART keeps its value.
int RunSolver()
{
    if (HoldTablesForSolver() != 0) {
        TraceMsg(0, "CalcOnce: the network's tables cannot be held in memory for the solver\n");
        return -1;
    }
    GenFileParams& gen = *gNetzMngr->GenData();
    const char restart = gen.NEUSTART;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int r = SolverAttempt();
        const bool failed = r != 0 || CalcFailed() != 0;
        if (failed && gBatchMode && gen.NEUSTART == 'N' && attempt == 0) {
            NoteRetry();
            gen.NEUSTART = 'J';
            continue;
        }
        if (r != 0) {
            gen.NEUSTART = restart;
            return -1;
        }
        break;
    }
    gen.NEUSTART = restart;
    return 0;
}

// The tables back and the windows' events back after an outside start
// that failed.
void UndoOutsideStart()
{
    if (gNetzMngr->ReacquireAllFiles() != 0)
        TraceMsg(0, "CalcOnce: the network's tables could not all be opened again\n");
    SetAllWinsEventMask(-1, 0);
}

// The start of the outside program: 0 when it runs and the timer waits for
// it, -1 otherwise.
int StartOutside()
{
    ShowCalcStatus(kTxtOutsidePreparing);
    if (gNetzMngr->ReleaseAllFiles() != 0)
        return -1;
    if (WriteCalcMem(CalcTempFile(kCalcMemFile).c_str()) != 0) {
        UndoOutsideStart();
        return -1;
    }
    // The run hook registers the program it starts with WatchCalcProgram.
    WatchCalcProgram(0);
    const MediumDef* medium = GetCurMediumDef();
    if (!medium || !medium->Run || medium->Run() != 0) {
        MessageDlogTxt(kTxtRunHookFailed);
        UndoOutsideStart();
        return -1;
    }
    const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    const long timer = task ? xvt_timer_create(task, CALC_TIMER_MS) : XVT_TIMER_ERROR;
    if (timer == XVT_TIMER_ERROR) {
        MessageDlogTxt(kTxtNoTimer);
        return -1;
    }
    gCalcTimerId = timer;
    ShowCalcStatus(kTxtOutsideRuns);
    return 0;
}

} // namespace

int CalcOnce(const CTTime& t)
{
    const bool runHook = MediumRunHook();
    ShowProgress(kTxtPreparing);
    if (gNetzMngr->GenData()->SkipCalcPrep == 0 && !runHook && AbverPreRun(t) != 0)
        return -1;
    const WorkDirScope workDir;
    if (!workDir.Changed()) {
        (void)InternalError(GetStr1(kTxtNoWorkDir), 0, kErrSource, kErrLine);
        return -1;
    }
    RemoveCalcErrFiles();
    TraceRunStart();
    xvt_app_process_pending_events();
    if (gCalcRunState.Abort)
        return -1;
    SetAllWinsEventMask(kRunEventMask, kRunCursor);
    StatusBarText(3, GetStr1(kTxtReadingNet), gNetzMngr->NetName());
    if (gCalcRunState.Sync)
        return RunSolver();
    return StartOutside();
}
