// Node fluid state of the hydraulic iteration.
#include "calc/CCALC/BerKnot.h"

#include "calc/CCALC/BerKfak.h"
#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/Bercom.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"

namespace {

constexpr int16_t kSupplyNode = 0x80;

void SetGasCells()
{
    const SolverCommon& c = gBerCom;
    GasState& s = gGasState;
    s.kfmethod = c.kfmethod;
    s.hs = static_cast<float>(c.b0 != 0.0 ? c.b0 : 10.0);
    s.d = static_cast<float>(c.rhon[0] / 1.275);
    s.co2 = static_cast<float>(c.contCO2 != 0.0 ? c.contCO2 : 1.503);
    s.n2 = static_cast<float>(c.contN2 != 0.0 ? c.contN2 : 2.423);
    s.h2 = static_cast<float>(c.contH2 != 0.0 ? c.contH2 : 0.01);
}

double Density(const NodeStateArrays& a, int32_t n, double p, double T, double zf, bool& keep, int32_t iteration)
{
    const SolverCommon& c = gBerCom;
    const bool supply = a.kni && (a.kni[n] & kSupplyNode);
    keep = false;
    switch (c.medium) {
    case 'G':
        return p * c.rhon[0] * zf;
    case 'W':
        return c.tprop ? berrhowasser(static_cast<float>(T), static_cast<float>(p)) : c.rhon[0];
    case 'D':
        if (supply && c.steamMode) {
            keep = iteration > c.imax - c.imax / 4;
            const double x = c.kond && a.nodeCond ? (1.0 - c.condrate) * a.nodeCond[n] : 0.0;
            return x * 1000.0 + (1.0 - x) * berrhodampf(static_cast<float>(T), static_cast<float>(p));
        }
        if (supply)
            return c.rhon[0];
        return berrhowasser(static_cast<float>(T), static_cast<float>(p));
    default:
        return berrhowasser(static_cast<float>(T), static_cast<float>(p));
    }
}

} // namespace

void berknot(NodeStateArrays& a, int32_t subnet, int32_t iteration, int32_t& err)
{
    const SolverCommon& c = gBerCom;
    err = 0;
    const bool compressible = c.medium == 'G' || c.medium == 'D';
    if (compressible)
        SetGasCells();
    const double baseHs = gGasState.hs;
    for (int32_t n = a.first[subnet]; n > 0; n = a.next[n]) {
        const double p = a.press[n];
        const double T = a.temp[n];
        GasState& s = gGasState;
        s.p = static_cast<float>(p);
        s.t = static_cast<float>(T - 273.15);
        s.hs = static_cast<float>(baseHs);
        if (c.qual && c.medium == 'G' && a.hs && a.hs[n] != 0.0f)
            s.hs = a.hs[n];
        double zf = 0.0;
        if (compressible) {
            int32_t e = 0;
            berkfak(e);
            a.kfak[n] = s.k;
            if (a.kfakOut)
                a.kfakOut[n] = s.k;
            zf = (273.15 / c.patm) / (s.k * T);
        }
        bool keep = false;
        const double rho = Density(a, n, p, T, zf, keep, iteration);
        if (!keep)
            a.rho[n] = static_cast<float>(rho);
        if (compressible && c.stateEstimation) {
            CCalcArr<double>& rk = gCalcArrTable.rhok;
            if (rk.mData && n < rk.mCount)
                *rk.At(n) = a.rho[n];
            const double phiT = 1.0 + s.dkdt * T / s.k;
            const double phiP = 1.0 - s.dkdp * p / s.k;
            if (a.phiP)
                a.phiP[n] = static_cast<float>(phiP);
            if (a.phiTP)
                a.phiTP[n] = static_cast<float>(phiT * phiP / a.rho[n]);
            if (c.iprint > 6)
                f_wrtseq(c.nulog, "(' K,TK,PK,D,W,K:',i4,5(e12.4))", "%ld %g %g %g %g %g \n", n, phiT, phiP,
                         a.phiP ? a.phiP[n] : 0.0f, a.phiTP ? a.phiTP[n] : 0.0f, s.k);
        }
    }
}
