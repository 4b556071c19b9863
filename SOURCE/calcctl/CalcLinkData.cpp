// The per-element processing of link managers: the link flag words and a
// few adjusted inputs before the run; velocities, volumes, losses,
// regulator states, sub-network numbers, totals and the limit check after
// it.
#include "SOURCE/calcctl/CalcElements.h"
#include "SOURCE/calcctl/CalcElementsPriv.h"

#include "calc/CCALC/BerKfak.h"
#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcrun/CalcHooks.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/calcrun/QelaFullTanks.h"
#include "SOURCE/catalogs/ApplyTypeRow.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/StatusProgress.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using calcelem::HasFld;
using calcelem::IsExcluded;
using calcelem::ObjAt;
using calcelem::TypeName;

constexpr int kTextPrepare = 2347;
constexpr int kTextLinkResults = 2309;
constexpr int kTextRegulatorMode = 1513;
constexpr int kTextFlowMode = 761;
constexpr int kTextPressureMode = 762;
constexpr int kTextRegulatorCollected = 1885;
constexpr int kWarning = 0x40000;
constexpr int16_t kClassPipe = 1002;
constexpr int16_t kClassRegulator = 1007;
constexpr uint16_t kClassOnPipe = 1011;

CFldRef sOffen("OFFEN", 0);
CFldRef sEin("EIN", 0);
CFldRef sAuf("AUF", 0);
CFldRef sZu("ZU", 0);
CFldRef sRTyp("RTYP", 0);
CFldRef sRStatus("RSTATUS", 0);
CFldRef sDiaStatus("DIASTATUS", 0);
CFldRef sCondivers("CONDIVERS", 0);
CFldRef sVerlegeart("VERLEGEART", 0);
CFldRef sPMainten("PMAINTEN", 0);
CFldRef sUnknowHeat("UNKNOWHEAT", 0);
CFldRef sSetFlow("SETFLOW", 0);
CFldRef sPMainDiff("PMAINDIFF", 0);
CFldRef sCalcBad("CALCBAD", 0);
CFldRef sDpRel("DPREL", 0);
CFldRef sDp2Km("DP2KM", 0);
CFldRef sDpm("DPM", 0);
CFldRef sVMax("VMAX", 0);
CFldRef sVoskStatus("VOSKSTATUS", 0);
CFldRef sLocked("LOCKED", 0);
CFldRef sZeta("ZETA", 0);
CFldRef sPm1("PM1", 0);
CFldRef sPm2("PM2", 0);
CFldRef sNob("NOB", 0);
CFldRef sNun("NUN", 0);

// The fittings on a pipe (class 1011), walked along the pipe's chain. A
// chain longer than its manager's count is broken (a cycle) and ends the
// walk. Fittings that share the pipe table instead of a table of their
// own have no record of their own to read and are not visited.
template <class Visit>
void ForEachFitting(CLeiObj& Pipe, Visit&& Fn)
{
    int32_t steps = 0;
    for (auto* dep = dynamic_cast<CStrDepObj*>(Pipe.GetFirstDepObj(kClassOnPipe)); dep;
         dep = dynamic_cast<CStrDepObj*>(dep->Next())) {
        if (++steps > dep->Manager()->Count()) {
            InternalError("i <= Mngr()->Count()", kClassOnPipe, "KYXLEI", __LINE__);
            return;
        }
        if (dep->Manager()->HasOwnTableFile() && !dep->IsDeleted())
            Fn(*dep);
    }
}

// Hydrants take part in the network when their table is open and all its
// records are read.
bool HydrantsInNetwork()
{
    CKyxObjArr* hydrants = gNetzMngr->Obj(HYDMNGR);
    return hydrants && hydrants->HasOwnTableFile() && hydrants->DataInMem();
}

// The loss coefficients of the fittings on a pipe.
double FittingsZeta(CLeiObj& Pipe)
{
    double zeta = 0.0;
    ForEachFitting(Pipe, [&](CStrDepObj& Dep) {
        if (HasFld(Dep.DB(), sZeta))
            zeta += Dep.dGetFld(sZeta);
    });
    return zeta;
}

bool FirstLetterIs(CGraficObjwDB& Obj, CFldRef& Ref, char Letter)
{
    char text[256] = {};
    Obj.GetStr(Ref, text);
    return text[0] == Letter;
}

