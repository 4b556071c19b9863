// The end of a calculation.
#include "SOURCE/calcctl/CalcEnd.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcctl/OldExpression.h"
#include "SOURCE/calcrun/CalcEndHooks.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/CalcStatusDlg.h"
#include "SOURCE/calcrun/QelaNavigator.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elemdlg/LayerWin.h"
#include "SOURCE/elements/ChartObjData.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/CmdLineActions.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinEventMask.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Timer.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

long gCalcTimerId = -1;
long long gCalcWaitLimitMs = 24LL * 3600 * 1000;
double gMaxHP = 0.0;

namespace {

constexpr int kTextFailed = 1309;
constexpr int kTextWarnings = 1346;
constexpr int kTextReading = 1231;
constexpr int kTextNodes = 1232;
constexpr int kTextLinks = 1233;
constexpr int kTextStyles = 1234;
constexpr int kTextRecordOf = 1609;
constexpr int kTextAborted = 2126;
constexpr int kTextDone = 2127;
constexpr int kChartWinType = 12;
// Fields of the first STZAU.DBF record and the network parameter fields
// they go to (by position); field 18 of the parameters marks the totals.
constexpr int16_t kTotalsFrom[] = {1, 2, 3, 4, 5, 6, 7, 9, 10};
constexpr int16_t kTotalsTo[] = {25, 26, 27, 28, 29, 30, 31, 74, 75};
constexpr int16_t kTotalsMarkFld = 18;

int sWatchedPid = 0;
long long sWaitStart = -1;
const char* sGivenUpReason = nullptr;

bool Synchronous()
{
    return gCalcRunState.Sync != 0;
}

// Progress in both ways: the status dialog of an outside run, or the
// status line (its answer becomes the abort flag).
void Progress(int text)
{
    if (!Synchronous()) {
        std::snprintf(gCalcRunState.StatusText, sizeof gCalcRunState.StatusText, "%s", GetStr1(text));
        if (gCalcRunState.StatusDlg)
            CalcStatusDlgHandler(gCalcRunState.StatusDlg, CALCSTATUS_SHOWTEXT);
    } else if (StatusProgress(0, 0, 0, 0, "%s", GetStr1(text)) != 0) {
        gCalcRunState.Abort = 1;
    }
}

// Ends the wait for an outside program that cannot end it any more: the
// program is gone but left its marker, or the wait passed its limit. The
// run then counts as failed (Fatal.Err) and the marker goes.
bool OutsideRunGivenUp()
{
    const long long now = kit::ClockNow();
    if (sWaitStart < 0)
        sWaitStart = now;
    const char* why = nullptr;
    if (sWatchedPid > 0 && !os::ProcessAlive(sWatchedPid))
        why = "the calculation program ended without removing Calc.Mem";
    else if (gCalcWaitLimitMs > 0 && now - sWaitStart > gCalcWaitLimitMs)
        why = CALC_WAIT_TIMED_OUT;
    if (!why)
        return false;
    sGivenUpReason = why;
    TraceMsg(0, "CalcEnd: %s; the calculation failed\n", why);
    const std::filesystem::path fatal = CalcTempDir() / kFatalErrFile;
    std::ofstream out(fatal);
    out << why << "\n";
    out.close();
    if (!out)
        ReportReadWriteError(fatal.c_str());
    std::error_code ec;
    std::filesystem::remove(CalcTempFile(kCalcMemFile), ec);
    return true;
}

int CmdOptionIndex(const char* name)
{
    if (!gCmndLine)
        return -1;
    for (int x = 0; x < CCmdLineInfo::OptionCount; ++x)
        if (std::strcmp(gCmndLine->Option(x).Name, name) == 0)
            return x;
    return -1;
}

bool CmdOptionGiven(const char* name)
{
    const int x = CmdOptionIndex(name);
    return x >= 0 && gCmndLine->IsGiven(x);
}

// Step 8: the outside program's results into the objects.
void TakeOutsideResults()
{
    LockHandles(0);
    gMaxHP = 0.0;
    Progress(kTextNodes);
    CKyxObjArr* nodes = gNetzMngr->Obj(KNOMNGR);
    CKyxDbObj* table = nodes && nodes->HasDB() ? nodes->mDB : nullptr;
    if (table && table->HasFile()) {
        CFldRef hp{"HP", 0};
        const int16_t hpNo = table->CheckFldRef(hp);
        const int32_t count = table->RecCount();
        const bool writable = !table->IsReadOnly();
        for (int32_t i = 0; i < count; ++i) {
            if ((i + 1) % 500 == 0) {
                if (gCalcRunState.StatusDlg)
                    CalcStatusDlgHandler(gCalcRunState.StatusDlg, CALCSTATUS_SHOWTEXT);
                StatusBarText(3, GetStr1(kTextRecordOf), static_cast<long>(i + 1), static_cast<long>(count));
            }
            // Reading a record writes the one before it.
            if (table->ReadRec(i) < 0)
                TraceMsg(0, "CalcEnd: the pressure deviation of node record %ld could not be written\n", long(i));
            if (writable)
                SetPressureDeviation(table);
            table->RecToCaches(nullptr);
            if (hpNo > 0 && table->GetDouble(hpNo) > gMaxHP)
                gMaxHP = table->GetDouble(hpNo);
        }
        if (writable && table->Flush() < 0)
            TraceMsg(0, "CalcEnd: the pressure deviation of node record %ld could not be written\n", long(count - 1));
        (void)nodes->ReadAllFromDB();
    }
    Progress(kTextLinks);
    const int types = gElementMngr ? gElementMngr->Count() : 0;
    for (int typ = 1; typ <= types; ++typ) {
        CKyxObjArr* mngr = gElementMngr->HasDesc(typ) ? gNetzMngr->Obj(static_cast<uint16_t>(typ)) : nullptr;
        if (mngr && mngr->IsStrek() && mngr->HasDB())
            (void)mngr->ReadAllFromDB();
    }
    Progress(kTextStyles);
    gStyleMngr.RefreshStyles();
    UnLockHandles(0);
}

// The checks of the totals' transfer: STZAU.DBF is outside input, so its
// fields must exist and be numeric, and so must the fields they go to.
bool TotalsFit(CDbObj& from, CDbObj& to)
{
    if (from.FldCount() < 10 || to.FldCount() < 75) {
        TraceMsg(0, "CalcEnd: %s has %d fields, the network parameters %d; the totals are not taken\n",
                 kStzauFile, from.FldCount(), to.FldCount());
        return false;
    }
    for (size_t k = 0; k < std::size(kTotalsFrom); ++k) {
        if (!from.FldIsNum(kTotalsFrom[k], 0) || !to.FldIsNum(kTotalsTo[k], 0)) {
            TraceMsg(0, "CalcEnd: field %d of %s or field %d of the network parameters is not numeric; "
                        "the totals are not taken\n",
                     kTotalsFrom[k], kStzauFile, kTotalsTo[k]);
            return false;
        }
    }
    return true;
}

// Step 10: the outside program's totals into the network parameters.
void TakeOutsideTotals()
{
    CKyxObjArr* mngr = gNetzMngr->Obj(GENMNGR);
    CKyxDbObj* params = mngr && mngr->HasDB() ? mngr->mDB : nullptr;
    if (!params || !params->HasFile() || params->RecCount() <= 0 || params->ReadRec(0) < 0) {
        TraceMsg(0, "CalcEnd: the network parameters cannot be read; the totals are not taken\n");
        return;
    }
    if (CalcTempFileExists(kMgzauFile)) {
        CDbObj totals;
        const std::string path = CalcTempFile(kStzauFile).string();
        if (CalcTempFileExists(kStzauFile) && totals.Open(path.c_str(), 1) == 0) {
            if (totals.RecCount() > 0 && totals.ReadRec(0) >= 0 && TotalsFit(totals, *params)) {
                char text[256];
                for (size_t k = 0; k < std::size(kTotalsFrom); ++k)
                    params->PutText(kTotalsTo[k], totals.GetText(kTotalsFrom[k], text));
            }
            totals.Close();
        }
    }
    if (params->FldCount() >= kTotalsMarkFld)
        params->PutDouble(kTotalsMarkFld, 1.0);
    if (params->RewriteRec() != 0) {
        TraceMsg(0, "CalcEnd: the network parameters could not be written\n");
        ReportReadWriteError(params->Path());
    }
}

// Steps 12 to 14: windows, parameters and views.
void RefreshAfterRun()
{
    SetAllWinsEventMask(-1, 0);
    if (!gCalcRunState.Qela) {
        if (gNetzMngr->WriteGenData() != 0)
            TraceMsg(0, "CalcEnd: the network parameters' status fields could not be written\n");
        RefreshResultPoints();
        RefreshLayerWin();
        SetOpMode(d_None);
    } else {
        RefreshQelaTime();
    }
    if (gCalcRunState.TimeStep && !gCalcRunState.RedrawSteps)
        return;
    InvalidateGrafWin();
    gSubWinMgr.UpdateSubs(0);
    FreeAllChartObjs();
    RefreshEdiWins();
    ReapplyEdiFilters(0, 0);
    if (gSubWinMgr.GetSub(kChartWinType))
        TraceMsg(1, "CalcEnd: the chart window is not redrawn in this build\n");
}

} // namespace

