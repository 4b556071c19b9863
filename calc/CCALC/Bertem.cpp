// The temperature kernel: walks the nodes in flow order and mixes at each
// node what flows in (heat capacity flows and temperatures, for steam the
// enthalpy and condensate balance, for moist gas the vapour balance). Every
// node is visited after the nodes that feed it, so one pass gives the
// steady state.
#include "calc/CCALC/BertemSweep.h"

#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/BerTempDetail.h"
#include "calc/CCALC/BerTopo.h"
#include "calc/CCALC/CalcData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bertem_detail {

TempSweep::TempSweep(TempKernelArrays& a, int mode) : a(a), c(gBerCom), mode(mode)
{
    ff = c.flowfactor;
    normFlowFactor = 1.01325 / (273.15 * 3600.0);
    qualCount = a.cd ? a.cd->qualcount : 0;
}

bool TempSweep::Thermal() const
{
    return ThermalGroup(c.medium);
}

int TempSweep::Fail()
{
    c.tempFailFlags[0] = c.tempFailFlags[1] = 1;
    return 2;
}

int TempSweep::Run(int32_t first)
{
    if (first == 0)
        return Fail();
    for (int32_t n = first; n != 0; n = a.nextNode[n]) {
        int status = 0;
        if (!Node(n, status))
            return status;
    }
    return 0;
}

// One node; false ends the sweep with `status`.
bool TempSweep::Node(int32_t n, int& status)
{
    Start(n);
    ExternalFlow(n);
    if (ext > 0.0 && ((mode != 2 && mode != 3) || !(a.kni[n] & kTempNodeFollowFeed)) && !Feed(n))
        return false;
    if (a.firstEntry[n] == 0)
        return true;
    if (!Entries(n, status))
        return false;
    NodeResult(n);
    return true;
}

// Step 1: the sums cleared.
void TempSweep::Start(int32_t n)
{
    sumQ = sumC = sumCT = sumVap = sumMass = sumCondNode = sumH = sumHc = 0.0;
    inflows = 0;
    latentApprox = (545.0 - 10.0 * a.nodePress[n]) * 4.1868;
    if (c.qual)
        QualStart();
    steamFlag = Thermal() && SteamNode(a, n);
    if (steamFlag)
        Tsat = bersatt(static_cast<float>(a.nodePress[n]));
    if (c.iprint > 7)
        BerLog(15311, "%ld \n", n);
}

// Step 2: the external flow, for a supply node of a heat network the flow
// of its heat generator link.
void TempSweep::ExternalFlow(int32_t n)
{
    ext = a.nodeExtFlow[n];
    source = 0;
    if (!Thermal() || !(a.kni[n] & kTempNodeSupply))
        return;
    for (int32_t e = a.firstEntry[n]; e != 0; e = a.nextEntry[e]) {
        const int32_t j = e > a.links ? e - a.links : e;
        if (!(a.sni[j] & kTempLinkHeatGen))
            continue;
        source = j - (a.cd ? a.cd->sourceOffset : 0);
        if (ext == 0.0)
            ext = a.linkFlow[j];
    }
}

// Step 3: a feed node. False when the quality assertion ends the sweep.
bool TempSweep::Feed(int32_t n)
{
    const double rhon = c.rhon[0];
    sumC = c.cg * rhon * ext * ff;
    sumQ = ext;
    if (c.medium == 'G' && c.kond) {
        const double vap = Get(a.nodeVapFeed, n), gas = Get(a.nodeGasFeed, n);
        sumVap = vap;
        sumC = (c.cd * c.rhod * vap + c.cg * rhon * gas) * ff;
        sumMass = (c.rhod * vap + rhon * gas) * ff;
        sumQ = gas + vap;
        sumCondNode = ff * ext * Get(a.nodeMoist, n);
    } else if (Thermal()) {
        const double x = c.kond ? Get(a.nodeMoist, n) : 0.0;
        if (!steamFlag) {
            sumC = c.cg * ext * ff;
        } else {
            const double tc = a.t[n] - 273.15;
            const double ws = (1.0 - x) * ext * ff;
            sumC = c.cd * ws;
            sumCondNode = ff * ext * x;
            sumMass = ws + sumCondNode;
            const double hs = berhdampf(a.t[n], static_cast<float>(a.nodePress[n]));
            sumH = -hs * ws - tc * c.cw * sumCondNode;
            latentApprox = (545.0 - 10.0 * a.nodePress[n]) * 4.1868;
            Tsat = bersatt(static_cast<float>(a.nodePress[n]));
            sumHc = -(tc * c.cw + latentApprox) * ws - tc * c.cw * sumCondNode;
        }
    }
    if (c.qual && !QualFeed(n))
        return false;
    if (c.temp)
        sumCT = (Get(a.tmess, n) + 273.15) * sumC;
    return true;
}

