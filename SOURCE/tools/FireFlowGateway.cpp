// The fire-flow job gateways: preparing the network before the first job
// and restoring it after the last, the job per hydrant and the joint run
// of the selected hydrants.
#include "SOURCE/tools/FireFlowGateway.h"

#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/SubWinMgr.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kTextCalcFailed = 2118;
constexpr int kTextFireFlowRun = 2922;
constexpr int kTextCalcErrors = 1888;
constexpr int kTextFailedCount = 1889;
constexpr int kTextDropped = 1890;
constexpr int kTextNoDiameter = 2949;
constexpr int kTextCannotDeliver = 3042;
constexpr int kTextInvalidCount = 3467;
constexpr int kTextInflow = 3830;
constexpr int kTextPassOf = 1952;
// The result sub-windows.
constexpr int kSubWinResults = 3;

CFldRef sFwMenge("FWMENGE", 0);
CFldRef sFwCalcP("FWCALCP", 0);
CFldRef sFwCalcF("FWCALCF", 0);
CFldRef sFwBadP("FWBADP", 0);
CFldRef sFwBadNode("FWBADNODE", 0);
CFldRef sDm("DM", 0);
CFldRef sNoLoeschP("NOLOESCHP", 0);

CKyxObjArr* Mngr(uint16_t Typ)
{
    return gNetzMngr ? gNetzMngr->Obj(Typ) : nullptr;
}

CHydObj* Hydrant(int32_t No)
{
    return FireFlowHydrant(No);
}

// The hydrants take their fields from their records again.
void ReReadHydrants()
{
    CKyxObjArr* hyds = Mngr(HYDMNGR);
    for (int32_t n = 1; hyds && n <= hyds->Count(); ++n)
        if (CHydObj* hyd = Hydrant(n); hyd && hyd->GoToRec() == 0)
            (void)hyd->ReadRec();
}

} // namespace

std::string PassPattern()
{
    char pattern[256];
    std::snprintf(pattern, sizeof pattern, "%s: %%s", GetStr2(kTextPassOf));
    return pattern;
}

namespace {

bool Live(CCoreGraficObj* Obj)
{
    return Obj && !Obj->IsDeleted() && !Obj->IsInactive();
}

// The unit text of column Fld of the hydrant's table; empty without it.
const char* UnitOf(CHydObj& Hyd, CFldRef& Fld)
{
    CDbObj* db = Hyd.DB();
    const int16_t no = db ? db->CheckFldRef(Fld) : int16_t(0);
    return no > 0 ? GetFldUnitText(db, HYDMNGR, no) : "";
}

// The result of a job in the log: "OK" or "ERROR" and the result field
// with its unit.
void LogJob(CHydObj& Hyd)
{
    CFldRef& result = gOptnTool.BrandStationMode == 0 ? sFwCalcP : sFwCalcF;
    CurLogPrintf(LOG_MAIN, "%s %6d: %s ", Hyd.TypeName(), int(Hyd.ArrNo()), gFireFlowResult.Error ? "ERROR" : "OK");
    CurLogPrintf(LOG_MAIN, "%.3f %s\n", Hyd.dGetFld(result), UnitOf(Hyd, result));
    if (gFireFlowResult.Inflow)
        CurLogPrintf(LOG_ERROR, "%s\n", GetStr1(kTextInflow));
}

// Deselects the selected hydrants that delivered a negative flow: the
// number deselected.
int DropNegative()
{
    int dropped = 0;
    CKyxObjArr* hyds = Mngr(HYDMNGR);
    for (int32_t n = 1; hyds && n <= hyds->Count(); ++n) {
        CHydObj* hyd = Hydrant(n);
        if (!hyd || !hyd->Selected())
            continue;
        const double f = hyd->dGetFld(sFwCalcF);
        if (f >= 0)
            continue;
        if (gOptnTool.BrandHouseLogSteps) {
            char id[64];
            CurLogPrintf(LOG_MAIN, GetStr2(kTextDropped), GetHydIdText(*hyd, id, sizeof id), -f);
        }
        hyd->Deselect();
        ++dropped;
    }
    return dropped;
}

// One round of the joint run: 0, or 1 when a pass failed.
int JoinRound(const GenFileParams& Params, CFireFlowAllClusterJobGateway* Gateway)
{
    CKyxObjArr* hyds = Mngr(HYDMNGR);
    gCalcRunState.HydReserve = hyds ? int(hyds->SelectCount()) : 0;
    gFireFlowData.AllHyds = 1;
    const int steps = GetHydStepCount();
    for (gFireFlowData.StepNo = 0; gFireFlowData.StepNo < steps; ++gFireFlowData.StepNo) {
        *gNetzMngr->GenData() = Params;
        if ((Gateway ? Gateway->CalcPass() : CalcJobStep()) != 0) {
            MessageDlogTxt(kTextCalcFailed);
            return 1;
        }
        gCalcRunState.SeriesRun = 1;
        if (!IsHydStepMode())
            break;
    }
    return 0;
}

} // namespace