void WatchCalcProgram(int Pid)
{
    sWatchedPid = Pid;
    sWaitStart = kit::ClockNow();
    sGivenUpReason = nullptr;
}

const char* CalcWaitGivenUpReason()
{
    return sGivenUpReason;
}

void StopCalcTimer()
{
    if (gCalcTimerId != -1)
        xvt_timer_destroy(gCalcTimerId);
    gCalcTimerId = -1;
    sWatchedPid = 0;
    sWaitStart = -1;
}

int CheckCalcErrors(int Silent)
{
    (void)CheckPumpOperatingRange();
    const int state = GetCalcErrFileState();
    if (state != 0 && !Silent) {
        // A failed run is shown as an error, so that the highest class
        // tells the failure; a warnings-only run as a warning.
        const std::string text = GetStr1(state == 1 ? kTextFailed : kTextWarnings);
        StatusLog2Msg(state == 1 ? STATUS_ERROR : STATUS_WARNING, 4, "%s", text.c_str());
        if (gNetzMngr && IsSEMedium(gNetzMngr->Medium()))
            AddBerLogEntry(2, 3, 0, 0, 0, 0, "", 0, "%s", text.c_str());
    }
    // Error-class messages add failures; they never take away the one
    // that the error files tell.
    const int failed = StatusMaxClass() == STATUS_ERROR || state == 1 ? 1 : 0;
    if (gNetzMngr)
        gNetzMngr->GenData()->LASTERRNO = failed;
    return failed;
}

