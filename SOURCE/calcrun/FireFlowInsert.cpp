// Fire-flow simulation: the reserve in the solver arrays, the insertion of
// hydrants into them and the transfer that the calculation driver calls
// right after the pipe manager's fields.
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/calcrun/FireFlowPriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/HouseConnCalc.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVarsTool.h"

#include <algorithm>

CFireFlowData gFireFlowData;
CFireFlowResult gFireFlowResult;

namespace {

constexpr const char* kSrc = "KYXFIREF";
constexpr int kTextHostNotPipe = 3468;
constexpr int kTextSimError = 3829;
// Defaults of the hydrant pipe's diameter and roughness.
constexpr float kHydDefaultDm = 80.0f;
constexpr float kHydDefaultRau = 0.1f;

CFldRef sFwBadNodeT("FWBADNODET", 0);
CFldRef sCalcStat("CALCSTAT", 0);
CFldRef sFwCalcP("FWCALCP", 0);
CFldRef sFwCalcF("FWCALCF", 0);
CFldRef sRorl("RORL", 0);
CFldRef sDm("DM", 0);
CFldRef sRau("RAU", 0);
CFldRef sZeta("ZETA", 0);
CFldRef sGeoH("GEOH", 0);
CFldRef sFwMenge("FWMENGE", 0);
CFldRef sMessMenge("MESSMENGE", 0);

float MinLen()
{
    const float e = gNetzMngr->GenData()->MINLEN;
    return e == 0 ? 1.0f : e;
}

// The place of the hydrant after the previous one on the same pipe: the
// fraction of the remaining part (l), the previous place in percent (m)
// and the next taking-part hydrant's place in percent (h).
struct SplitPlace {
    double l = 0;
    double m = 0;
    double h = 100;
};

SplitPlace PlaceOf(CHydObj& Hyd, float* PrevPos)
{
    SplitPlace s;
    const double g = Hyd.StrPos() / 100.0;
    s.l = g;
    if (!PrevPos)
        return s;
    const double o = *PrevPos;
    if (o != 1) {
        s.l = (g - o) / (1 - o);
        s.m = 100 * o;
    }
    *PrevPos = float(g);
    for (CCoreGraficObj* n = Hyd.Next(); n;) {
        auto* next = dynamic_cast<CHydObj*>(n);
        if (!next)
            break;
        if (next->Selected()) {
            s.h = next->StrPos();
            break;
        }
        n = next->Next();
    }
    return s;
}

// Shut-off fittings between the previous and the next hydrant close the
// part before or behind this one.
void CloseByFittings(CCalcData& Cd, CLeiObj& Pipe, CHydObj& Hyd, const SplitPlace& s, int32_t d, int32_t S)
{
    for (CCoreGraficObj* o = Pipe.GetFirstDepObj(1011); o;) {
        auto* hys = dynamic_cast<CHysObj*>(o);
        if (!hys)
            break;
        const float v = hys->StrPos();
        if (hys->IsShutOff() && s.m <= v && v < s.h) {
            const int32_t part = Hyd.StrPos() < v ? d : S;
            Cd.sni[part] |= kLinkClosed;
        }
        o = hys->Next();
    }
}

float OrDefault(float Value, float Default)
{
    return Value != 0 ? Value : Default;
}

// The test load on the hydrant node.
void PutLoad(CCalcData& Cd, CHydObj& Hyd, int32_t H)
{
    if (gCalcRunState.FireFlowMode == 2) {
        Cd.qe[H] = -Hyd.GetFloat(sMessMenge);
        return;
    }
    switch (gOptnTool.BrandStationMode) {
    case 0:
        Cd.qe[H] = -Hyd.GetFloat(sFwMenge);
        break;
    case 1:
        Cd.kni[H] = int16_t(Cd.kni[H] | kKniFixedPress);
        Cd.p[H] = gOptnTool.BrandStationPress;
        break;
    case 2:
    case 3: {
        double f = GetHydStepFlow(gFireFlowData.StepNo);
        const float qfak = gNetzMngr->GenData()->QFAK;
        if (qfak != 0)
            f /= qfak;
        Cd.qe[H] = float(-f);
        break;
    }
    default:
        break;
    }
}

// Every reserved pair starts as two closed links between its own two
// nodes, which carry no load: a hydrant that is not inserted leaves them
// so, apart from the network.
void PrepareReserve(CCalcData& Cd)
{
    const float e = MinLen();
    for (int32_t k = 0; k < gCalcRunState.HydReserve; ++k) {
        const int32_t J = gFireFlowData.Orgkmax + 2 * k;
        const int32_t H = J + 1;
        for (int32_t n : {J, H}) {
            if (n >= Cd.nkmax)
                continue;
            Cd.qe[n] = 0;
            Cd.p[n] = 0;
            Cd.gh[n] = 0;
            if (Cd.kni)
                Cd.kni[n] = 0;
        }
        for (int32_t L : {gFireFlowData.Orgllei + 2 * k, gFireFlowData.Orgllei + 2 * k + 1}) {
            if (L >= Cd.lmax)
                continue;
            Cd.knoa[L] = J + 1;
            Cd.knob[L] = H + 1;
            Cd.sni[L] = kLinkClosed;
            Cd.rol[L] = e;
            Cd.dr[L] = kHydDefaultDm;
            Cd.rh[L] = kHydDefaultRau;
            Cd.q[L] = 0;
        }
    }
}

// The single hydrant CurHyd: inserted or judged and written.
int TransferOne(CCalcData& Cd, int FromSolver)
{
    CHydObj* hyd = firefl::Hydrant(gFireFlowData.CurHyd);
    if (!hyd) {
        InternalError("gFireFlowData.CurHyd <= Hydrants", gFireFlowData.CurHyd, kSrc, __LINE__);
        return -1;
    }
    const int32_t H = gFireFlowData.Orgkmax + 1;
    int decision = 0;
    float pmin = 0;
    float pminSub = 0;
    int32_t node = 1;
    int32_t nodeSub = 1;
    if (FromSolver && H < Cd.nkmax && !(Cd.kni[H] & kKniUnsupplied))
        decision = CheckHydPressure(Cd, pmin, node, Cd.iknum ? Cd.iknum[H] : 0, pminSub, nodeSub);
    CCoreGraficObj* host = hyd->Lei();
    const int32_t pipes = CalcMngrCount(LEIMNGR);
    if (host && host->MngrIndex() != LEIMNGR) {
        if (!FromSolver) {
            (void)hyd->SetStr(sFwBadNodeT, "INVALID");
            (void)hyd->SetLogical(sCalcStat, 0);
            char hostName[256] = {};
            auto* hostDb = dynamic_cast<CGraficObjwDB*>(host);
            CurLogPrintf(LOG_ERROR, GetStr2(kTextHostNotPipe), hyd->TypeName(), int(hyd->ArrNo()), host->TypeName(),
                         hostDb ? hostDb->GetName(hostName) : "");
            CurLogPrintf(LOG_ERROR, "\n");
            ++gFireFlowData.InvalidCount;
        }
        return 0;
    }
    if (hyd->LeiNo() < 1 || hyd->LeiNo() > pipes || !host) {
        if (!FromSolver) {
            (void)hyd->SetStr(sFwBadNodeT, "INVALID");
            (void)hyd->SetLogical(sCalcStat, 0);
            (void)hyd->SetLeiNoChecked(hyd->ArrNo(), hyd->LeiNo());
        }
        return 0;
    }
    int32_t pair = 0;
    if (!FromSolver)
        return HysConnect(Cd, *hyd, pair, nullptr);
    const int32_t d = hyd->LeiNo() - 1;
    const int32_t S = gFireFlowData.Orgllei;
    Cd.knoa[d] = Cd.knoa[S];
    if (decision)
        return WriteHydResults(Cd, *hyd, pair, pmin, node, pminSub, nodeSub);
    if (gFireFlowData.StepNo == GetHydStepCount() - 1) {
        CurLogPrintf(LOG_ERROR, "%s %6d: ", hyd->TypeName(), int(hyd->ArrNo()));
        CurLogPrintf(LOG_ERROR, "%s\n", GetStr2(kTextSimError));
        (void)hyd->SetLogical(sCalcStat, 0);
        (void)hyd->SetFloat(sFwCalcP, 0);
        (void)hyd->SetFloat(sFwCalcF, 0);
        (void)hyd->SetStr(sFwBadNodeT, "SIM.ERROR");
        ++gFireFlowData.SimErrCount;
    }
    return 0;
}

// The object-protection flow drawn at its node during the calculation.
int ApplyObjectProtection(CCalcData& Cd, int FromSolver)
{
    if (!gOptnTool.BrandCheckHouse || !gOptnTool.BrandHouseUseObjMeng || gFireFlowData.ObjSchutzMenge <= 0)
        return 0;
    const int32_t n = gFireFlowData.ObjSchutzKno;
    if (n < 1 || n > CalcMngrCount(KNOMNGR) || n > Cd.nkmax) {
        InternalError("gFireFlowData.ObjSchutzKno > 0 && gFireFlowData.ObjSchutzKno <= gNetzMngr->Obj(KNOMNGR)->Count()",
                      n, kSrc, __LINE__);
        return -1;
    }
    const float q = float(gFireFlowData.ObjSchutzMenge);
    Cd.qe[n - 1] = FromSolver ? Cd.qe[n - 1] + q : Cd.qe[n - 1] - q;
    return 0;
}

} // namespace