int CalcJobStep()
{
    CLogFile* log = nullptr;
    {
        CCritSectLock lock(CRIT_SECT_PROTOCOL);
        log = gCurLog;
    }
    const int result = CalcSteadyState();
    CCritSectLock lock(CRIT_SECT_PROTOCOL);
    if (!gCurLog)
        gCurLog = log;
    return result;
}

CFireFlowAllClusterJobGateway::CFireFlowAllClusterJobGateway(int MngrIndex)
    : COneTableObjectsClusterClient(MngrIndex), mMinOffsetOnStr(gSize.MinOffsetOnStr), mIterFlags(kFireFlowIterAll)
{
    gFireFlowData.Reset();
    if (gNetzMngr && gNetzMngr->GenData())
        mGenData = *gNetzMngr->GenData();
    CKyxObjArr* jobs = Mngr(uint16_t(MngrIndex));
    if (gOptnTool.BrandStationUseSelection == 1 && jobs && jobs->SelectCount() > 0)
        mIterFlags |= kFireFlowIterSelected;
}

CFireFlowAllClusterJobGateway::~CFireFlowAllClusterJobGateway()
{
    (void)CFireFlowAllClusterJobGateway::AfterLastJob();
}

int CFireFlowAllClusterJobGateway::Iterates(CGraficObjwDB* Obj) const
{
    if (!Obj || Obj->IsDeleted() || Obj->IsInactive())
        return 0;
    return (mIterFlags & kFireFlowIterSelected) && !Obj->Selected() ? 0 : 1;
}

int CFireFlowAllClusterJobGateway::BeforFirstJob()
{
    if (FirstJobCalled())
        return COneTableObjectsClusterClient::BeforFirstJob();
    const bool houses = Typ() == HAUMNGR || gOptnTool.BrandCheckHouse;
    if (!(houses ? RequireMngrObjects({HYDMNGR, HAUMNGR}) : RequireMngrObjects({HYDMNGR})))
        return -1;
    mMinOffsetOnStr = gSize.MinOffsetOnStr;
    gSize.MinOffsetOnStr = 0;
    ReReadHydrants();
    gCalcRunState.FireFlowMode = 1;
    gCalcRunState.HydReserve = 1;
    gFireFlowData.AllHyds = 0;
    return COneTableObjectsClusterClient::BeforFirstJob();
}

int CFireFlowAllClusterJobGateway::AfterLastJob()
{
    gSize.MinOffsetOnStr = mMinOffsetOnStr;
    if (FirstJobCalled())
        ReReadHydrants();
    gFireFlowData.HydKnoMap.clear();
    gCalcRunState.FireFlowMode = 0;
    int result = 0;
    if (gNetzMngr && gNetzMngr->GenData()) {
        *gNetzMngr->GenData() = mGenData;
        if (FirstJobCalled())
            (void)SetNetChangedState(1);
    } else {
        result = -1;
    }
    (void)COneTableObjectsClusterClient::AfterLastJob();
    return result;
}