// Step 4a: a supply-side steam node with a negligible inflow through a
// pipe holds the saturation temperature; the pipe's heat loss condenses.
bool TempSweep::LowFlowSteam(int32_t n, const Inflow& in, int& status)
{
    const float p = static_cast<float>(a.nodePress[n]);
    Tsat = bersatt(p);
    a.t[n] = static_cast<float>(Tsat);
    c.heatK1 = a.rol[in.j];
    c.heatK2 = Get(a.wdz, in.j) * std::numbers::pi * a.dr[in.j] * 1e-6;
    int flag = 0;
    const double cond = berkondrate(static_cast<float>(Tsat), p, 0.0f, 0.0f, flag);
    if (flag) {
        status = Fail();
        return false;
    }
    Put(a.linkCond, in.j, cond);
    if (a.cd && a.cd->linkCondArr.mData)
        *a.cd->linkCondArr.At(in.j - 1) = cond;
    if (a.nodeCond)
        a.nodeCond[n] += static_cast<float>((a.kni[in.up] & kTempNodeForced) ? cond / 2.0 : cond);
    return true;
}

// The split of an inflow that the link model does not calculate: the
// upstream node's vapour share (moist gas), its condensate fraction
// (steam), else all of it dry. Set before every link so that no value of
// an earlier link is carried over.
void TempSweep::DefaultSplit(Inflow& in)
{
    in.Wg = in.q;
    in.Wv = 0.0;
    if (c.medium == 'G' && c.kond) {
        double vv = Get(a.nodeMoist, in.up) * bersatp(a.t[in.up]) * in.q;
        if (a.nodePress[in.up] != 0.0)
            vv /= a.nodePress[in.up];
        in.Wg = in.q - vv;
        in.Wv = vv;
    } else if (in.steamUp) {
        const double x = c.kond ? Get(a.nodeMoist, in.up) : 0.0;
        in.Wg = 0.0;
        in.Wv = (1.0 - x) * in.q;
        if (c.kond)
            Put(a.linkCond, in.j, x * in.q);
    }
}

// Step 4c: the temperature at the link's outlet.
void TempSweep::OutletTemperature(int32_t n, Inflow& in)
{
    const int16_t s = a.sni[in.j];
    const bool noLoss = (s & kTempLinkNoLoss) && c.kond;
    in.Tin = a.t[in.up];
    bool calc = false, tp = false;
    if (in.plainPipe) {
        calc = true;
        Put(a.qw, in.j, 0.0);
        if (in.steamUp) {
            tp = c.kond != 0;
            if (in.q < 0.001 && Get(a.wdz, in.j) > 0.0f) {
                if (c.iprint > 2)
                    BerTxt(15313, "%ld %g \n", in.j, in.q);
                BerLog(15313, "%ld %g \n", in.j, in.q);
                calc = false;
                if (c.kond)
                    Put(a.linkCond, in.j, in.q);
                in.Wv = 0.0;
            }
        }
    }
    if ((s & kTempLinkRegA) && !(s & kTempLinkRegB) && in.steamUp)
        calc = tp = true;
    if (s & kTempLinkClosing) {
        calc = false;
        const float set = Get(a.linkTempSet, in.j);
        in.Tin = set != 0.0f ? set + 273.15 : a.t[n];
    }
    if (s & kTempLinkHeatGen) {
        calc = false;
        in.Tin = Get(a.tmess, n) + 273.15;
    }
    if (noLoss && in.steamUp) {
        if (!(a.kni[n] & kTempNodeSupply)) {
            calc = false;
            in.Tin = a.t[in.up];
        } else {
            calc = tp = true;
        }
    }
    if (in.j > c.lvenEnd && in.j <= c.lpumEnd) {
        if (in.steamUp)
            calc = tp = true;
        else
            in.Tin = a.t[in.up];
    }
    if (c.iprint > 3)
        BerLog(15314, "%ld %g \n", in.up, a.t[in.up]);
    if (!calc)
        return;
    int status = 0;
    CalcLinkOutletState(a, in.up, n, in.j, in.q, in.Tin, in.Wg, in.Wv, tp, noLoss, status);
    if (status != 0) {
        in.Tin = a.t[in.up];
        if (in.steamUp) {
            in.Wv = 0.0;
            Put(a.linkCond, in.j, in.q);
        }
    }
}