int CalcFailed()
{
    if (LastDriverRunFailed())
        return 1;
    if (gNetzMngr && gNetzMngr->GenData()->REDMSGFAIL)
        return CheckCalcErrors(1);
    return GetCalcErrFileState() == 1 ? 1 : 0;
}

void CalcEnd(long TimerId)
{
    TraceMsg(1, "Checkin CalcEnd\n");
    CUndoLock undoLock;
    if (!Synchronous() && !gCalcRunState.StatusDlg)
        return;
    if (TimerId != gCalcTimerId)
        return;
    if (gCalcRunState.StatusDlg)
        CalcStatusDlgHandler(gCalcRunState.StatusDlg, CALCSTATUS_ENDED);
    bool done = false;
    if (!gCalcRunState.Abort) {
        if (!Synchronous() && CalcTempFileExists(kCalcMemFile) && !OutsideRunGivenUp())
            return;
        StopCalcTimer();
        TraceMsg(1, GetStr1(kTextDone), CurrentTimeOfDay().c_str());
        done = true;
        SetNetChangedState(0);
        UpdateScenarioTimes();
    } else {
        StopCalcTimer();
        SetMediumOverride(nullptr);
        TraceMsg(1, GetStr1(kTextAborted), CurrentTimeOfDay().c_str());
        if (gBatchMode && CmdOptionGiven("Close")) {
            if (gNetzMngr)
                (void)gNetzMngr->ReacquireAllFiles();
            ExitApplication();
            return;
        }
    }
    if (!gNetzMngr)
        return;
    if (!Synchronous())
        (void)gNetzMngr->ReacquireAllFiles();
    Progress(kTextReading);
    CheckCalcErrors(0);
    const MediumDef* medium = GetCurMediumDef();
    const bool readFailed = medium && medium->ReadResults && medium->ReadResults() != 0;
    if (readFailed)
        StatusLog2Msg(STATUS_ERROR, 4, "%s", GetStr1(kTextFailed));
    if (medium && medium->ShowResults)
        medium->ShowResults();
    const int32_t flags = medium ? medium->Flags : 0;
    if (done && !Synchronous() && !(flags & MEDIUMFLAG_SKIPNODEPASS))
        TakeOutsideResults();
    if (done && Synchronous() && !(flags & MEDIUMFLAG_SKIPCLOSESTEP)) {
        if (StatusProgress(0, 0, 0, 0, "%s", GetStr1(kTextStyles)) == 0)
            gStyleMngr.UpdateFldStyles(0, 0, 0);
    }
    if (!Synchronous() && !(medium && medium->ReadResults))
        TakeOutsideTotals();
    if (!Synchronous())
        CloseCalcStatusDlg();
    RefreshAfterRun();
    // A control-file job that waits for this calculation goes on itself.
    const bool jobWaits = BatchJobWaitsForCalc();
    if ((gBatchMode || OutsideCalcOfBatchRun() || jobWaits) && !Synchronous()) {
        if (!gCmndLine) {
            AssertFailed("gCmndLine", __FILE__, __LINE__);
            return;
        }
        // The program's exit status tells a calling script of the failure.
        if (readFailed || CalcFailed())
            NoteBatchCalcFailed(CalcWaitGivenUpReason());
        if (!jobWaits)
            FinishBatchRun(*gCmndLine);
    }
    if (!Synchronous())
        ReadUpdateTxt();
    SetMediumOverride(nullptr);
    // With NoClose the control file may hold the next jobs of the run.
    if (!Synchronous() && !jobWaits && gCmndLine && !BatchRunEnded() && gCmndLine->IsGiven(CMDOPT_NOCLOSE) &&
        gCmndLine->ReadControlFile() && RunControlFileJobs(*gCmndLine) == 1 && !BatchRunEnded())
        FinishBatchRun(*gCmndLine);
}

