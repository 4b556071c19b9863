// Switching of pressure regulators, flow regulators and check valves after a
// solved sub-network, the closing and inflow checks after the last one, and
// the counters that bound the recomputations.
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/BerkerRun.h"
#include "calc/CCALC/CalcData.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>

namespace berker_detail {
namespace {

enum class State { Normal, Zu, Auf, Invalid };

// Regulator marks in the second link flag word: closed by the kernel's
// closing check, and the inflow check wanted (set by the sub-network
// formation on regulators whose sub-networks form a cycle).
constexpr int16_t kRegClosedMark = 0x4;
constexpr int16_t kRegInflowCheck = 0x20;

State StateOf(int16_t sni)
{
    const bool bitA = sni & kLinkStateA;
    const bool bitB = sni & kLinkStateB;
    if (bitA)
        return bitB ? State::Zu : State::Normal;
    return bitB ? State::Invalid : State::Auf;
}

void SetState(int16_t& sni, State s)
{
    sni = static_cast<int16_t>(sni & ~(kLinkStateA | kLinkStateB));
    if (s == State::Normal)
        sni |= kLinkStateA;
    else if (s == State::Zu)
        sni |= kLinkStateA | kLinkStateB;
}

// The values of one regulator as the checks see them.
struct Reg {
    int32_t r = 0, link = 0, na = 0, nb = 0;
    double ps = 0.0, qs = 0.0, band = 0.0, pv = 0.0;
    bool flowReg = false;
};

} // namespace

// The flows that regulators in Normal take out of their inlet node: the
// regulator link is outside the sub-networks, so the inlet side sees its
// flow as a draw.
void KernelRun::SubtractRegulatorFlows()
{
    const SolverCommon& c = gBerCom;
    for (int32_t j = c.lpumEnd + 1; j <= c.regEnd; ++j) {
        if ((a.sni[j] & kLinkOff) || StateOf(a.sni[j]) != State::Normal)
            continue;
        const int32_t na = a.knoa[j];
        if (a.iknum[na] == subnet && !(a.kni[na] & kNodeOff))
            a.balance[na] -= a.linkFlow[j];
    }
}

namespace {

// One switching: the calculation-log entry and the listing line.
void Report(int32_t r, int listing, const char* format, double v1, double v2, double v3)
{
    BerLogObjMsg(4, 7, r, format, v1, v2, v3);
    BerBoth(listing, "%ld %g %g %g \n", r, v1, v2, v3);
}

// The loss coefficient of a regulator's valve from its valve data. Gas
// (and the steam side of steam networks) takes the gas coefficient KG as
// the opening value and keeps its equivalent KVS = KG / sqrt(1000 / rho_n)
// as the valve size; other media take KVS. A loss coefficient given on the
// link wins; else the one from the valve data is stored on the link.
double ValveZeta(const BerkerArgs& a, const Reg& g, bool gasLike)
{
    const SolverCommon& c = gBerCom;
    const CCalcData* cd = a.cd;
    const int32_t i = g.r - 1;
    const double d = a.dr[g.link];
    double valve = 0.0;
    bool computed = false;
    if (gasLike) {
        const double open = cd && cd->kg ? cd->kg[i] : 0.0;
        if (c.rhon[0] != 0.0 && cd && cd->kvs)
            cd->kvs[i] = static_cast<float>(open / std::sqrt(1000.0 / c.rhon[0]));
        valve = open != 0.0 && d != 0.0 ? d * d * d * d * 1.2535471 / (open * open) : 0.0;
        computed = true;
    } else if (const double size = cd && cd->kvs ? cd->kvs[i] : 0.0; size != 0.0) {
        const double r = d * d / size;
        valve = r * r / 626.3;
        computed = true;
    }
    if (a.ze[g.link] == 0.0f && computed)
        a.ze[g.link] = static_cast<float>(valve);
    return a.ze[g.link];
}

// The effective inlet pressure PV: the inlet pressure less the loss of the
// regulator's own valve.
double InletPressure(const BerkerArgs& a, const Reg& g)
{
    const SolverCommon& c = gBerCom;
    const double pa = a.nodePress[g.na];
    const bool steamSide = c.steamMode && (a.kni[g.na] & kNodeMarked);
    const double zeta = ValveZeta(a, g, c.medium == 'G' || steamSide);
    const double d = a.dr[g.link];
    const bool pstat = !(a.sni[g.link] & kLinkQstat);
    if (zeta / 1000.0 == 0.0 || !(!g.flowReg || pstat) || d <= 0.0)
        return pa;
    const double area = d * d * 7.85398163e-7;
    a.fl[g.link] = static_cast<float>(area);
    double factor = c.flowfactor;
    const bool thermal = c.medium == 'F' || c.medium == 'D' || c.medium == 'C';
    if (thermal && c.rhon[0] != 0.0)
        factor *= 1000.0 / c.rhon[0];
    const double q = a.linkFlow[g.link];
    double pv = pa;
    if (c.medium != 'G') {
        const double loss = (zeta / 1000.0) * 3.8580246900000005e-10 * c.rhon[0] / (area * area) * q * std::fabs(q) * factor;
        pv = pa - loss;
    }
    if (c.medium == 'G' || steamSide) {
        const double loss = c.rhon[0] * 1.4311344e-12 * (zeta / 1000.0) * a.t[g.na] / (area * area) * q * std::fabs(q) * factor;
        const double rad = pa * pa - 2.0 * loss;
        pv = rad > 0.0 ? std::sqrt(rad) : 0.0001;
    }
    return pv;
}

} // namespace

// G.4: the regulators and check valves of the sub-network just solved.
Next KernelRun::CheckRegulators()
{
    SolverCommon& c = gBerCom;
    const double tol = c.qbaltol;
    structureSwitch = false;
    repeatSwitch = false;
    const int32_t firstCheckValve = c.regEnd - c.lpumEnd + 1;
    for (int32_t r = 1; r <= c.regCount; ++r) {
        Reg g;
        g.r = r;
        g.link = c.lpumEnd + r;
        int16_t& sni = a.sni[g.link];
        if (sni & kLinkOff)
            continue;
        g.na = a.knoa[g.link];
        g.nb = a.knob[g.link];
        if (g.na < 1 || g.nb < 1)
            continue;
        double& q = a.linkFlow[g.link];
        double& db = a.nodeExtFlow[g.nb];
        double& pn = a.nodePress[g.nb];
        const double pa = a.nodePress[g.na];
        g.ps = a.regSetPress[r];
        g.qs = a.regSetFlow[r];
        g.band = a.regBand ? a.regBand[r] : 0.0;
        const bool inletSide = a.iknum[g.na] == subnet;
        const bool outletSide = a.iknum[g.nb] == subnet;
        if (r >= firstCheckValve) {
            if (!inletSide)
                continue;
            const int32_t cv = r - firstCheckValve + 1;
            if (StateOf(sni) == State::Auf && q < -tol) {
                BerLogObjMsg(4, 34, cv, "Rueckschlagklappe Q < 0, Auf -> zu, Q: %g", q);
                BerBoth(15165, "%ld %g \n", cv, q);
                SetState(sni, State::Zu);
                q = 0.0;
                structureSwitch = true;
            } else if (StateOf(sni) == State::Zu && g.band + pn < pa) {
                BerLogObjMsg(4, 34, cv, "Rueckschlagklappe PV < PS, Zu  -> Auf, PV,PN: %g %g", pa, pn);
                BerBoth(15166, "%ld %g %g \n", cv, pa, pn);
                SetState(sni, State::Auf);
                sni &= static_cast<int16_t>(~kLinkQstat);
                structureSwitch = true;
            }
            continue;
        }
        if (StateOf(sni) == State::Invalid) {
            BerBoth(15149, "%ld \n", r);
            c.errorFlag = c.warnFlag = c.troubleFlag = 1;
            return Next::Final;
        }
        g.flowReg = sni & kLinkFlowReg;
        g.pv = InletPressure(a, g);
        const double pv = g.pv;
        const auto qstat = [&] { return (sni & kLinkQstat) != 0; };
        const auto fix = [&](bool on) {
            if (on)
                a.kni[g.nb] |= kNodeFixed | kNodeFeed;
            else
                a.kni[g.nb] &= static_cast<int16_t>(~(kNodeFixed | kNodeFeed));
        };
        if (inletSide) {
            const State s = StateOf(sni);
            if (s == State::Normal && !qstat() && pv < g.ps - g.band) {
                fix(false);
                db = 0.0;
                SetState(sni, State::Auf);
                Report(r, 15167, GetStr1(15479), pv, g.ps, db);
                structureSwitch = true;
            } else if (s == State::Normal && qstat() && pn > pv && g.qs > 0.0) {
                db = 0.0;
                SetState(sni, State::Auf);
                Report(r, 15182, "Q-Regler PV < PN, Normal -> Auf,  PV,PN,Q: %g %g %g", pv, pn, q);
                structureSwitch = true;
            } else if (s == State::Auf && !qstat() && !g.flowReg && q < -tol) {
                Report(r, 15175, "P-Regler Q < 0, Auf -> zu, PV,PS,Q: %g %g %g", pa, g.ps, q);
                db = 0.0;
                q = 0.0;
                SetState(sni, State::Zu);
                structureSwitch = true;
            } else if (s == State::Auf && !qstat() && g.band + g.ps < pv) {
                Report(r, 15169, "P-Regler PV > PS, Auf -> Normal, PV,PS,Q: %g %g %g", pv, g.ps, q);
                fix(true);
                pn = g.ps;
                SetState(sni, State::Normal);
                structureSwitch = true;
            } else if (s == State::Zu && !g.flowReg && g.band + pn < pa && pn < g.ps - g.band) {
                if (pa < g.ps && pa > 0.0001) {
                    Report(r, 15168, "P-Regler PV < PS, Zu  -> Auf, PV,PN,PS: %g %g %g", pa, pn, g.ps);
                    sni &= static_cast<int16_t>(~kLinkQstat);
                    fix(false);
                    db = 0.0;
                    SetState(sni, State::Auf);
                    structureSwitch = true;
                } else if (pa > g.ps + g.band) {
                    Report(r, 15170, "P-Regler PN < PS,  Zu -> Normal, PV,PN,PS: %g %g %g", pa, pn, g.ps);
                    fix(true);
                    pn = g.ps;
                    SetState(sni, State::Normal);
                    structureSwitch = true;
                }
            } else if (s == State::Zu && g.flowReg && g.band + pn < pa) {
                Report(r, 15180, "Q-Regler PV > PN, Zu  -> Normal, PV,PN,Q: %g %g %g", pa, pn, q);
                sni |= kLinkQstat;
                db = g.qs;
                q = g.qs;
                SetState(sni, State::Normal);
                structureSwitch = true;
            }
        }
        if (!outletSide)
            continue;
        bool& heatSwitch = Thermal() ? structureSwitch : repeatSwitch;
        State s = StateOf(sni);
        const bool pressureKind = !g.flowReg || !qstat();
        if (s == State::Normal && pressureKind) {
            bool closed = false;
            if (db < -tol) {
                Report(r, 15171, "P-Regler Q < 0,   Normal -> Zu,  PV,PS,Q: %g  %g  %g ", pa, g.ps, db);
                closed = true;
            } else if (c.timeDepGas && c.medium == 'G' && g.band + g.ps < pn) {
                Report(r, 15179, "Q-Regler PN> Pmax, Qstat->Pstat, PN,Pmax,Q: %g %g %g", pn, g.ps, q);
                closed = true;
            }
            if (closed) {
                fix(false);
                db = 0.0;
                q = 0.0;
                SetState(sni, State::Zu);
                heatSwitch = true;
            } else if (db <= g.qs + tol || (g.qs == 0.0 && !g.flowReg)) {
                q = db;
            } else {
                Report(r, 15173, "P-Regler Q > Qmax, Pstat->Qstat, PS,Q,Qmax: %g %g %g", g.ps, db, g.qs);
                sni |= kLinkQstat;
                fix(false);
                db = g.qs;
                q = g.qs;
                repeatSwitch = true;
            }
        } else if (s == State::Normal && g.flowReg && qstat()) {
            if (g.band + g.ps < pn && g.ps > 0.0) {
                Report(r, 15179, "Q-Regler PN> Pmax, Qstat->Pstat, PN,Pmax,Q: %g %g %g", pn, g.ps, q);
                sni &= static_cast<int16_t>(~kLinkQstat);
                fix(true);
                pn = g.ps;
                repeatSwitch = true;
            }
        } else if (s == State::Zu && !g.flowReg) {
            if (g.ps - g.band > pn && g.ps + g.band < pa) {
                Report(r, 15174, "P-Regler PN < PS, Zu  -> Normal, PV,PN,PS: %g %g %g", pa, pn, g.ps);
                fix(true);
                pn = g.ps;
                SetState(sni, State::Normal);
                repeatSwitch = true;
            }
        } else if (s == State::Auf) {
            const bool cond = q < -tol || g.band + g.ps < pn || g.band + pn < pa;
            if (pressureKind && cond) {
                if (q < -tol) {
                    Report(r, 15175, "P-Regler Q < 0, Auf -> zu, PV,PS,Q: %g %g %g", pa, g.ps, q);
                    db = 0.0;
                    q = 0.0;
                    SetState(sni, State::Zu);
                    structureSwitch = true;
                }
                if (g.band + g.ps < pn) {
                    Report(r, 15176, "P-Regler PN>Psoll, Auf -> Zu, PN,PS,Q: %g %g %g", pn, g.ps, q);
                    db = 0.0;
                    q = 0.0;
                    SetState(sni, State::Zu);
                    structureSwitch = true;
                }
            } else if (g.flowReg && qstat() && cond) {
                if (q < -tol) {
                    Report(r, 15183, "Q-Regler Q < 0, Auf -> Zu, PV,PN,Q: %g %g %g", pa, pn, q);
                    q = 0.0;
                    a.nodeExtFlow[g.na] = 0.0;
                    db = 0.0;
                    SetState(sni, State::Zu);
                    structureSwitch = true;
                } else if (q > g.qs + tol) {
                    Report(r, 15478, "Q-Regler Q > Qsoll, Auf-> Normal, PV,Q,Qsoll: %g %g %g", pa, q, g.qs);
                    sni |= kLinkQstat;
                    db = g.qs;
                    q = g.qs;
                    SetState(sni, State::Normal);
                    structureSwitch = true;
                }
            } else if (pressureKind && !cond && (g.qs - tol > db || (g.qs == 0.0 && !g.flowReg))
                       && g.band + g.ps < pv) {
                Report(r, 15177, "P-Regler PV>PS(2), Auf-> Normal, PV,PS,Q: %g %g %g", pv, g.ps, q);
                fix(true);
                pn = g.ps;
                SetState(sni, State::Normal);
                structureSwitch = true;
            }
        }
    }
    return Next::Go;
}

// G.6: what the switchings of the sub-network ask for.
Next KernelRun::SwitchConsequences()
{
    SolverCommon& c = gBerCom;
    char text[256];
    if (structureSwitch) {
        ++n1;
        std::snprintf(text, sizeof text, GetStr1(3817), static_cast<long>(n1));
        StatusLine(0x20000, 4, text);
        BerLogMsg(4, "Neue Teilnetzbildung, Nr. %ld", static_cast<long>(n1));
        BerBoth(15186, " %ld \n", n1);
        if (n1 < Limit()) {
            a.code = 0;
            c.errorFlag = 0;
            c.troubleFlag = 0;
            return Next::Reform;
        }
        BerLogMsg(4, "Zu viele Umschaltungen n1 = %ld", static_cast<long>(Limit()));
        std::snprintf(text, sizeof text, GetStr1(3815), static_cast<long>(Limit()));
        StatusLine(0x80000, 4, text);
        BerBoth(15188, "%ld \n", Limit());
        Fail(kBerkerSwitching);
        return Next::Final;
    }
    if (repeatSwitch) {
        BerLogMsg(4, " ***** Regler-Umschaltung: Gleiches Teilnetz %ld neu rechnen", static_cast<long>(subnet));
        std::snprintf(text, sizeof text, GetStr1(5028), static_cast<long>(statusCalls), static_cast<long>(subnet));
        StatusLine(0x20000, 4, text);
        BerBoth(15187, "%ld \n", subnet);
        ++n2;
        if (n2 < Limit())
            return Next::SameSubnet;
        BerLogMsg(4, " ***** Zu viel Umschaltungen n2 = %ld Abbruch !", static_cast<long>(n2));
        std::snprintf(text, sizeof text, GetStr1(3815), static_cast<long>(Limit()));
        StatusLine(0x80000, 4, text);
        BerBoth(15189, "%ld \n", n2);
        Fail(kBerkerSwitching);
        return Next::Final;
    }
    return Next::Go;
}

// I, step 7: regulators fed from an isolated, pressure-less or
// negative-pressure node close.
bool KernelRun::ClosingCheck()
{
    const SolverCommon& c = gBerCom;
    bool closed = false;
    for (int32_t j = c.lpumEnd + 1; j <= c.regEnd; ++j) {
        int16_t& sni = a.sni[j];
        const int32_t na = a.knoa[j], nb = a.knob[j];
        if ((sni & kLinkOff) || StateOf(sni) == State::Zu || na < 1 || nb < 1 || (a.kni[na] & kNodeRegExcluded))
            continue;
        if (!(a.kni[na] & (kNodeIsolated | kNodeNoPressure)) && a.nodePress[na] >= 0.1)
            continue;
        const int32_t r = j - c.lpumEnd;
        double& q = a.linkFlow[j];
        if (!(sni & kLinkFlowReg)) {
            a.kni[nb] &= static_cast<int16_t>(~(kNodeFixed | kNodeFeed));
            SetState(sni, State::Zu);
            Report(r, 15172, "P-Regler PV <= 0,  Normal -> Zu,  PV,PS,Q: %g %g %g", a.nodePress[na], a.regSetPress[r], q);
        } else {
            SetState(sni, State::Zu);
            Report(r, 15178, "Q-Regler PV <= 0,  Normal -> Zu,  PV,PN,Q: %g %g %g", a.nodePress[na], a.nodePress[nb], q);
        }
        a.nodeExtFlow[nb] = 0.0;
        q = 0.0;
        sa.sni2[j] |= kRegClosedMark;
        closed = true;
    }
    return closed;
}

// I, step 8: the inflow check of the regulators whose sub-networks form a
// cycle (computed one after the other, the inlet side may have been solved
// with an older regulator flow): the flow reaching the inlet node must be
// the regulator's flow. True when one differs by more than twice the flow
// tolerance.
bool KernelRun::InflowCheck()
{
    const SolverCommon& c = gBerCom;
    const double tol = c.qbaltol;
    if (c.iprint >= 0)
        TextLine(c.nulog, GetStr1(15426));
    const int32_t slots = sa.inc.slots;
    bool differs = false;
    for (int32_t j = c.lpumEnd + 1; j <= c.linkTotal; ++j) {
        const int32_t na = a.knoa[j];
        if ((a.sni[j] & kLinkOff) || !(sa.sni2[j] & kRegInflowCheck) || na < 1 || (a.kni[na] & kNodeRegExcluded))
            continue;
        double ql = a.nodeExtFlow[na];
        for (int32_t e = std::abs(sa.inc.head[na]); e != 0; e = sa.inc.next[e])
            ql += e > slots ? a.linkFlow[e - slots] : -a.linkFlow[e];
        const State s = StateOf(a.sni[j]);
        const double q = a.linkFlow[j];
        const double diff = std::fabs(ql - q);
        if (s == State::Zu || s == State::Auf || diff <= 2.0 * tol)
            continue;
        const int32_t r = j - c.lpumEnd;
        BerLogObjMsg(4, 7, r, "Regler Differenzzufluss Ql, SQ: %g %g %g", diff, q, ql);
        BerLog(15185, "%ld %g %g %g\n", r, diff, q, ql);
        BerTxt(15185, "%ld %g %g %g \n", r, diff, q, ql);
        differs = true;
    }
    return differs;
}

// I, step 9: a new formation after the closing or the inflow check.
Next KernelRun::NewFormation(int variant)
{
    SolverCommon& c = gBerCom;
    char text[256];
    ++n1;
    std::snprintf(text, sizeof text, GetStr1(3817), static_cast<long>(n1));
    StatusLine(0x20000, 4, text);
    BerLogMsg(4, "Neue Teilnetzbildung Nr. %ld", static_cast<long>(n1));
    BerBoth(15186, " %ld \n", n1);
    a.code = 0;
    if (n1 < Limit())
        return Next::Reform;
    BerLogMsg(4, " ***** Zu viel Umschaltungen n1 = %ld Abbruch !", static_cast<long>(Limit()));
    std::snprintf(text, sizeof text, GetStr1(3815), static_cast<long>(Limit()));
    StatusLine(0x80000, 4, text);
    BerBoth(15188, "%ld \n", Limit());
    c.warnFlag = 1;
    c.troubleFlag = 1;
    a.code = variant == 1 ? kBerkerSwitching : kBerkerInflow;
    return Next::Final;
}

} // namespace berker_detail