// Step 4d: the link's heat flow and its heat capacity flow into the sums.
void TempSweep::HeatSums(int32_t n, const Inflow& in)
{
    const double rhon = c.rhon[0];
    const double dT = a.t[in.up] - in.Tin;
    const int16_t s = a.sni[in.j];
    if (!(s & (kTempLinkClosing | kTempLinkHeatGen))) {
        if (Thermal() && !in.steamUp)
            Put(a.qw, in.j, -ff * in.q * c.cg * dT / 3.6);
        else if (c.medium == 'G' || c.medium == 'W')
            Put(a.qw, in.j, -ff * in.q * c.cg * rhon * dT / 3600.0);
    }
    if (c.kond && in.steamUp)
        sumCondNode += Get(a.linkCond, in.j);
    double C = 0.0;
    if (Thermal()) {
        C = SteamNode(a, n) ? (c.cw * sumCondNode + c.cd * in.Wv) * ff : c.cw * in.q * ff;
    } else if (c.medium == 'G') {
        C = c.cg * in.Wg * rhon * ff;
        if (c.kond)
            C += c.cd * in.Wv * c.rhod * ff;
    } else {
        C = c.cw * in.q * ff * rhon;
    }
    sumC += C;
    sumCT += in.Tin * C;
}

// Step 4g: the enthalpy balance of a steam node.
void TempSweep::SteamEnthalpySums(int32_t n, const Inflow& in)
{
    const double hs = berhdampf(static_cast<float>(in.Tin), static_cast<float>(a.nodePress[n]));
    const double tc = in.Tin - 273.15;
    const double cond = c.kond ? Get(a.linkCond, in.j) : 0.0;
    sumMass += in.Wv;
    sumH += -hs * in.Wv;
    if (c.kond) {
        sumH += -tc * c.cw * cond;
        sumMass += cond;
    }
    sumHc += -(tc * c.cw + latentApprox) * in.Wv - tc * c.cw * cond;
}

// Step 4: the node's link entries.
bool TempSweep::Entries(int32_t n, int& status)
{
    for (int32_t e = a.firstEntry[n]; e != 0; e = a.nextEntry[e]) {
        Inflow in;
        in.e = e;
        in.j = e > a.links ? e - a.links : e;
        in.up = beranderesende(e, a.links, a.knoa, a.knob);
        const double q = a.linkFlow[in.j];
        const bool small = std::fabs(q) < c.qbaltol;
        in.steamUp = SteamNode(a, in.up);
        in.plainPipe = PlainPipe(a, in.j);
        if (a.kni[n] & kTempNodeForced)
            a.kni[n] |= kTempNodeSeen;
        if (c.iprint > 7)
            BerLog(15312, "%ld %ld %g \n", in.j, e, q);
        if (small && in.steamUp && (a.kni[n] & kTempNodeForced) && in.plainPipe) {
            if (!LowFlowSteam(n, in, status))
                return false;
            continue;
        }
        const bool inflow = ((e > a.links && q > 0.0) || (e <= a.links && q < 0.0)) && !small
                            && !(a.sni[in.j] & kTempLinkHeatGen);
        if (!inflow)
            continue;
        ++inflows;
        in.q = std::fabs(q);
        if (c.qual)
            QualInflow(in);
        DefaultSplit(in);
        const int16_t s = a.sni[in.j];
        const bool closedReg = (s & kTempLinkRegA) && (s & kTempLinkRegB);
        const bool holdsReturn = (s & kTempLinkHeatGen) && (s & kTempLinkHoldsReturn);
        if (c.temp) {
            if (closedReg || holdsReturn)
                continue;
            OutletTemperature(n, in);
            HeatSums(n, in);
        }
        if (c.qual)
            QualAdd(in);
        if (c.medium == 'G' && c.kond) {
            sumQ += in.Wg + in.Wv;
            sumMass += (in.Wg * c.rhon[0] + in.Wv * c.rhod) * ff;
            sumVap += in.Wv;
        } else {
            sumQ += in.q;
        }
        if (c.iprint > 3)
            BerLog(15315, "%ld %g %g %g %g \n", in.j, in.q, in.Tin, sumQ, sumC);
        if (Thermal() && (c.temp ? SteamNode(a, n) : in.steamUp))
            SteamEnthalpySums(n, in);
    }
    return true;
}

// Steps 5 to 7: the node's mixed values.
void TempSweep::NodeResult(int32_t n)
{
    if (c.qual)
        QualNodeResult(n);
    double T = a.t[n];
    if (c.temp) {
        if (std::fabs(sumC) > c.smallFlow)
            T = sumCT / sumC;
        if (T < 253.15)
            BerBoth(15320, "%ld %g \n", n, T);
        a.t[n] = static_cast<float>(T);
    }
    if (Thermal() && SteamNode(a, n) && c.kond)
        SteamBalance(n, T);
    if (c.medium == 'G' && c.kond) {
        MoistGasBalance(n, T);
        MoistGasSplit(n);
    }
}