int ReadUpdateTxt()
{
    const auto found = os::FindFileNoCase(CalcTempDir(), kUpdateTxtFile);
    if (!found)
        return 0;
    std::ifstream in(*found);
    if (!in) {
        ReportFileError(nullptr, found->c_str());
        return 0;
    }
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 254)
            line.resize(254);
        std::string id = line;
        id.erase(std::remove(id.begin(), id.end(), '\r'), id.end());
        const size_t first = id.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        id = id.substr(first, id.find_last_not_of(" \t") - first + 1);
        CGraficObjwDB* obj = FindObjByZOLVEXID(id.c_str());
        if (!obj)
            continue;
        if (obj->ReadOwnRec() >= 0 && obj->DB())
            obj->DB()->RecToCaches(nullptr);
        obj->RecordChanged(0);
    }
    in.close();
    std::error_code ec;
    std::filesystem::remove(*found, ec);
    return 1;
}

void RefreshResultPoints()
{
    CKyxObjArr* points = gNetzMngr ? gNetzMngr->Obj(RESFLDMNGR) : nullptr;
    if (!points || !points->mAlloced)
        return;
    long failed = 0;
    for (int32_t i = 1; i <= points->Count(); ++i)
        if (auto* point = dynamic_cast<CExportFldObj*>(points->GetObj(i)); point && point->StoreValue() != 0)
            ++failed;
    if (failed > 0)
        TraceMsg(0, "RefreshResultPoints: %ld result points kept their old value (no valid target or record)\n",
                 failed);
    RefreshEdiWinsForType(RESFLDMNGR, 1);
}