bool EndOff(CStrObj* Link)
{
    for (CKnoLink* end : {&Link->mStart, &Link->mEnd}) {
        auto* kno = end->IsLinked() ? dynamic_cast<CKnoObj*>(end->KnoObj()) : nullptr;
        if (kno && kno->HasState(KNOSTATE_DISCONNECT))
            return true;
    }
    return false;
}

// A pump switched off (EIN false) or a valve shut (AUF false) carries no
// flow. The switch is read from the record, as time events and the tank
// level switch write it there; a table without the column keeps the link
// in service.
bool SwitchedOff(CGraficObjwDB& Obj, uint16_t Mngr)
{
    CFldRef* ref = Mngr == PUMMNGR ? &sEin : Mngr == VENMNGR ? &sAuf : nullptr;
    return ref && HasFld(Obj.DB(), *ref) && !Obj.GetLogical(*ref);
}

// The flag words of one link before the run.
void LinkFlags(CGraficObjwDB& Obj, uint16_t Mngr, int16_t& Sni, int16_t& Sni2)
{
    auto* link = dynamic_cast<CStrObj*>(&Obj);
    auto* pipe = dynamic_cast<CLeiObj*>(&Obj);
    const bool excluded = IsExcluded(Obj);
    const bool closed = pipe && Mngr == LEIMNGR && (pipe->IsClosed() || PipeShutByFullTank(pipe->ArrNo()));
    const bool off = excluded || closed || SwitchedOff(Obj, Mngr) || (link && EndOff(link));
    int sni = off ? SNI_OFF : 0;
    int sni2 = !excluded && closed ? SNI2_CLOSEDBYDEP : 0;
    if (Mngr == REGMNGR || Mngr == RUCKMNGR) {
        if (Mngr == RUCKMNGR || !Obj.GetLogical(sOffen))
            sni |= SNI_NOTOPEN;
        if (Obj.GetLogical(sZu))
            sni |= SNI_CLOSED;
    }
    if (Mngr == REGMNGR) {
        if (FirstLetterIs(Obj, sRTyp, 'Q'))
            sni |= SNI_FLOWTYPE;
        if (RegulatorFlowModeTest(Obj))
            sni |= SNI_FLOWMODE;
    }
    if ((Mngr == LEIMNGR || Mngr == REGMNGR) && FirstLetterIs(Obj, sDiaStatus, '?'))
        sni |= SNI_CHOOSEDIA;
    if (Mngr == CONDENSREMOVERMNGR || ((Mngr == LEIMNGR || Mngr == WAEMNGR) && Obj.GetLogical(sCondivers)))
        sni |= SNI_CONDENSATE;
    if (Mngr == HEATGENERATORMNGR) {
        sni |= SNI_HEATGEN;
        const std::pair<CFldRef*, int> bits[] = {{&sPMainten, 0x1000}, {&sUnknowHeat, 0x2000}, {&sSetFlow, 0x4000},
                                                 {&sPMainDiff, 0x8000}};
        for (const auto& [ref, bit] : bits)
            if (Obj.GetLogical(*ref))
                sni |= bit;
    }
    if (Mngr == WAEMNGR) {
        sni |= SNI_CLOSING;
        CFldMap* map = Obj.Manager()->FldMap();
        if (map && !Obj.GetLogical((*map)[CFldMap::kIsKw]))
            sni |= 0x4000;
    }
    if (Mngr == RUCKMNGR)
        sni2 |= SNI2_CHECKVALVE;
    if (Obj.Typ() == kClassPipe)
        sni2 |= SNI2_PIPE;
    if (Obj.Typ() == kClassRegulator)
        sni2 |= SNI2_REGCLASS;
    char laying[64] = {};
    if (std::string(Obj.GetStr(sVerlegeart, laying)) == "OB")
        sni2 |= SNI2_ABOVEGROUND;
    Sni = int16_t(sni);
    Sni2 = int16_t(sni2);
}

// The number in a text with every other character removed.
float DigitsOf(const char* Text)
{
    std::string digits;
    for (const char* c = Text; *c; ++c)
        if (std::isdigit(static_cast<unsigned char>(*c)))
            digits += *c;
    return digits.empty() ? 0.0f : float(std::atof(digits.c_str()));
}

bool ValidEnds(const CCalcData& Cd, int32_t I, int32_t& A, int32_t& B)
{
    A = Cd.knoa[I] - 1;
    B = Cd.knob[I] - 1;
    return A >= 0 && A < Cd.nkmax && B >= 0 && B < Cd.nkmax;
}

