// The pre-calculation checks as the Calculate command runs them: the
// calculation text log BER.TXT is made afresh, the checks run in a fixed
// order with it open, and only elements in series refuse the calculation.
#include "SOURCE/calcrun/PreCalcChecks.h"

#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/PreCalcCheckList.h"
#include "SOURCE/calcrun/PreCalcCommon.h"
#include "SOURCE/elemdlg/FlaggedLayers.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdarg>
#include <cstdio>

CLogFile* gCheckLog = nullptr;

namespace {

constexpr int kCalcLogType = 4;
constexpr int kTxtLayersNotActive = 1999;
constexpr size_t kMaxLayerNames = 256;

// BER.TXT as the check log for the lifetime of the object: a new file
// with its header, closed without the closing line. It is the current log
// meanwhile, so that the status messages of the checks land in the same
// file through the same handle; the previous current log comes back.
class CCheckLogScope {
public:
    CCheckLogScope() : mLog(kCalcLogType, 0, LOGF_NOTCURRENT | LOGF_NOFOOTER)
    {
        gCheckLog = mLog.MainFile() ? &mLog : nullptr;
        CCritSectLock lock(CRIT_SECT_PROTOCOL);
        mPrevious = gCurLog;
        if (gCheckLog)
            gCurLog = gCheckLog;
    }
    ~CCheckLogScope()
    {
        {
            CCritSectLock lock(CRIT_SECT_PROTOCOL);
            gCurLog = mPrevious;
        }
        gCheckLog = nullptr;
        mLog.Close();
    }
    CCheckLogScope(const CCheckLogScope&) = delete;
    CCheckLogScope& operator=(const CCheckLogScope&) = delete;

private:
    CLogFile mLog;
    CLogFile* mPrevious = nullptr;
};

void DeleteCalcLog()
{
    if (const LogTypeDef* def = gLogTypes[kCalcLogType].get())
        def->DeleteLogTypeFile();
}

} // namespace

namespace precalc {

void LogLine(const char* format, ...)
{
    if (!gCheckLog)
        return;
    va_list args;
    va_start(args, format);
    gCheckLog->VPrintf(kLogKind, format, args);
    va_end(args);
}

double Field(CKyxDrawObj& obj, const char* name)
{
    CFldRef ref(name);
    return obj.dGetFld(ref);
}

int Logical(CKyxDrawObj& obj, const char* name)
{
    CFldRef ref(name);
    return obj.GetLogical(ref);
}

int HasField(uint16_t t, const char* name)
{
    CKyxObjArr* mngr = Mngr(t);
    CKyxDbObj* db = mngr && mngr->HasDB() ? mngr->DB() : nullptr;
    return db && db->HasFile() && db->FldNo(name) > 0 ? 1 : 0;
}

} // namespace precalc

using namespace precalc;

int CanWriteCalcLog()
{
    const LogTypeDef* def = gLogTypes[kCalcLogType].get();
    return def && def->CanBeOpened() ? 1 : 0;
}

void CheckFlaggedLayers()
{
    char names[kMaxLayerNames];
    if (InactiveVisibleLayerNames(names, sizeof names) > 0)
        StatusLog2Msg(kWarning, kStatusKind, GetStr1(kTxtLayersNotActive), names);
}

int RunCheckList()
{
    CheckFlaggedLayers();
    if (CheckSeriesElements() != 0)
        return -1;
    CheckThermalSupply();
    CheckMissingHeights();
    if (gNetzMngr->Medium() != 'S') {
        CheckPressureDefinedNodes();
        for (const uint16_t t : {REGMNGR, RUCKMNGR, WAEMNGR})
            CheckEqualNodeHeights(t);
        CheckTankLevels();
        CheckAtmPressure();
    }
    CheckConnectionRules();
    CheckLengthRatio();
    LogFlaggedObjectCounts(gCheckLog);
    return 0;
}

int RunPreCalcChecks()
{
    DeleteCalcLog();
    if (gMenuShift || gCalcRunState.SeriesRun || !gNetzMngr || !gNetzMngr->mIsOpen)
        return 0;
    CCheckLogScope log;
    return RunCheckList();
}
