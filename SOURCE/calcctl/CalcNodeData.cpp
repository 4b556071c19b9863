// The per-element processing of node managers: the node flag words and
// fixed pressures before the run, heads, states, heat quantities, totals
// and the limit check after it.
#include "SOURCE/calcctl/CalcElements.h"
#include "SOURCE/calcctl/CalcElementsPriv.h"

#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcctl/CalcReport.h"
#include "SOURCE/calcctl/OldExpression.h"
#include "SOURCE/calcrun/CalcHooks.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/StatusProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

int gMaxHead = 0;
float gMaxFixedPMess = 0;
float gMaxFixedGeoH = 0;
double gIsolatedInflow = 0;
double gIsolatedWithdrawal = 0;

namespace {

using calcelem::HasFld;
using calcelem::IsExcluded;
using calcelem::ObjAt;
using calcelem::TypeName;

constexpr int kTextPrepare = 2347;
constexpr int kTextNodeResults = 2308;
constexpr int kTextFeedWithoutObject = 1968;
constexpr int kTextIsolatedWithdrawal = 3375;
constexpr int kWarning = 0x40000;
constexpr int kBalancingLog = 1;
constexpr int kBalancingErrLog = 2;
constexpr double kGravity = 9.80665;

CFldRef sSupply("SUPPLY", 0);
CFldRef sDStatus("DSTATUS", 0);
CFldRef sFStatus("FSTATUS", 0);
CFldRef sHp("HP", 0);
CFldRef sZufluss("ZUFLUSS", 0);
CFldRef sAbfluss("ABFLUSS", 0);
CFldRef sKZufluss("KZUFLUSS", 0);

// The flag word of node k of the node manager before the run.
int16_t NodeFlags(CCalcData& Cd, CKnoObj* Kno, CGraficObjwDB& Obj, int32_t I)
{
    int16_t kni = IsExcluded(Obj) ? KNI_OFF : 0;
    if (!Kno)
        return kni;
    if (Kno->HasState(KNOSTATE_PRESSFIXED))
        kni |= KNI_FIXEDPRESS;
    if (Kno->HasState(KNOSTATE_FLOWUNKNOWN))
        kni |= KNI_FIXEDFLOW;
    if (Obj.GetLogical(sSupply))
        kni |= KNI_SUPPLY;
    if (Kno->HasState(KNOSTATE_DISCONNECT))
        kni |= KNI_FURTHER;
    if (!(Obj.mState & CALCMARK_CONNECTED))
        kni |= KNI_UNCONNECTED;
    if ((kni & KNI_FIXEDPRESS) && Cd.pmess) {
        Cd.p[I] = Cd.pmess[I];
        gMaxFixedPMess = std::max(gMaxFixedPMess, Cd.pmess[I]);
        gMaxFixedGeoH = std::max(gMaxFixedGeoH, Cd.gh[I]);
    }
    return kni;
}

int PrepareNodes(CCalcData& Cd, int32_t Base, uint16_t Mngr, CKyxObjArr& Objs)
{
    const bool nodes = Mngr == KNOMNGR;
    if (nodes) {
        gMaxFixedPMess = 0;
        gMaxFixedGeoH = 0;
    }
    for (int32_t k = 0; k < Objs.Count(); ++k) {
        CGraficObjwDB* obj = ObjAt(Objs, k);
        if (!obj)
            continue;
        const int32_t i = Base + k;
        Cd.kni[i] = IsExcluded(*obj) ? KNI_OFF : 0;
        obj->mState &= ~(CALCMARK_PRESSVIOLATION | CALCMARK_LIMITVIOLATION);
        if (!nodes)
            continue;
        if (k % calcelem::kProgressEvery == 0 && k > 0
            && StatusProgress(0, 0, 0, 0, GetStr1(kTextPrepare), TypeName(Mngr)) != 0)
            break;
        Cd.kni[i] = NodeFlags(Cd, dynamic_cast<CKnoObj*>(obj), *obj, i);
    }
    return 0;
}

// The solver switched the node's kind: DSTATUS and FSTATUS follow it.
void FollowSwitchedKind(CKnoObj& Kno, int16_t Kni)
{
    const bool fixed = Kni & KNI_FIXEDPRESS;
    const bool flow = Kni & KNI_FIXEDFLOW;
    if (fixed == bool(Kno.HasState(KNOSTATE_PRESSFIXED)) && flow == bool(Kno.HasState(KNOSTATE_FLOWUNKNOWN)))
        return;
    Kno.SetStr(sDStatus, fixed ? "!" : "");
    Kno.SetStr(sFStatus, flow ? "?" : "");
    (void)Kno.ReadOwnRec();
}

// The head of a node: water with the node's density, thermal media the
// same except steam feeds, everything else with 1000 kg/m3.
double NodeHead(CCalcData& Cd, int32_t I, char Medium, bool Supply)
{
    const double p = Cd.p[I];
    // The density the iteration used at the node. A node it left without
    // one (not supplied) takes the run's density in a water network and
    // the standard density otherwise, rather than an infinite head.
    double rho = Cd.rho ? Cd.rho[I] : 0.0;
    if (rho <= 0 && IsWaterMedium(Medium))
        rho = gBerCom.rhon[0];
    const bool ownDensity = IsWaterMedium(Medium) || (IsThermalMedium(Medium) && !(IsSteamMedium(Medium) && Supply));
    if (ownDensity && rho > 0)
        return p * 100000.0 / (rho * kGravity) + Cd.gh[I];
    return p * 100000.0 / 9806.65 + Cd.gh[I];
}

// The heat quantity of a node of a thermal network.
double HeatQuantity(CCalcData& Cd, int32_t I)
{
    const double qe = Cd.qe[I];
    if (qe == 0)
        return 0;
    double q = qe * 4.1868 * Cd.t[I];
    if (Cd.kni[I] & KNI_TWOPHASE) {
        const double x = (Cd.feuchte ? Cd.feuchte[I] : 0.0) / 100.0;
        const float pAbs = float(Cd.p[I] + AtmPressAtHeight(Cd.gh[I]));
        const double h = berhdampf(float(Cd.t[I] + 273.15), pAbs);
        q = x * q + (1.0 - x) * h * qe;
    }
    return q * gBerCom.flowfactor / 3.6;
}

// The balancing log of isolated withdrawals, opened on the first one.
class IsolatedLog {
public:
    void Write(uint16_t Mngr, int32_t No, double Qe)
    {
        if (!mLog) {
            mLog = std::make_unique<CLogFile>(kBalancingLog, kBalancingErrLog,
                                              LOGF_NOTCURRENT | LOGF_APPEND | LOGF_EMPTYHEADER | LOGF_NOFOOTER);
            mLog->Printf(LOG_MAIN, "\n");
        }
        char text[512];
        std::snprintf(text, sizeof text, GetStr1(kTextIsolatedWithdrawal), TypeName(Mngr), long(No), Qe,
                      UnitPlaceholderText("StrLsm3"));
        mLog->Printf(LOG_BOTH, "%s\n", text);
    }

private:
    std::unique_ptr<CLogFile> mLog;
};

// The totals of one node after the run.
void AddNodeTotals(CCalcData& Cd, int32_t I, uint16_t Mngr, CGraficObjwDB& Obj, int32_t No, IsolatedLog& Log)
{
    if (IsExcluded(Obj) || (Mngr == KNOMNGR && (Obj.mState & CALCMARK_REGEND)))
        return;
    GenFileParams& gen = *gNetzMngr->GenData();
    const double qe = Cd.qe[I];
    if (!IsThermalMedium(gNetzMngr->Medium()) && Mngr != METERMNGR) {
        const int16_t kni = Cd.kni[I];
        const bool supplied = !(kni & KNI_UNSUPPLIED)
                              && (Cd.p[I] != 0 || (Obj.mState & CALCMARK_RESERVOIR2P)
                                  || (kni & (KNI_FIXEDPRESS | KNI_FIXEDFLOW)) == (KNI_FIXEDPRESS | KNI_FIXEDFLOW));
        if (supplied) {
            if (qe > 0)
                gen.SUMZUFLUSS += qe;
            else
                gen.GESMENGE -= qe;
        } else if (qe > 0) {
            gIsolatedInflow += qe;
        } else if (qe < 0) {
            gIsolatedWithdrawal -= qe;
            Log.Write(Mngr, No, qe);
        }
    }
    AddSubNetFlow(qe, Cd.iknum[I], &Obj, (Cd.kni[I] & KNI_CALCBAD) ? 1 : 0);
}

void NetzNrAndCalcBad(CCalcData& Cd, int32_t I, CGraficObjwDB& Obj, CFldMap& Map)
{
    SetSubnetNumber(Obj, Map, Cd.kni[I] & KNI_OFF, Cd.iknum[I]);
    if (HasFld(Obj.DB(), Map[CFldMap::kCalcBad]))
        Obj.SetDouble(Map[CFldMap::kCalcBad], (Cd.kni[I] & KNI_CALCBAD) ? 1.0 : 0.0);
}

// Nodes the solver could not calculate: a part of the network without a
// fixed pressure (marked by the solver), or a node without any pipe that
// draws or feeds water, which gets the same mark here. Nodes whose pressure
// lies below vacuum are doubtful. All go into the run's report.
void ClassifyNode(CCalcData& Cd, int32_t I, CGraficObjwDB& Obj)
{
    int16_t& kni = Cd.kni[I];
    if (kni & KNI_OFF)
        return;
    char name[256] = {};
    if ((kni & KNI_UNCONNECTED) && Cd.qe[I] != 0) {
        kni |= KNI_CALCBAD;
        CalcReportToFill().NoPipe.Add(Obj.GetName(name));
    } else if (kni & KNI_CALCBAD) {
        CalcReportToFill().NoFixedPressure.Add(Obj.GetName(name));
    } else if (Cd.p[I] + AtmPressAtHeight(Cd.gh[I]) < 0) {
        CalcReportToFill().BelowVacuum.Add(Obj.GetName(name));
    }
}

// The node manager's own results of node k.
void NodeResults(CCalcData& Cd, int32_t I, CGraficObjwDB& Obj, CFldMap& Map, CMsgCollector& Feeds)
{
    const char medium = gNetzMngr->Medium();
    auto* kno = dynamic_cast<CKnoObj*>(&Obj);
    ClassifyNode(Cd, I, Obj);
    NetzNrAndCalcBad(Cd, I, Obj, Map);
    if (kno) {
        FollowSwitchedKind(*kno, Cd.kni[I]);
        if ((Cd.kni[I] & KNI_FIXEDFLOW) && Cd.qe[I] < 0 && kno->CountConnectedObjs(0, 0, 1, 1, 1, 1, 1, 1, 0, 1) == 0)
            Feeds.Add(TypeName(KNOMNGR), Obj.ArrNo());
        if (Cd.qe[I] > 0)
            kno->SetStateBits(KNOSTATE_INFLOW);
        else
            kno->ClearStateBits(KNOSTATE_INFLOW);
    }
    const bool supply = Obj.GetLogical(sSupply) != 0;
    if (HasFld(Obj.DB(), sHp)) {
        const double hp = NodeHead(Cd, I, medium, supply);
        Obj.SetDouble(sHp, hp);
        if (Obj.GoToRec() == 0)
            SetPressureDeviation(Obj.DB());
        gMaxHead = std::max(gMaxHead, int(hp));
    }
    if (!IsThermalMedium(medium))
        return;
    if (HasFld(Obj.DB(), Map[CFldMap::kWaermeMeng]))
        Obj.SetDouble(Map[CFldMap::kWaermeMeng], HeatQuantity(Cd, I));
    if ((Cd.kni[I] & KNI_SUPPLY) && !(Cd.kni[I] & KNI_CALCBAD) && !supply)
        Obj.SetLogical(sSupply, 1);
}

// Reservoirs take the inflow of their node as their flow field, the
// outflow ABFLUSS: what the node feeds into the network leaves the tank,
// a negative value fills it. Two-point reservoirs take the inflows of both
// their nodes.
void ReservoirInflows()
{
    if (CKyxObjArr* tanks = gNetzMngr->Obj(BEHMNGR); tanks && calcelem::TableOf(BEHMNGR)) {
        for (int32_t k = 0; k < tanks->Count(); ++k) {
            auto* tank = dynamic_cast<CKnoDependentObj*>(tanks->GetObj(k + 1));
            auto* node = tank && tank->mKnoLink.IsLinked() ? dynamic_cast<CGraficObjwDB*>(tank->mKnoLink.KnoObj())
                                                           : nullptr;
            if (node)
                tank->SetDouble(sAbfluss, node->dGetFld(sZufluss));
        }
    }
    if (CKyxObjArr* tanks = gNetzMngr->Obj(RESERVOIR2PMNGR); tanks && calcelem::TableOf(RESERVOIR2PMNGR)) {
        for (int32_t k = 0; k < tanks->Count(); ++k) {
            auto* tank = dynamic_cast<CStrObj*>(tanks->GetObj(k + 1));
            if (!tank)
                continue;
            auto* start = dynamic_cast<CGraficObjwDB*>(tank->StartKno());
            auto* end = dynamic_cast<CGraficObjwDB*>(tank->EndKno());
            if (end)
                tank->SetDouble(sAbfluss, end->dGetFld(sZufluss));
            if (start)
                tank->SetDouble(sKZufluss, -start->dGetFld(sZufluss));
        }
    }
}

int NodeResultsOfManager(CCalcData& Cd, int32_t Base, uint16_t Mngr, CKyxObjArr& Objs)
{
    CFldMap* map = Objs.FldMap();
    if (!map)
        return -1;
    const bool nodes = Mngr == KNOMNGR;
    const int32_t count = Objs.Count();
    if (nodes) {
        gMaxHead = 0;
        StatusSetMax(count);
    }
    CMsgCollector feeds(kTextFeedWithoutObject, kWarning, 0, Mngr);
    IsolatedLog isolated;
    CKyxDbObj* table = calcelem::TableOf(Mngr);
    const bool numbered = table && (HasFld(table, (*map)[CFldMap::kCalcBad]) || HasFld(table, (*map)[CFldMap::kNetzNr]));
    for (int32_t k = 0; k < count; ++k) {
        if (nodes && k % calcelem::kProgressEvery == 0 && k > 0
            && StatusProgress(0, 1, k, count, "%s", GetStr1(kTextNodeResults)) != 0)
            break;
        CGraficObjwDB* obj = ObjAt(Objs, k);
        if (!obj || obj->GoToRec() != 0)
            continue;
        const int32_t i = Base + k;
        if (nodes)
            NodeResults(Cd, i, *obj, *map, feeds);
        else if (numbered)
            NetzNrAndCalcBad(Cd, i, *obj, *map);
        AddNodeTotals(Cd, i, Mngr, *obj, k + 1, isolated);
    }
    CheckFieldLimits(Cd, table, Mngr);
    if (nodes)
        ReservoirInflows();
    return 0;
}

} // namespace

int TransferNodeData(CCalcData& Cd, int32_t Base, uint16_t Mngr, int Mode)
{
    CKyxObjArr* objs = gNetzMngr ? gNetzMngr->Obj(Mngr) : nullptr;
    if (!objs || objs->Count() <= 0 || !objs->DataInMem() || !Cd.kni)
        return 0;
    if (Mode == 1 && Mngr == KNOMNGR) {
        gIsolatedInflow = 0;
        gIsolatedWithdrawal = 0;
    }
    const calcelem::TableDetach detached(calcelem::TableOf(Mngr));
    if (Mode == 0)
        return PrepareNodes(Cd, Base, Mngr, *objs);
    // The results are changes of the tables that closing the network writes.
    gNetzMngr->mDBModified = 1;
    return NodeResultsOfManager(Cd, Base, Mngr, *objs);
}