// Regulators, check valves and heat exchangers in service see both end
// nodes at one height in the solver: a start node of height 0 takes the
// end node's height, else the end node the start node's.
void LevelEnds(CCalcData& Cd, int32_t I)
{
    int32_t a = 0;
    int32_t b = 0;
    if ((Cd.sni[I] & SNI_OFF) || !ValidEnds(Cd, I, a, b) || Cd.gh[a] == Cd.gh[b])
        return;
    if (Cd.gh[a] == 0)
        Cd.gh[a] = Cd.gh[b];
    else
        Cd.gh[b] = Cd.gh[a];
}

int PrepareLinks(CCalcData& Cd, int32_t Base, uint16_t Mngr, CKyxObjArr& Objs)
{
    CFldMap* map = Objs.FldMap();
    CKyxDbObj* table = calcelem::TableOf(Mngr);
    const bool optValues = Cd.optval && map && HasFld(table, (*map)[CFldMap::kIsKw]);
    const int32_t regulators = CalcMngrCount(REGMNGR);
    const bool fittingLosses = Mngr == LEIMNGR && Cd.ze && HydrantsInNetwork();
    for (int32_t k = 0; k < Objs.Count(); ++k) {
        CGraficObjwDB* obj = ObjAt(Objs, k);
        if (!obj)
            continue;
        const int32_t i = Base + k;
        obj->mState &= ~(CALCMARK_PRESSVIOLATION | CALCMARK_LIMITVIOLATION);
        LinkFlags(*obj, Mngr, Cd.sni[i], Cd.sni2[i]);
        if (optValues) {
            char text[256] = {};
            Cd.optval[i] = DigitsOf(obj->GetStr((*map)[CFldMap::kPress], text));
        }
        if (Mngr == REGMNGR || Mngr == RUCKMNGR || Mngr == WAEMNGR)
            LevelEnds(Cd, i);
        if (Mngr == RUCKMNGR && Cd.psoll)
            Cd.psoll[regulators + k] = 10.0f * gMaxFixedPMess + gMaxFixedGeoH + 1.0f;
        if (auto* pipe = dynamic_cast<CLeiObj*>(obj); fittingLosses && pipe)
            Cd.ze[i] = float(Cd.ze[i] + FittingsZeta(*pipe));
        if (Mngr == LEIMNGR && k % calcelem::kProgressEvery == 0 && k > 0
            && StatusProgress(0, 0, 0, 0, GetStr1(kTextPrepare), TypeName(Mngr)) != 0)
            break;
    }
    return 0;
}

// The state of a link's flow, pressures and velocities after the run.
struct LinkState {
    bool valid = false;
    bool inService = false;
    bool wet = false;
    int32_t a = -1;
    int32_t b = -1;
    double p1 = 0, p2 = 0, dp = 0, P1 = 0, P2 = 0;
    double v = 0, vmax = 0, rho = 0, volume = 0, normVolume = 0;
    double loss = 0;
};

double MeanPressure(double P1, double P2)
{
    if (P1 == P2)
        return P1;
    return std::fabs(2.0 * (P1 * P1 * P1 - P2 * P2 * P2) / (3.0 * (P1 * P1 - P2 * P2)));
}