int CFireFlowAllClusterJobGateway::PreCheck()
{
    CKyxObjArr* hyds = Mngr(HYDMNGR);
    int noDiameter = 0;
    for (int32_t n = 1; hyds && n <= hyds->Count(); ++n)
        if (CHydObj* hyd = Hydrant(n); Live(hyd) && hyd->dGetFld(sDm) == 0)
            ++noDiameter;
    if (noDiameter)
        MessageDlog(GetStr2(kTextNoDiameter), noDiameter);
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    for (int32_t n = 1; nodes && n <= nodes->Count(); ++n) {
        auto* node = dynamic_cast<CGraficObjwDB*>(nodes->GetObj(n));
        if (!node)
            continue;
        if (node->GetLogical(sNoLoeschP))
            node->mState |= kFireFlowMark;
        else
            node->mState &= ~kFireFlowMark;
    }
    return IsHydStepMode() ? CheckNetPressBeforeSteps() : -1;
}

int CFireFlowAllClusterJobGateway::ShowResults()
{
    (void)gStyleMngr.UpdateFldStyles(0, 0, 0);
    gSubWinMgr.UpdateSubs(kSubWinResults);
    InvalidateGrafWin();
    UpdateAllEdiWins(1);
    (void)SetNetChangedState(1);
    if (gFireFlowData.SimErrCount)
        MessageDlog(GetStr2(kTextFailedCount), int(gFireFlowData.SimErrCount));
    if (gFireFlowData.InvalidCount)
        MessageDlog(GetStr2(kTextInvalidCount), int(gFireFlowData.InvalidCount));
    return 0;
}

CHydObj* FireFlowHydrant(int32_t No)
{
    CKyxObjArr* hyds = Mngr(HYDMNGR);
    return hyds && No >= 1 && No <= hyds->Count() ? dynamic_cast<CHydObj*>(hyds->GetObj(No)) : nullptr;
}

void DeselectAllHyds()
{
    CKyxObjArr* hyds = Mngr(HYDMNGR);
    for (int32_t n = 1; hyds && n <= hyds->Count(); ++n)
        if (CHydObj* hyd = FireFlowHydrant(n); hyd && hyd->Selected())
            hyd->Deselect();
}

int CFireFlowAllClusterJobGateway::JoinSelected(const GenFileParams& Params, int* Aborted, int DropNegativeFlows)
{
    return FireFlowJoinSelected(Params, Aborted, DropNegativeFlows, this);
}

int CFireFlowAllClusterJobGateway::CalcPass()
{
    return CalcJobStep();
}

CFireFlowHydClusterJobGateway::CFireFlowHydClusterJobGateway(int DeferFirstJob)
    : CFireFlowAllClusterJobGateway(HYDMNGR)
{
    if (!DeferFirstJob)
        (void)CFireFlowHydClusterJobGateway::BeforFirstJob();
}

int CFireFlowHydClusterJobGateway::BeforFirstJob()
{
    if (!FirstJobCalled() && (gOptnTool.BrandCheckHouse || gOptnTool.BrandStationUseSelection != 1))
        (void)ClearAllHydResults();
    return CFireFlowAllClusterJobGateway::BeforFirstJob();
}

int CFireFlowHydClusterJobGateway::SkipObj(CGraficObjwDB* Obj)
{
    if (gOptnTool.BrandStationMode != 0 || !Obj || Obj->dGetFld(sFwMenge) != 0)
        return 0;
    (void)Obj->SetFloat(sFwCalcP, 0);
    return 1;
}