int FireFlowReserve(CCalcData& Cd)
{
    if (gCalcRunState.FireFlowMode == 0)
        return 0;
    const int32_t extra = 2 * std::max(0, gCalcRunState.HydReserve);
    gFireFlowData.Orgkmax = Cd.nkmax;
    // The inserted pipes follow the pipe manager's own links, where the
    // transfer moves the link counter past them.
    gFireFlowData.Orgllei = CalcMngrCount(LEIMNGR);
    Cd.nkmax += extra;
    Cd.lmax += extra;
    Cd.llei += extra;
    gFireFlowData.Curkmax = Cd.nkmax;
    return 0;
}

int HysConnect(CCalcData& Cd, CHydObj& Hyd, int32_t& PairOffset, float* PrevPos)
{
    const int32_t k = PairOffset / 2;
    const int32_t J = gFireFlowData.Orgkmax + 2 * k;
    const int32_t H = J + 1;
    const int32_t S = gFireFlowData.Orgllei + 2 * k;
    const int32_t C = S + 1;
    const int32_t d = Hyd.LeiNo() - 1;
    auto* pipe = dynamic_cast<CLeiObj*>(Hyd.Lei());
    if (k >= gCalcRunState.HydReserve || H >= Cd.nkmax || C >= Cd.lmax || d < 0 || d >= gFireFlowData.Orgllei
        || !pipe) {
        InternalError("hydrant pair within the reserve", k, kSrc, __LINE__);
        return -1;
    }
    const float e = MinLen();
    Cd.sni[d] = int16_t(pipe->IsInactive() ? (Cd.sni[d] | kLinkClosed) : (Cd.sni[d] & ~kLinkClosed));
    if (CopyLinkData(Cd, S, d) != 0)
        return -1;
    const SplitPlace s = PlaceOf(Hyd, PrevPos);
    Cd.rol[d] = std::max(e, float((1 - s.l) * Cd.rol[d]));
    Cd.rol[S] = std::max(e, float(s.l * Cd.rol[S]));
    if (InterpolateNewNode(Cd, J, d, s.l) != 0)
        return -1;
    Cd.knoa[S] = Cd.knoa[d];
    Cd.knob[S] = J + 1;
    Cd.knoa[d] = J + 1;
    if (gTraceLevel > 1)
        TraceMsg(0, "InsertHydrant %6d: Lei %6d From %6d to %6d; (Old Lei %6d From %6d to %6d\n", int(Hyd.ArrNo()),
                 int(S), int(Cd.knoa[S]), int(Cd.knob[S]), int(d), int(Cd.knoa[d]), int(Cd.knob[d]));
    CloseByFittings(Cd, *pipe, Hyd, s, d, S);
    Cd.knoa[C] = J + 1;
    Cd.knob[C] = H + 1;
    if (gTraceLevel > 1)
        TraceMsg(0, "       HysConnect: Lei %6d From %6d to %6d; \n", int(C), int(Cd.knoa[C]), int(Cd.knob[C]));
    Cd.sni[C] = 0;
    Cd.dr[C] = OrDefault(Hyd.GetFloat(sDm), kHydDefaultDm);
    Cd.ze[C] = OrDefault(Hyd.GetFloat(sZeta), gNetzMngr->GenData()->ZETAHYD);
    Cd.gh[H] = OrDefault(Hyd.GetFloat(sGeoH), Cd.gh[J]);
    Cd.rol[C] = OrDefault(Hyd.GetFloat(sRorl), e);
    Cd.rh[C] = OrDefault(Hyd.GetFloat(sRau), kHydDefaultRau);
    PutLoad(Cd, Hyd, H);
    PairOffset += 2;
    return 0;
}