// Velocities and volumes of pipes, house pipes and valves in service.
void FlowOfPipe(CCalcData& Cd, int32_t I, LinkState& S)
{
    const char medium = gNetzMngr->Medium();
    const GenFileParams& gen = *gNetzMngr->GenData();
    const double T = (Cd.t[S.a] + Cd.t[S.b]) / 2.0 + 273.15;
    const double Pm = MeanPressure(S.P1, S.P2);
    const bool startLow = S.P1 < S.P2;
    const double Tl = (startLow ? Cd.t[S.a] : Cd.t[S.b]) + 273.15;
    const double Pl = startLow ? S.P1 : S.P2;
    const double A = Cd.fl ? Cd.fl[I] : 0.0;
    const double q = Cd.q[I];
    const double fak = gBerCom.flowfactor;
    double Z = 1.0;
    const bool gas = IsGasMedium(medium);
    if (IsThermalMedium(medium)) {
        double rhoLow = berrhowasser(float(T), float(Pm));
        S.rho = rhoLow;
        if (S.wet) {
            S.rho = berrhodampf(float(T), float(Pm));
            rhoLow = berrhodampf(float(Tl), float(Pl));
            float t = float(T);
            float p = float(Pm);
            Z = berkoch(t, p);
        }
        S.v = A > 0 && S.rho > 0 ? fak * q / (3.6 * A * S.rho) : 0.0;
        S.vmax = A > 0 && rhoLow > 0 ? fak * q / (3.6 * A * rhoLow) : 0.0;
    } else if (gas) {
        Z = 1.0 + gBerCom.kpress * Pm;
        const double Zl = 1.0 + gBerCom.kpress * Pl;
        S.v = A > 0 && Pm > 0 ? 1.030416742937336e-06 * q * T * Z / (Pm * A) : 0.0;
        S.vmax = A > 0 && Pl > 0 ? 1.030416742937336e-06 * q * Tl * Zl / (Pl * A) : 0.0;
        S.rho = gen.RHON * 273.15 * Pm / (1.01325 * T * Z);
    } else {
        S.rho = gen.RHON;
        S.v = A > 0 ? fak * q / (3600.0 * A) : 0.0;
        S.vmax = S.v;
    }
    S.volume = (Cd.rol ? Cd.rol[I] : 0.0) * A;
    if (gas || S.wet)
        S.normVolume = Pm * 273.15 * S.volume / (T * 1.01325 * Z);
    const double added = gas || S.wet ? S.normVolume : S.volume;
    gNetzMngr->GenData()->VOLU += added;
    AddSubNetVolume(added, Cd.isnum[I]);
}

LinkState StateOf(CCalcData& Cd, int32_t I, uint16_t Mngr, CGraficObjwDB& Obj)
{
    LinkState s;
    s.inService = !(Cd.sni[I] & SNI_OFF);
    s.valid = ValidEnds(Cd, I, s.a, s.b);
    if (s.valid) {
        s.p1 = Cd.p[s.a];
        s.p2 = Cd.p[s.b];
        s.dp = s.p1 - s.p2;
        s.P1 = s.p1 + AtmPressAtHeight(Cd.gh[s.a]);
        s.P2 = s.p2 + AtmPressAtHeight(Cd.gh[s.b]);
        s.wet = (Cd.kni[s.a] & KNI_TWOPHASE) && (Cd.kni[s.b] & KNI_TWOPHASE) && Cd.feuchte
                && Cd.feuchte[s.a] / 100.0 < 1.0;
        if (HasFld(Obj.DB(), sCalcBad))
            Obj.SetDouble(sCalcBad, (Cd.kni[s.a] & KNI_CALCBAD) ? 1.0 : 0.0);
    }
    const bool pipeLike = Mngr == LEIMNGR || Mngr == HLEIMNGR || Mngr == VENMNGR;
    if (pipeLike && s.inService && s.valid)
        FlowOfPipe(Cd, I, s);
    const double dh = s.inService && s.valid ? (Cd.gh[s.a] - Cd.gh[s.b]) * s.rho * 9.80665e-05 : 0.0;
    s.loss = s.dp + dh;
    const char medium = gNetzMngr->Medium();
    const bool liquid = IsWaterMedium(medium) || IsThermalMedium(medium);
    if (liquid && gNetzMngr->GenData()->RHON != 0 && s.inService && Cd.ploss)
        s.loss = Cd.ploss[I];
    return s;
}

// VOSKSTATUS of a pipe: 4 when any fitting on it is locked, else by its
// pressure and flow.
int VoskStatus(CLeiObj* Pipe, double P1, double Q)
{
    bool locked = false;
    if (Pipe)
        ForEachFitting(*Pipe, [&](CStrDepObj& Dep) {
            if (HasFld(Dep.DB(), sLocked) && Dep.GetLogical(sLocked))
                locked = true;
        });
    if (locked)
        return 4;
    if (P1 > 0)
        return Q != 0 ? 1 : 2;
    return Q == 0 ? 3 : 0;
}

