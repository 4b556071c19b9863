// What leaves one link at its downstream end: the temperature after the
// heat loss to the surroundings and, for steam and moist gas, the vapour
// that condensed on the way. Liquids and dry gas follow the closed
// exponential cooling law of a pipe; steam and moist gas walk the pipe in
// sections with an energy and saturation balance per section.
#include "calc/CCALC/BerTemp.h"
#include "calc/CCALC/BerTempDetail.h"

#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/CalcData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace bertem_detail;

namespace {

bool gFirstCall = true;

// Decay factor of an exponent: exp for -50 < x < 0, 1 for 0, else 0.
double Decay(double x)
{
    if (x == 0.0)
        return 1.0;
    if (x > -50.0 && x < 0.0)
        return std::exp(x);
    return 0.0;
}

class LinkOutlet {
public:
    LinkOutlet(TempKernelArrays& a, int32_t up, int32_t cur, int32_t j, double& q, double& T, double& Wg,
               double& Wv, bool tp, bool noLoss, int& status)
        : a(a), c(gBerCom), up(up), cur(cur), j(j), q(q), T(T), Wg(Wg), Wv(Wv), tp(tp), noLoss(noLoss),
          status(status)
    {
    }
    void Run();

private:
    TempKernelArrays& a;
    SolverCommon& c;
    int32_t up, cur, j;
    double& q;
    double& T;
    double& Wg;
    double& Wv;
    bool tp, noLoss;
    int& status;

    double ff = 1.0;
    double Ta = 0.0;
    bool steamUp = false;
    double C = 0.0;
    double Ws0 = 0.0, Wl0 = 0.0, Hin = 0.0, Wgm = 0.0, share = 0.0;
    // Loss parameters and the section walk.
    bool pipe = false;
    int32_t n = 1;
    double secLen = 0.0, k = 0.0, f = 1.0;
    double Ws = 0.0, Wl = 0.0, M = 0.0;