int ConnectAllHyds(CCalcData& Cd, int FromSolver)
{
    const int mode = gCalcRunState.FireFlowMode;
    float pmin = 0;
    float pminSub = 0;
    int32_t node = 1;
    int32_t nodeSub = 1;
    int decision = 1;
    int32_t pair = 0;
    int32_t count = 0;
    const int32_t firstH = gFireFlowData.Orgkmax + 1;
    if (mode == 1 && FromSolver && firstH < Cd.nkmax)
        decision = CheckHydPressure(Cd, pmin, node, Cd.iknum ? Cd.iknum[firstH] : 0, pminSub, nodeSub);
    if (!FromSolver)
        firefl::ForgetInserted();
    CKyxObjArr* pipes = gNetzMngr->Obj(LEIMNGR);
    for (int32_t a = 1; pipes && a <= pipes->Count(); ++a) {
        auto* pipe = dynamic_cast<CLeiObj*>(pipes->GetObj(a));
        if (!pipe || pipe->IsInactive())
            continue;
        float prevPos = 0;
        if (FromSolver && a - 1 < Cd.lmax) {
            Cd.knoa[a - 1] = pipe->StartKno() ? CalcNodeIndexOf(pipe->StartKno()) : 0;
            Cd.knob[a - 1] = pipe->EndKno() ? CalcNodeIndexOf(pipe->EndKno()) : 0;
        }
        if (!decision)
            continue;
        for (CCoreGraficObj* o = pipe->GetFirstDepObj(1032); o;) {
            auto* hyd = dynamic_cast<CHydObj*>(o);
            if (!hyd)
                break;
            const bool takes = mode == 1 ? hyd->Selected() != 0 : (hyd->mState & kFireFlowMark) != 0;
            o = hyd->Next();
            if (!takes)
                continue;
            if (FromSolver) {
                if (WriteHydResults(Cd, *hyd, pair, pmin, node, pminSub, nodeSub) != 0)
                    return -1;
                continue;
            }
            firefl::RememberInserted(hyd->ArrNo());
            if (HysConnect(Cd, *hyd, pair, &prevPos) != 0)
                return -1;
            if (mode == 2) {
                count += 2;
                gFireFlowData.HydKnoMap[hyd->ArrNo()] = count;
            }
        }
    }
    return 0;
}