void PipeResults(CCalcData& Cd, int32_t I, int32_t K, CGraficObjwDB& Obj, const LinkState& S, double& LengthSum)
{
    const double rol = Cd.rol ? Cd.rol[I] : 0.0;
    const double dpm = S.loss * 100000.0 / 9806.65;
    if (rol != 0) {
        Obj.SetDouble(sDpRel, S.loss * 1000000.0 / rol);
        Obj.SetDouble(sDp2Km, S.inService ? (S.P1 * S.P1 - S.P2 * S.P2) * 1000.0 / rol : 0.0);
    }
    Obj.SetDouble(sDpm, dpm);
    Obj.SetDouble(sVMax, S.vmax);
    LengthSum += rol;
    if (Cd.pipevol)
        Cd.pipevol[K] = float(S.volume);
    if (Cd.gasvol && IsGasMedium(gNetzMngr->Medium()))
        Cd.gasvol[K] = float(S.normVolume);
    Obj.SetDouble(sVoskStatus, VoskStatus(dynamic_cast<CLeiObj*>(&Obj), S.p1, Cd.q[I]));
}

void RegulatorResults(CCalcData& Cd, int32_t I, CGraficObjwDB& Obj, const LinkState& S, CMsgCollector& Messages)
{
    const int16_t sni = Cd.sni[I];
    Obj.SetLogical(sOffen, !(sni & SNI_NOTOPEN));
    Obj.SetLogical(sZu, (sni & SNI_CLOSED) ? 1 : 0);
    Obj.SetStr(sRStatus, (sni & SNI_FLOWMODE) ? "Q" : "P");
    if (bool(sni & SNI_FLOWTYPE) != bool(sni & SNI_FLOWMODE)) {
        char name[256] = {};
        char text[512];
        std::snprintf(text, sizeof text, GetStr1(kTextRegulatorMode),
                      GetStr1((sni & SNI_FLOWMODE) ? kTextFlowMode : kTextPressureMode));
        if (gCalcLog)
            gCalcLog->Printf(LOG_MAIN, " %s %3d: %s\n", Obj.GetName(name), int(Obj.ArrNo()), text);
        Messages.Add(TypeName(REGMNGR), Obj.ArrNo());
    }
    if (S.valid) {
        Obj.SetDouble(sPm1, Cd.p[S.a]);
        Obj.SetStr(sNob, CalcIndexText(Cd.iknum[S.a]).c_str());
        Obj.SetDouble(sPm2, Cd.p[S.b]);
        Obj.SetStr(sNun, CalcIndexText(Cd.iknum[S.b]).c_str());
    }
    auto* link = dynamic_cast<CStrObj*>(&Obj);
    CCoreGraficObj* start = link && link->mStart.IsLinked() ? link->mStart.KnoObj() : nullptr;
    if (S.inService && start && !(start->mState & CALCMARK_CONNECTED))
        gNetzMngr->GenData()->SUMZUFLUSS += Cd.q[I];
}

// Manager-specific results; v may be set to 0.
void ResultsByManager(CCalcData& Cd, int32_t I, int32_t K, uint16_t Mngr, CGraficObjwDB& Obj, LinkState& S,
                      double& LengthSum, CMsgCollector& Messages)
{
    GenFileParams& gen = *gNetzMngr->GenData();
    const double q = Cd.q[I];
    switch (Mngr) {
    case LEIMNGR:
        PipeResults(Cd, I, K, Obj, S, LengthSum);
        break;
    case REGMNGR:
        RegulatorResults(Cd, I, Obj, S, Messages);
        break;
    case RUCKMNGR:
        Obj.SetLogical(sOffen, !(Cd.sni[I] & SNI_NOTOPEN));
        Obj.SetLogical(sZu, (Cd.sni[I] & SNI_CLOSED) ? 1 : 0);
        break;
    case WAEMNGR:
    case CONDENSREMOVERMNGR:
        if (Mngr == WAEMNGR)
            gen.GESMENGE += q;
        AddSubNetFlow(-q, Cd.isnum[I], &Obj, 0);
        if (Mngr == CONDENSREMOVERMNGR && S.valid && Cd.iknum[S.a] != Cd.isnum[I])
            AddSubNetFlow(q, Cd.iknum[S.a], &Obj, 0);
        S.v = 0;
        break;
    case HEATGENERATORMNGR:
        gen.SUMZUFLUSS += q;
        AddSubNetFlow(q, Cd.isnum[I], &Obj, 0);
        S.v = 0;
        break;
    default:
        break;
    }
}