    void HeatCapacity();
    bool LossParameters();
    bool Sections();
    bool Balance(double T1, double T2, double p1, double p2, double z1, double z2, double Ws1, double Wl1,
                 double& w);
    bool MoistSection(int32_t i, double T1, double p1, double p2, double z1, double z2);
    bool SteamSection(double T1, double p1, double p2, double z1, double z2);
    double SaturatedVapour(double Tx, double p2, bool& dry);
    void Results();
    bool DryGas() const { return c.medium == 'G' && !steamUp && (share <= 0.0001 || Ws0 <= 0.01); }
};

// Step 4: the heat capacity flow of the link per second.
void LinkOutlet::HeatCapacity()
{
    const double rhon = c.rhon[0];
    if (ThermalGroup(c.medium)) {
        steamUp = c.steamMode && (a.kni[up] & kTempNodeSupply);
        if (!steamUp) {
            C = c.cw * std::fabs(q * ff);
        } else {
            double x = 0.0;
            if (c.kond) {
                const double drain = c.drainShare != 0.0 ? c.drainShare : 0.8;
                x = Get(a.nodeMoist, up);
                if ((a.kni[up] & kTempLinkNoLoss) && !noLoss)
                    x *= 1.0 - drain;
            }
            Wl0 = x * q;
            Ws0 = (1.0 - x) * q * ff;
            Hin = (a.t[up] - 273.15) * Wl0 * 4.1868
                  + berhdampf(a.t[up], static_cast<float>(a.nodePress[up])) * Ws0;
            C = c.cd * std::fabs(Ws0) + c.cw * std::fabs(Wl0);
            Wv = Ws0 / ff;
        }
        C /= 3.6;
    } else if (c.medium == 'G') {
        Wg = q;
        Wgm = q * ff * rhon;
        C = c.cg * std::fabs(Wgm);
        if (c.kond) {
            const double vt = q + Get(a.linkCond, j) / 2.0;
            double vv = Get(a.nodeMoist, up) * bersatp(a.t[up]) * vt;
            if (a.nodePress[up] != 0.0)
                vv /= a.nodePress[up];
            Wg = vt - vv;
            Ws0 = c.rhod * vv * ff;
            if (c.rhod > 0.0)
                Wv = (Ws0 - Get(a.linkCond, j) * c.rhod * ff) / (c.rhod * ff);
            Wgm = Wg * rhon * ff;
            share = Ws0 + Wgm != 0.0 ? Ws0 / (Ws0 + Wgm) : 0.0;
            Wl0 = 0.0;
            C = c.cd * std::fabs(Ws0) + c.cg * std::fabs(Wgm);
        }
        C /= 3600.0;
    } else {
        C = c.cw * std::fabs(q * ff * rhon) / 3600.0;
    }
}

// Step 5: the closed cooling law. True when the sections follow.
bool LinkOutlet::LossParameters()
{
    const double Tu = a.t[up];
    pipe = j <= c.llei && !noLoss;
    if (pipe) {
        double exponent = 0.0;
        double L0 = 0.0;
        const double len = a.rol[j];
        secLen = len;
        if (std::fabs(Tu - Ta) > 0.001 && Get(a.wdz, j) > 0.0f) {
            k = Get(a.wdz, j) * std::numbers::pi * a.dr[j] * 1e-6;
            if (k == 0.0) {
                BerLog(15323, "%ld \n", j);
                status = 2;
                return false;
            }
            L0 = C / k;
            if (c.kond || tp) {
                secLen = std::min(0.1 * L0, len);
                if (DryGas() || secLen <= 0.0)
                    secLen = len;
                n = secLen > 0.0 ? std::clamp(static_cast<int32_t>(std::min(len / secLen, 100.0)), 1, 100) : 1;
                secLen = len / n;
            }
            exponent = L0 > 0.0 ? -len / L0 : -100.0;
        }
        f = Decay(exponent);
        if (c.iprint == 5)
            BerLog(15324, "%ld %ld %ld %ld %g %g %g %g %g \n", j, cur, up, n, q, secLen, f, len, L0);
        T = (Tu - Ta) * f + Ta;
        f = Decay(exponent / n);
    }
    if (c.medium == 'W' || (!c.kond && !tp))
        return false;
    if (ThermalGroup(c.medium))
        return steamUp;
    return c.medium == 'G' && !DryGas();
}

// One section balance; false (status 1, record 15326) when it failed.
bool LinkOutlet::Balance(double T1, double T2, double p1, double p2, double z1, double z2, double Ws1, double Wl1,
                         double& w)
{
    int flag = 0;
    w = berkondbil(static_cast<float>(T1), static_cast<float>(T2), static_cast<float>(p1), static_cast<float>(p2),
                   static_cast<float>(z1), static_cast<float>(z2), static_cast<float>(Ws1),
                   static_cast<float>(Wl1), static_cast<float>(Wgm), flag);
    status = flag ? 1 : 0;
    if (flag)
        BerBoth(15326, "%ld %g %g %g %g \n", j, T1, T2, p1, p2);
    return flag == 0;
}

// The vapour a saturated gas flow carries at Tx; dry when the gas partial
// pressure vanishes.
double LinkOutlet::SaturatedVapour(double Tx, double p2, bool& dry)
{
    const double ps = bersatp(static_cast<float>(Tx));
    dry = p2 - ps <= c.tolp;
    return dry ? 0.0 : c.rhod * ff * Wg * ps / (p2 - ps);
}

// A moist-gas section: the outlet temperature where the condensate of the
// energy balance equals what saturation leaves over. False stops the walk.
bool LinkOutlet::MoistSection(int32_t, double T1, double p1, double p2, double z1, double z2)
{
    const double Ws1 = Ws, Wl1 = Wl;
    T = (T - Ta) * f + Ta;
    bool dry = false;
    double wsat = SaturatedVapour(T, p2, dry);
    if (dry) {
        Ws = Ws0;
        Wg = 0.0;
        return false;
    }
    if (wsat > 1.1 * M) {
        BerTxt(15327, "%ld %g %g \n", j, wsat, M);
        wsat = M;
    }
    double wc = 0.0;
    if (!Balance(T1, T, p1, p2, z1, z2, Ws1, Wl1, wc))
        return false;
    const double r1 = wc - (M - wsat);
    double check = SaturatedVapour(T1, p2, dry);
    if (!dry && check > 1.1 * M)
        BerTxt(15328, "%ld %g %g \n", j, check, M);
    if (!Balance(T1, T1, p1, p2, z1, z2, Ws1, Wl1, check))
        return false;
    double lower = r1 <= 0.0 ? T : T1;
    double width = r1 <= 0.0 ? T1 - T : T - T1;
    double residual = r1;
    for (int h = 0; h < 40; ++h) {
        width /= 2.0;
        T = lower + width;
        Ws = SaturatedVapour(T, p2, dry);
        if (dry) {
            Ws = Ws0;
            Wg = 0.0;
            return true;
        }
        if (!Balance(T1, T, p1, p2, z1, z2, Ws1, Wl1, Wl))
            return false;
        residual = Wl - (M - Ws);
        if (residual <= 0.0)
            lower = T;
        if (std::fabs(width) < 0.001 || std::fabs(residual) < 0.01)
            return true;
    }
    BerBoth(15330, "%ld %g %g \n", j, width, residual);
    return true;
}

// A steam section: saturated outlet when the balance at the saturation
// temperature condenses, else the superheated outlet temperature.
bool LinkOutlet::SteamSection(double T1, double p1, double p2, double z1, double z2)
{
    const double Ws1 = Ws, Wl1 = Wl;
    const double Tsat = bersatt(static_cast<float>(p2));
    double wc = 0.0;
    if (!Balance(T1, Tsat, p1, p2, z1, z2, Ws1, Wl1, wc))
        return false;
    if (wc >= 0.0) {
        T = Tsat;
        Wl = wc;
        return true;
    }
    double w0 = 0.0;
    if (!Balance(T1, T, p1, p2, z1, z2, Ws1, Wl1, w0))
        return false;
    Wl = w0;
    if (wc != w0)
        T -= (Tsat - T) * w0 / (wc - w0);
    if (std::fabs(wc - w0) >= 0.01 * c.qbaltol) {
        double wa = 0.0, wb = 0.0;
        if (!Balance(T1, T, p1, p2, z1, z2, Ws1, Wl1, wa) || !Balance(T1, T + 1.0, p1, p2, z1, z2, Ws1, Wl1, wb))
            return false;
        if (wb != wa)
            T -= wa / (wb - wa);
        double last = 0.0;
        if (!Balance(T1, T, p1, p2, z1, z2, Ws1, Wl1, last))
            return false;
        Wl = 0.0;
    }
    return true;
}

// Step 6: the section walk. False when the link ends without results.
bool LinkOutlet::Sections()
{
    const double len = a.rol[j];
    c.heatK1 = pipe ? secLen : 0.0;
    c.heatK2 = pipe ? k : 0.0;
    T = a.t[up];
    Ws = Ws0;
    Wl = Wl0;
    M = Ws0 + Wl0;
    if (c.iprint == 5)
        BerLog(15325, "%ld %ld %ld %ld %g %g %g %g %g %g \n", j, cur, up, n, q, Ws0, Wl0, M, Ta, f);
    const double pu = a.nodePress[up], pc = a.nodePress[cur];
    for (int32_t i = 1; i <= n; ++i) {
        const double T1 = T;
        double p1 = pu, p2 = pc, z1 = 0.0, z2 = 0.0;
        if (pipe && len > 0.0) {
            const double s1 = (i - 1) * secLen / len, s2 = i * secLen / len;
            p1 = pu + s1 * (pc - pu);
            p2 = pu + s2 * (pc - pu);
            z1 = a.gh[up] + s1 * (a.gh[cur] - a.gh[up]);
            z2 = a.gh[up] + s2 * (a.gh[cur] - a.gh[up]);
        }
        const bool go = steamUp ? SteamSection(T1, p1, p2, z1, z2) : MoistSection(i, T1, p1, p2, z1, z2);
        if (!go)
            break;
        if (T < 273.15 || T < Ta)
            BerBoth(15331, "%ld %g \n", j, T);
        if (Wl > M) {
            Wl = M;
            Ws = 0.0;
            break;
        }
        if (Ws > M) {
            Wl = 0.0;
            Ws = M;
            break;
        }
        Ws = M - Wl;
    }
    return true;
}

// Step 7: condensate, mean vapour, heat flow and the link's flow.
void LinkOutlet::Results()
{
    double condensed = Ws0 - Ws;
    if (condensed < 0.0) {
        condensed = 0.0;
        Ws = Ws0;
        Wl = Wl0;
    }
    if (a.cd && a.cd->linkCondArr.mData)
        *a.cd->linkCondArr.At(j - 1) = condensed;
    const double wm = (Ws0 + Ws) / 2.0;
    if (!steamUp) {
        if (c.rhod > 0.0) {
            const double unit = c.rhod * ff;
            Put(a.linkCond, j, Wl / unit);
            Put(a.linkMeanVap, j, wm / unit);
            Wv = Ws / unit;
            q = Wg + wm / unit;
        }
    } else {
        if (c.kond) {
            Put(a.linkCond, j, Wl / ff);
            Put(a.linkMeanVap, j, wm / ff);
        }
        Wv = Ws / ff;
        if (!(a.sni[j] & kTempLinkClosing)) {
            const double hout = (T - 273.15) * Wl * 4.1868
                                + berhdampf(static_cast<float>(T), static_cast<float>(a.nodePress[cur])) * Ws;
            Put(a.qw, j, (hout - Hin) * ff / 3.6);
        }
    }
    const double old = a.linkFlow[j];
    a.linkFlow[j] = (old < 0.0 || std::isnan(old)) ? -q : q;
}

void LinkOutlet::Run()
{
    if (gFirstCall) {
        c.smallFlow = 0.001;
        gFirstCall = false;
    }
    ff = c.flowfactor;
    Ta = AmbientOf(a, j);
    if (std::fabs(q) < c.smallFlow) {
        T = Ta;
        if (c.kond)
            Put(a.linkCond, j, 0.0);
        Wg = 0.0;
        Wv = 0.0;
        q = 0.0;
        return;
    }
    HeatCapacity();
    if (!LossParameters())
        return;
    if (Sections())
        Results();
}

} // namespace

void CalcLinkOutletState(TempKernelArrays& a, int32_t up, int32_t cur, int32_t j, double& q, double& T,
                         double& Wg, double& Wv, bool tp, bool noLoss, int& status)
{
    LinkOutlet link(a, up, cur, j, q, T, Wg, Wv, tp, noLoss, status);
    link.Run();
}

void bertem_detail::ResetLinkModel()
{
    gFirstCall = true;
}