int FireFlowTransfer(CCalcData& Cd, int FromSolver, int32_t& LinkCount)
{
    if (gCalcRunState.FireFlowMode == 0)
        return 0;
    // The links behind always land behind the reserve, whatever happens
    // here; a failure fails the whole run.
    LinkCount += 2 * std::max(0, gCalcRunState.HydReserve);
    if (!FromSolver)
        PrepareReserve(Cd);
    int done = 0;
    if (gFireFlowData.AllHyds || gCalcRunState.FireFlowMode == 2) {
        if (gCalcRunState.FireFlowMode == 2 && !FromSolver)
            (void)ClearAllHydResults();
        done = ConnectAllHyds(Cd, FromSolver);
    } else {
        done = TransferOne(Cd, FromSolver);
    }
    if (done != 0)
        return -1;
    return ApplyObjectProtection(Cd, FromSolver);
}

int32_t HydToCalcNode(int32_t HydNo)
{
    if (gCalcRunState.FireFlowMode != 2)
        return gFireFlowData.Orgkmax + HydNo;
    const auto found = gFireFlowData.HydKnoMap.find(HydNo);
    if (found == gFireFlowData.HydKnoMap.end())
        return 0;
    const int32_t n = gFireFlowData.Orgkmax + found->second;
    if (n > gFireFlowData.Curkmax) {
        InternalError("no <= gFireFlowData.Curkmax", n, kSrc, __LINE__);
        return 0;
    }
    return n;
}