void CommonResults(CCalcData& Cd, int32_t I, CGraficObjwDB& Obj, CFldMap& Map, const LinkState& S)
{
    SetSubnetNumber(Obj, Map, Cd.sni[I] & SNI_OFF, Cd.isnum[I]);
    Obj.SetDouble(Map[CFldMap::kPLoss], S.loss);
    Obj.SetDouble(Map[CFldMap::kPress], S.dp);
    Obj.SetDouble(Map[CFldMap::kVm], S.v);
    if (auto* link = dynamic_cast<CStrObj*>(&Obj))
        link->SetFlowState(Cd.q[I]);
    // The power the link dissipates by friction: the flow times its loss,
    // never the pressure difference, which holds the static head too.
    Obj.SetDouble(Map[CFldMap::kMechanLoss], Cd.q[I] * S.loss / 36.0);
}

// Optimised pipes take the chosen row of the pipe-type catalogue; their
// diameter must stay what the run chose.
void ApplyOptimisedTypes(CCalcData& Cd, int32_t Base, CKyxObjArr& Objs)
{
    for (int32_t k = 0; k < Objs.Count(); ++k) {
        auto* pipe = ObjAt(Objs, k);
        const int16_t row = Cd.opttyp[Base + k];
        if (!pipe || row == 0)
            continue;
        CFldMap* map = Objs.FldMap();
        const double oldDn = pipe->dGetFld(map->Width());
        (void)ApplyTypeRow(LEIMNGR, k + 1, row - 1);
        if (oldDn != pipe->dGetFld(map->Width())) {
            AssertFailed("olddn == theLei->dGetFld(theLei->FldMap()->Width())", "KYXZCALC", __LINE__);
            return;
        }
    }
}

int LinkResultsOfManager(CCalcData& Cd, int32_t Base, uint16_t Mngr, CKyxObjArr& Objs)
{
    CFldMap* map = Objs.FldMap();
    if (!map)
        return -1;
    CMsgCollector messages(kTextRegulatorCollected, kWarning, 0, Mngr);
    double lengthSum = 0;
    const int32_t count = Objs.Count();
    for (int32_t k = 0; k < count; ++k) {
        if (k % calcelem::kProgressEvery == 0 && k > 0
            && StatusProgress(0, 0, 0, 0, GetStr1(kTextLinkResults), TypeName(Mngr)) != 0)
            break;
        CGraficObjwDB* obj = ObjAt(Objs, k);
        if (!obj || obj->GoToRec() != 0)
            continue;
        const int32_t i = Base + k;
        LinkState state = StateOf(Cd, i, Mngr, *obj);
        ResultsByManager(Cd, i, k, Mngr, *obj, state, lengthSum, messages);
        CommonResults(Cd, i, *obj, *map, state);
    }
    if (Mngr == LEIMNGR)
        gNetzMngr->GenData()->TotalPipeLen = float(lengthSum / 1000.0);
    CheckFieldLimits(Cd, calcelem::TableOf(Mngr), Mngr);
    (void)messages.Report();
    return 0;
}

} // namespace

void RemoveFittingLosses(CCalcData& Cd, int32_t Base, uint16_t Mngr)
{
    CKyxObjArr* objs = gNetzMngr ? gNetzMngr->Obj(Mngr) : nullptr;
    if (Mngr != LEIMNGR || !Cd.ze || !objs || !objs->DataInMem() || !HydrantsInNetwork())
        return;
    for (int32_t k = 0; k < objs->Count(); ++k)
        if (auto* pipe = dynamic_cast<CLeiObj*>(ObjAt(*objs, k)))
            Cd.ze[Base + k] = float(Cd.ze[Base + k] - FittingsZeta(*pipe));
}

int TransferLinkData(CCalcData& Cd, int32_t Base, uint16_t Mngr, int Mode)
{
    CKyxObjArr* objs = gNetzMngr ? gNetzMngr->Obj(Mngr) : nullptr;
    if (!objs || objs->Count() <= 0 || !objs->DataInMem() || !Cd.sni || !Cd.sni2)
        return 0;
    int result = 0;
    if (Mode == 1)
        gNetzMngr->mDBModified = 1;
    {
        const calcelem::TableDetach detached(calcelem::TableOf(Mngr));
        result = Mode == 0 ? PrepareLinks(Cd, Base, Mngr, *objs) : LinkResultsOfManager(Cd, Base, Mngr, *objs);
    }
    if (result == 0 && Mode == 1 && Mngr == LEIMNGR && Cd.opttyp && Cd.optval)
        ApplyOptimisedTypes(Cd, Base, *objs);
    return result;
}