// Step 6: condensate and temperature of a steam node.
void TempSweep::SteamBalance(int32_t n, double T)
{
    double cnd = sumCondNode;
    if (inflows > 1) {
        const double hs = berhdampf(static_cast<float>(Tsat), static_cast<float>(a.nodePress[n]));
        sumH += hs * sumMass;
        const double latent = hs - (Tsat - 273.15) * c.cw;
        if (latent > 0.0)
            cnd = sumH / latent;
        else
            BerBoth(15316, "%g %g \n", T, latent);
        if (cnd < 0.0 || latent <= 0.0) {
            if (sumMass != 0.0) {
                T = ((-sumHc / sumMass) - latentApprox + 273.15 * c.cw) / c.cw;
                a.t[n] = static_cast<float>(T);
            }
            cnd = 0.0;
        } else {
            a.t[n] = static_cast<float>(Tsat);
        }
    }
    double fraction = 0.0;
    if (sumQ > c.smallFlow) {
        fraction = cnd / sumQ;
        Put(a.nodeCond, n, cnd);
    } else {
        Put(a.nodeCond, n, 0.0);
    }
    if (fraction > 0.5 && c.iprint > 2)
        BerBoth(15317, "%ld %g %g \n", n, 1.0 - fraction, 50.0);
    Put(a.nodeMoist, n, std::clamp(fraction, 0.0, 1.0));
}

// Step 7: saturation ratio and temperature of a moist-gas node; above
// saturation the mixing temperature where the surplus vapour condenses.
void TempSweep::MoistGasBalance(int32_t n, double T)
{
    double Tg = T;
    if (ext <= 0.0 && sumQ > 0.0) {
        const double p = a.nodePress[n] > 0.0 ? a.nodePress[n] : 0.0001;
        double x = p * sumVap / (sumQ * bersatp(static_cast<float>(Tg)));
        Put(a.nodeCond, n, 0.0);
        if (x > 1.000001) {
            if (inflows == 1) {
                x = 1.0;
            } else {
                double lo = T, hi = bersatt(static_cast<float>(p * sumVap / sumQ));
                double m = 0.0, Tm = T;
                for (int step = 0; step < 29; ++step) {
                    Tm = (lo + hi) / 2.0;
                    m = (sumC * Tm - sumCT) / ((c.cd - c.cw) * Tm + c.vw);
                    const double vapour = sumVap - m / c.rhod;
                    x = p * vapour / (bersatp(static_cast<float>(Tm)) * sumQ);
                    if (x < 0.9999)
                        hi = Tm;
                    else if (x > 1.0001)
                        lo = Tm;
                    else
                        break;
                }
                Put(a.nodeCond, n, m / c.rhod);
                Tg = Tm;
            }
        }
        Put(a.nodeMoist, n, x);
        a.t[n] = static_cast<float>(Tg);
    }
}

// Step 7, continued: the vapour and dry-gas parts of the node's external
// flow.
void TempSweep::MoistGasSplit(int32_t n)
{
    const double moist = Get(a.nodeMoist, n);
    const double ps = bersatp(a.t[n]);
    if (!(a.kni[n] & (kTempNodeFeed | kTempNodeHeatGen))) {
        const double pg = a.nodePress[n] - ps * moist;
        if (pg <= 0.0) {
            BerBoth(15318, "%ld %g %g \n", n, moist, ps);
            Put(a.nodeVapFeed, n, 0.0);
        } else {
            Put(a.nodeVapFeed, n, ps * moist * Get(a.nodeGasFeed, n) / pg);
        }
        a.nodeExtFlow[n] = Get(a.nodeGasFeed, n) + Get(a.nodeVapFeed, n);
    } else {
        const double v = moist * ps * ext;
        if (a.nodePress[n] != 0.0)
            Put(a.nodeVapFeed, n, v / a.nodePress[n]);
        Put(a.nodeGasFeed, n, ext - Get(a.nodeVapFeed, n));
    }
    if (c.iprint > 6)
        BerLog(15319, "%ld %g %g %g %g \n", n, Get(a.nodeGasFeed, n), a.nodeExtFlow[n], Get(a.nodeVapFeed, n),
               moist);
}

} // namespace bertem_detail

int bertem(TempKernelArrays& a, int mode, int32_t first)
{
    bertem_detail::TempSweep sweep(a, mode);
    return sweep.Run(first);
}

void ResetTemperatureStageState()
{
    bertem_detail::ResetFlowOrderSteps();
    bertem_detail::ResetLinkModel();
}