int CFireFlowHydClusterJobGateway::RunJobs()
{
    CKyxObjArr* hyds = Mngr(HYDMNGR);
    long total = 0;
    for (int32_t n = 1; hyds && n <= hyds->Count(); ++n)
        total += Iterates(Hydrant(n));
    CStatusWindow status;
    (void)status.Open(1, int(total), 0, "%s", GetStr1(kTextFireFlowRun));
    long step = 0;
    int result = 0;
    for (int32_t n = 1; hyds && n <= hyds->Count() && result == 0; ++n) {
        CHydObj* hyd = Hydrant(n);
        if (!Iterates(hyd))
            continue;
        char text[512];
        if (gOptnTool.BrandCheckHouse)
            std::snprintf(text, sizeof text, PassPattern().c_str(), 1, 3, hyd->TypeName());
        else
            std::snprintf(text, sizeof text, "%s", hyd->TypeName());
        if (gFireFlowData.SimErrCount) {
            char errors[128];
            std::snprintf(errors, sizeof errors, GetStr2(kTextCalcErrors), int(gFireFlowData.SimErrCount));
            std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), "%s", errors);
        }
        if (status.ShowProgress(0, 1, ++step, total, text)) {
            result = -1;
            break;
        }
        if (!SkipObj(hyd)) {
            (void)BeforeJob();
            result = RunFireFlowJob(*this, *hyd);
        }
    }
    (void)status.Close();
    return result;
}

int CFireFlowHydClusterJobGateway::ShowResults()
{
    if (gOptnTool.BrandStationMode == 1) {
        CKyxObjArr* hyds = Mngr(HYDMNGR);
        int count = 0;
        CHydObj* first = nullptr;
        for (int32_t n = 1; hyds && n <= hyds->Count(); ++n)
            if (CHydObj* hyd = Hydrant(n); Iterates(hyd) && hyd->dGetFld(sFwCalcF) < 0) {
                first = first ? first : hyd;
                ++count;
            }
        if (first) {
            char name[256] = {};
            MessageDlog(GetStr2(kTextCannotDeliver), count, int(first->ArrNo()), first->GetName(name));
        }
    }
    return CFireFlowAllClusterJobGateway::ShowResults();
}

int RunFireFlowJob(CFireFlowAllClusterJobGateway& Gateway, CHydObj& Hyd)
{
    gFireFlowData.CurHyd = Hyd.ArrNo();
    // The job's flags tell of this hydrant only: a job whose results are
    // not written must not report those of the hydrant before it.
    gFireFlowResult = CFireFlowResult{};
    const int steps = GetHydStepCount();
    for (gFireFlowData.StepNo = 0; gFireFlowData.StepNo < steps; ++gFireFlowData.StepNo) {
        (void)Hyd.SetStr(sFwBadP, "");
        (void)Hyd.SetStr(sFwBadNode, "");
        *gNetzMngr->GenData() = Gateway.SavedParams();
        const int last = gFireFlowData.StepNo == steps - 1;
        // A solver run that did not converge is judged by the callbacks
        // (SIM.ERROR, counted as a failed calculation) and the run goes
        // on; a calculation that could not be made ends it.
        if (Gateway.CalcPass() != 0 && last) {
            MessageDlogTxt(kTextCalcFailed);
            return 1;
        }
        gCalcRunState.SeriesRun = 1;
        if (!IsHydStepMode())
            break;
    }
    LogJob(Hyd);
    return 0;
}

int FireFlowJoinSelected(const GenFileParams& Params, int* Aborted, int DropNegativeFlows,
                         CFireFlowAllClusterJobGateway* Gateway)
{
    for (;;) {
        if (JoinRound(Params, Gateway) != 0) {
            if (Aborted)
                *Aborted = 1;
            return 1;
        }
        if (!DropNegativeFlows || DropNegative() == 0)
            break;
    }
    gFireFlowData.SimErrCount += CalcFailed() ? 1 : 0;
    return gFireFlowData.SimErrCount;
}
