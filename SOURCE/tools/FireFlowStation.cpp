// The fire-flow run: objects required, the tool-log record and the
// protocol, the gateway built and checked, the optional hydrant run ahead
// of the house check, the jobs (or the joint run of the selected hydrants)
// and the report; the run flags the gateways change are restored on every
// way out.
#include "SOURCE/tools/FireFlowStation.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/FireFlowHouseGateway.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tools/FireFlowGateway.h"

#include <memory>
#include <string>

namespace {

constexpr int kTxtToolTitle = 20261;
constexpr int kTxtOk = 227;
constexpr int kTxtSkip = 2254;
constexpr int kTxtAskHydRun = 1988;
constexpr int kTxtHydRunFailed = 1224;
constexpr int kTxtHydRunErrors = 1887;
constexpr int kTxtNetName = 2117;
constexpr int kSelectJoin = 2;
constexpr int kTxtCalcFailed = 2118;

// The batch-run flag and the fire-flow mode as they were before the run.
class CRunFlagsKeeper {
public:
    CRunFlagsKeeper() : mBatch(gApplState.BatchJobRunning), mFireFlowMode(gCalcRunState.FireFlowMode) {}
    ~CRunFlagsKeeper()
    {
        gApplState.BatchJobRunning = mBatch;
        gCalcRunState.FireFlowMode = mFireFlowMode;
    }
    CRunFlagsKeeper(const CRunFlagsKeeper&) = delete;
    CRunFlagsKeeper& operator=(const CRunFlagsKeeper&) = delete;

private:
    int mBatch;
    int mFireFlowMode;
};

bool HouseCheck()
{
    return gOptnTool.BrandCheckHouse != 0;
}

bool RequireObjects()
{
    return HouseCheck() ? RequireMngrObjects({HYDMNGR, HAUMNGR}) : RequireMngrObjects({HYDMNGR});
}

void WriteRunRecord()
{
    (void)WriteToolLog(kTxtToolTitle, "%s %s, %.3f bar, %s", GetElementListName(HouseCheck() ? HAUMNGR : HYDMNGR),
                       FireFlowModeKeyword(gOptnTool.BrandStationMode), double(gOptnTool.BrandStationPress),
                       FireFlowSelectionKeyword(gOptnTool.BrandStationUseSelection));
}

void LogHydRunErrors(int Count)
{
    CurLogPrintf(LOG_BOTH, GetStr1(kTxtHydRunErrors), Count);
    CurLogPrintf(LOG_BOTH, "\n");
}

// The house check over all houses: the user may first let every hydrant
// be calculated. The failed calculations of that run, or -1 when it failed
// (message 1224).
int HydrantRunAhead(CFireFlowHouseClusterJobGateway& Houses)
{
    const std::string ok = GetStr1(kTxtOk);
    const std::string skip = GetStr2(kTxtSkip);
    if (Ask4Dlog(ok.c_str(), skip.c_str(), nullptr, nullptr, "%s", GetStr3(kTxtAskHydRun)) != 0)
        return 0;
    if (Houses.RunHydFlowPreRun() != 0) {
        MessageDlogTxt(kTxtHydRunFailed);
        return -1;
    }
    const int errors = gFireFlowData.SimErrCount;
    if (errors)
        LogHydRunErrors(errors);
    // The house jobs count their own failures; these are added at the end.
    gFireFlowData.SimErrCount = 0;
    return errors;
}

bool JoinSelectedHydrants()
{
    CKyxObjArr* hyds = gNetzMngr ? gNetzMngr->Obj(HYDMNGR) : nullptr;
    return !HouseCheck() && gOptnTool.BrandStationUseSelection == kSelectJoin && hyds && hyds->SelectCount() > 0;
}

// The gateway's run from the check before it to its report: 0, or -1
// when it did not run.
int RunGateway(CFireFlowAllClusterJobGateway& Gateway, CFireFlowHouseClusterJobGateway* Houses)
{
    if (Gateway.PreCheck() == 0)
        return -1;
    int aheadErrors = 0;
    if (Houses && gOptnTool.BrandStationUseSelection == 0 && (aheadErrors = HydrantRunAhead(*Houses)) < 0)
        return -1;
    if (Gateway.BeforFirstJob() != 0) {
        CloseStatusWinIfTemp();
        return -1;
    }
    (void)StatusWinText(0, 0, GetStr1(kTxtNetName), gNetzMngr ? gNetzMngr->NetName() : "");
    int aborted = 0;
    if (JoinSelectedHydrants()) {
        const GenFileParams params = *gNetzMngr->GenData();
        (void)Gateway.BeforeJob();
        (void)Gateway.JoinSelected(params, &aborted, 0);
    } else {
        (void)Gateway.RunJobs();
    }
    if (aheadErrors) {
        LogHydRunErrors(aheadErrors);
        gFireFlowData.SimErrCount += aheadErrors;
    }
    CloseStatusWinIfTemp();
    Gateway.ClearMessageFlag();
    // The joint run's protocol is not shown: its failure is told here,
    // where the user's messages are shown again.
    if (aborted)
        MessageDlogTxt(kTxtCalcFailed);
    (void)Gateway.ShowResults();
    return 0;
}

} // namespace

const char* FireFlowModeKeyword(int Mode)
{
    static constexpr const char* kModes[] = {"GETPRESS", "GETFLOW", "GETFLOWNETPRESS_DE", "GETFLOWNETPRESS_US"};
    return Mode >= 0 && Mode < 4 ? kModes[Mode] : "?";
}

const char* FireFlowSelectionKeyword(int Selection)
{
    static constexpr const char* kSelections[] = {"SELECT_IGNORE", "SELECT_SINGLE", "SELECT_JOIN"};
    return Selection >= 0 && Selection < 3 ? kSelections[Selection] : "?";
}

int RunFireFlowStation()
{
    const CRunFlagsKeeper keeper;
    if (!RequireObjects())
        return -1;
    WriteRunRecord();
    CLogFile log(kFireFlowLogType, 0, 0);
    const bool join = JoinSelectedHydrants();
    int result = 0;
    if (HouseCheck()) {
        CFireFlowHouseClusterJobGateway houses(1);
        result = RunGateway(houses, &houses);
    } else {
        CFireFlowHydClusterJobGateway hyds(1);
        result = RunGateway(hyds, nullptr);
    }
    if (join || result != 0)
        log.Close();
    else
        log.CloseAndShow(0, 0);
    return result;
}
