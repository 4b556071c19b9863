// Link equations of the hydraulic iteration.
#include "calc/CCALC/BerStr.h"

#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/BerLam.h"
#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/Bercom.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int16_t kClosed = 0x1;
constexpr int16_t kConsumer = 0x4;
constexpr int16_t kAtSetPoint = 0x8;
constexpr int16_t kNoClosingFlow = 0x20;
constexpr int16_t kFixedFlow = 0x200;
constexpr int16_t kSource = 0x800;
constexpr int16_t kSourceKind = 0x2000;
constexpr int16_t kPowerFromFlow = 0x4000;
constexpr int16_t kSupplyNode = 0x80;

bool Thermal(char m)
{
    return m == 'F' || m == 'D' || m == 'C';
}

int Fail(int text, int32_t link)
{
    if (text != 0)
        BerBoth(text, "%ld \n", link);
    gBerCom.errorFlag = 1;
    gBerCom.warnFlag = 1;
    gBerCom.troubleFlag = 1;
    return -1;
}

// The working values of one link.
struct LinkWork {
    int32_t i = 0;
    int32_t from = 0;
    int32_t to = 0;
    double dp0 = 0.0;
    double f = 1.0;
    double rl = 0.0;
    double rt = 0.0;
    double cap = 0.0;
    double res = 0.0;
    bool heatDriven = false;
    bool supplySide = false;
    LinkResOut fluid;
};

class LinkEquations {
public:
    LinkEquations(LinkEqArrays& a, const LinkEqMode& m, LinkEqStats& s) : mA(a), mMode(m), mStats(s) {}

    int Run();

private:
    int Link(int32_t i);
    int HeatDriven(LinkWork& w);
    int Resistance(LinkWork& w);
    void HeightTerm(LinkWork& w);
    int NewtonTerms(LinkWork& w);
    void Bookkeeping(const LinkWork& w);
    void HeatTerms(const LinkWork& w);
    void ClosingStep();
    double NodeRho(int32_t n) const { return mA.rho ? mA.rho[n] : gBerCom.rhon[0]; }
    double P(int32_t n) const { return std::max(mA.press[n], gBerCom.pmin); }

    LinkEqArrays& mA;
    const LinkEqMode& mMode;
    LinkEqStats& mStats;
};

int LinkEquations::Run()
{
    mStats = LinkEqStats{};
    const bool chains = mA.order && (gBerCom.medium == 'G' || gBerCom.medium == 'W');
    const int32_t count = chains ? mA.orderCount : mA.n;
    for (int32_t k = 1; k <= count; ++k) {
        const int32_t i = chains ? mA.order[k - 1] : k;
        if (i < 1 || i > mA.n)
            continue;
        if (mA.subnet && mA.subnet[i] != mMode.subnet)
            continue;
        if (Link(i) != 0)
            return -1;
    }
    ClosingStep();
    return 0;
}

int LinkEquations::Link(int32_t i)
{
    const SolverCommon& c = gBerCom;
    LinkWork w;
    w.i = i;
    w.from = mA.knoa[i];
    w.to = mA.knob[i];
    const int16_t sni = mA.sni[i];
    w.dp0 = mMode.passMode == 1 ? 0.0 : mA.press[w.from] - mA.press[w.to];
    if (sni & kClosed) {
        mA.deriv[i] = mA.cond[i] = mA.cap[i] = 0.0;
        mA.q[i] = 0.0;
        if (c.kond && mA.condFlow)
            mA.condFlow[i] = 0.0f;
        return 0;
    }
    if (i > mA.nc && i <= mA.nf && (sni & kAtSetPoint))
        return 0;
    w.f = c.flowfactor;
    if (Thermal(c.medium) && c.temp)
        w.f = c.flowfactor * 1000.0 / std::max(0.5 * (NodeRho(w.from) + NodeRho(w.to)), 1e-9);
    if (c.temp && (sni & (kConsumer | kSource))) {
        w.heatDriven = true;
        if (HeatDriven(w) != 0)
            return -1;
        Bookkeeping(w);
        return 0;
    }
    if (Thermal(c.medium) && c.temp) {
        const bool fromSupply = mA.kni[w.from] & kSupplyNode;
        const bool toSupply = mA.kni[w.to] & kSupplyNode;
        if (fromSupply && !toSupply)
            return Fail(15362, i);
        w.supplySide = fromSupply && toSupply;
    }
    if (Resistance(w) != 0)
        return -1;
    HeightTerm(w);
    if (NewtonTerms(w) != 0)
        return -1;
    Bookkeeping(w);
    return 0;
}

int LinkEquations::HeatDriven(LinkWork& w)
{
    const SolverCommon& c = gBerCom;
    const int32_t i = w.i;
    const int16_t sni = mA.sni[i];
    const bool consumer = sni & kConsumer;
    const bool ownSetTemp = !consumer && !(sni & kSourceKind);
    const bool steam = c.steamMode != 0;
    const bool first = mMode.iteration == 0;
    const double p = mA.power ? mA.power[i] : 0.0;
    double& q = mA.q[i];
    if (c.medium == 'D' && !consumer && mA.setTemp) {
        const double ts = bersatt(static_cast<float>(mA.press[w.to]));
        if (ts > mA.setTemp[i] + 273.15)
            mA.setTemp[i] = static_cast<float>(ts - 273.1);
    }
    const bool fromSupply = mA.kni[w.from] & kSupplyNode;
    if (consumer && !fromSupply)
        return Fail(15354, i);
    if (!consumer && fromSupply)
        return Fail(15355, i);
    if (sni & kFixedFlow) {
        q = 0.0;
        if (c.kond && mA.nodeCond) {
            float& nc = mA.nodeCond[w.from];
            if (mA.kni[w.from] < 0 && c.drainSwitch) {
                q = nc;
                nc = 0.0f;
            } else {
                q = c.condrate * nc;
            }
        }
        return 0;
    }
    if (first && c.medium != 'C') {
        if (consumer && (p > 0.0 || q < 0.0))
            BerBoth(15356, "%ld \n", i);
        if (ownSetTemp && (p < 0.0 || q < 0.0))
            BerBoth(15357, "%ld \n", i);
    }
    double tIn = mA.temp[w.from];
    double tRet = mA.temp[w.to];
    if (consumer) {
        if (c.tempr != 0.0)
            tRet = c.tempr + 273.15;
        if (mA.retTemp && mA.retTemp[i] != 0.0f)
            tRet = mA.retTemp[i] + 273.15;
    } else if (ownSetTemp) {
        tRet = (mA.setTemp ? mA.setTemp[i] : 0.0) + 273.15;
        if (c.tempr != 0.0 && first)
            tIn = c.tempr + 273.15;
    }
    const double dt = tIn - tRet;
    if (std::fabs(dt) < 0.01) {
        BerBoth(consumer ? 15358 : 15360, "%ld %g %g \n", i, dt, p);
        q = 0.0;
        return 0;
    }
    double dh = c.cg * dt;
    if (steam) {
        const int32_t in = consumer ? w.from : w.to;
        const double tInflow = consumer ? tIn : tRet;
        const double tOther = consumer ? tRet : tIn;
        const double x = c.kond && mA.nodeCond ? mA.nodeCond[in] : 0.0;
        const double h = berhdampf(static_cast<float>(tInflow), static_cast<float>(mA.press[in]));
        dh = (h - 4.1868 * (tOther - 273.15)) * (1.0 - x) + x * 4.1868 * (tIn - tRet);
        if (!consumer)
            dh = -dh;
    }
    if (sni & kPowerFromFlow) {
        if (mA.power)
            mA.power[i] = static_cast<float>(-w.f * dh * q / 3.6);
    } else {
        q = -3.6 * p / (w.f * dh);
    }
    if (first) {
        if (consumer && c.medium == 'C' && dt >= 0.0)
            q = 0.36 * p / (c.cg * w.f);
        else if (consumer && c.medium != 'C' && dt <= 0.0)
            q = (steam ? -0.005 : -0.36) * p / (c.cg * w.f);
        if (consumer && steam)
            q = -3.6 * p / (c.vw * w.f);
    } else {
        if (ownSetTemp && dt > 0.0 && q != 0.0 && c.medium != 'C')
            BerBoth(15361, "%ld \n", i);
        if (consumer && dt < 0.0 && q != 0.0 && c.medium != 'C') {
            BerBoth(15359, "%ld \n", i);
            q = 0.0;
        }
        if (consumer && c.medium == 'C' && dt > 0.0)
            q = 0.0;
    }
    return 0;
}

int LinkEquations::Resistance(LinkWork& w)
{
    const SolverCommon& c = gBerCom;
    const int32_t i = w.i;
    if (i > mA.np && i <= mA.nc) {
        const int32_t e = i - mA.np;
        const double r = mA.nSet[e] == 0 || mA.nAct[e] == 0 ? 1.0 : double(mA.nAct[e]) / mA.nSet[e];
        w.cap = -w.dp0 - r * r * mA.head0[e];
        w.f = 1.0;
        w.rl = mA.lin[e];
        w.rt = mA.quad[e];
        if (w.rl == 0.0 && w.rt == 0.0)
            return Fail(0, i);
        if (w.rl == 0.0 && mA.q[i] == 0.0)
            w.rl = 0.0001;
        w.fluid.rho = 0.5 * (NodeRho(w.from) + NodeRho(w.to));
        w.fluid.tm = c.temp ? 0.5 * (mA.temp[w.from] + mA.temp[w.to]) : c.tempm;
        w.fluid.pm = 0.5 * (P(w.from) + P(w.to));
        return 0;
    }
    const bool pipe = i <= mA.np;
    if (!pipe && (mA.zeta[i] == 0.0f || mA.d[i] <= 0.0f)) {
        w.rl = 1e-6;
        w.rt = 0.0;
        w.fluid.rho = 0.5 * (NodeRho(w.from) + NodeRho(w.to));
        w.fluid.tm = c.tempm;
        w.fluid.pm = 0.5 * (P(w.from) + P(w.to));
        return 0;
    }
    LinkResIn in;
    in.link = i;
    in.d = mA.d[i];
    in.k = mA.k[i];
    in.len = pipe ? mA.len[i] : 0.0;
    in.area = mA.area[i];
    in.zeta = mA.zeta[i];
    in.q = mA.q[i];
    in.qc = mA.condFlow ? mA.condFlow[i] : 0.0;
    in.p1 = mA.press[w.from];
    in.p2 = mA.press[w.to];
    in.t1 = mA.temp[w.from];
    in.t2 = mA.temp[w.to];
    in.k1 = mA.kfak ? mA.kfak[w.from] : 1.0;
    in.k2 = mA.kfak ? mA.kfak[w.to] : 1.0;
    in.rho1 = NodeRho(w.from);
    in.rho2 = NodeRho(w.to);
    in.eta1 = mA.eta ? mA.eta[w.from] : 0.0;
    in.eta2 = mA.eta ? mA.eta[w.to] : 0.0;
    in.supplySide = w.supplySide;
    if (LinkResistance(in, w.fluid) != 0)
        return Fail(0, i);
    w.rl = w.fluid.rl;
    w.rt = w.fluid.rt;
    mA.re[i] = static_cast<float>(w.fluid.re);
    mA.lambda[i] = static_cast<float>(w.fluid.lambda);
    mA.vel[i] = static_cast<float>(w.fluid.velocity);
    mStats.reMin = std::min(mStats.reMin, w.fluid.re);
    mStats.reMax = std::max(mStats.reMax, w.fluid.re);
    return 0;
}

void LinkEquations::HeightTerm(LinkWork& w)
{
    const SolverCommon& c = gBerCom;
    const double zf = mA.height[w.from];
    const double zt = mA.height[w.to];
    const double dz = zt - zf;
    const double kf = w.fluid.kf > 0.0 ? w.fluid.kf : 1.0;
    if (c.steamMode && w.supplySide) {
        const double x = w.fluid.steamShare;
        const double c2 = 273.15 / c.patm * 9.80665e-5;
        w.cap += dz * (1.0 - x) * 0.0980665
                 + (zt * P(w.to) / mA.temp[w.to] - zf * P(w.from) / mA.temp[w.from]) * c2 * x / kf;
        return;
    }
    double rhoH = w.fluid.rho;
    if (c.medium == 'G')
        rhoH = w.fluid.rho * 273.15 * w.fluid.pm / (1.01325 * w.fluid.tm * kf);
    w.cap += rhoH * dz * 9.80665e-5;
}

int LinkEquations::NewtonTerms(LinkWork& w)
{
    const SolverCommon& c = gBerCom;
    const int32_t i = w.i;
    const double q = mA.q[i];
    const double t = std::fabs(q) * w.rt * w.f;
    double s = (2.0 * t + w.rl) * w.f;
    const bool steamLink = c.steamMode && w.supplySide;
    if (c.stateEstimation && steamLink) {
        const double c2 = 273.15 / c.patm * 9.80665e-5;
        const double kf = w.fluid.kf > 0.0 ? w.fluid.kf : 1.0;
        s += (mA.height[w.to] / mA.temp[w.to] - mA.height[w.from] / mA.temp[w.from]) * c2 * w.fluid.steamShare / kf;
    }
    if (s == 0.0)
        return Fail(15373, i);
    mA.deriv[i] = s;
    mA.cond[i] = 1.0 / s;
    mStats.uMin = std::min(mStats.uMin, mA.cond[i]);
    mStats.uMax = std::max(mStats.uMax, mA.cond[i]);
    if (mA.ploss)
        mA.ploss[i] = static_cast<float>((w.rl + t) * q * w.f);
    if (!c.stateEstimation) {
        w.cap += (t + w.rl) * q * w.f;
        w.res = std::fabs(w.cap);
    } else {
        if (mMode.roughness && mMode.iteration > 0 && i <= mA.np) {
            if (mA.k[i] <= 0.0001f)
                mA.k[i] = 0.0001f;
            const double k = mA.k[i];
            const double lg = std::log(3.715 * mA.d[i] / k);
            CCalcArr<float>& rk = gCalcArrTable.rkoff;
            if (rk.mData && i <= rk.mCount)
                *rk.At(i - 1) = lg == 0.0 || k <= 0.0001 ? 0.0f
                                                      : static_cast<float>(t * q * 1.735 / (k * 0.8686 * lg) * w.f);
        }
        if (mA.sigma)
            mA.sigma[i] = static_cast<float>(std::sqrt(w.rl * w.rl * c.seWl + 4.0 * t * t * c.seWt) / s);
        if (i <= mA.np)
            HeatTerms(w);
        w.cap -= t * q * w.f;
        if (mMode.passMode == 1) {
            w.res = std::fabs(w.f * q * (2.0 * t + w.rl) + w.cap + mA.press[w.to] - mA.press[w.from]);
        } else {
            w.cap += q * w.rl * w.f;
            w.res = std::fabs(w.cap);
        }
    }
    mA.cap[i] = w.cap;
    if (c.iprint > 3) {
        if (std::FILE* f = f_unitfile(c.nulog))
            std::fprintf(f, " l,Gl,Cap: %ld %lg %lg \n", static_cast<long>(i), mA.cond[i], w.cap);
        f_wrtseq(c.nulog, GetStr1(15369), "%ld %g %g %g %g %g \n", i, w.fluid.tm, w.fluid.pm, w.fluid.eta,
                 w.fluid.rho, w.fluid.kf);
    }
    return 0;
}

void LinkEquations::HeatTerms(const LinkWork& w)
{
    const SolverCommon& c = gBerCom;
    const int32_t i = w.i;
    const double v = w.fluid.velocity;
    const double d = mA.d[i];
    const double rho = w.fluid.rho;
    if (mA.heatDiss && mA.nodeDiss && mA.len[i] > 0.0f && d > 0.0 && rho > 0.0) {
        const double mean = 0.5 * (mA.nodeDiss[w.from] + mA.nodeDiss[w.to]);
        mA.heatDiss[i] = static_cast<float>(mean * (-v * w.dp0 / mA.len[i]) * 100000.0
                                            + v * v * std::fabs(v) * w.fluid.f * 1000.0 / (2.0 * d)
                                            + 32.0 * w.fluid.eta * v * v * 1e6 / (d * d * rho));
    }
    if (mA.heatSoil && d > 0.0 && rho > 0.0) {
        const double x = 2.0 * c.vt / d;
        const double lg = x > 1.0 ? std::log(x + std::sqrt(x * x - 1.0)) : 0.0;
        mA.heatSoil[i] = lg > 0.0 ? static_cast<float>(c.wlz * 8e6 / (d * rho * d * lg)) : 0.0f;
    }
}

void LinkEquations::Bookkeeping(const LinkWork& w)
{
    const SolverCommon& c = gBerCom;
    const int32_t i = w.i;
    const int16_t sni = mA.sni[i];
    if (w.heatDriven)
        mA.cap[i] = 0.0;
    if (!(sni & (kConsumer | kFixedFlow | kSource))) {
        mStats.resSum += w.res;
        if (w.res > mStats.maxRes) {
            mStats.maxRes = w.res;
            mStats.maxResLink = i;
        }
    }
    const double q = mA.q[i];
    mA.balance[w.from] -= q;
    mA.balance[w.to] += q;
    if (c.medium == 'G' && c.kond && mA.condFlow) {
        mA.balance[w.from] -= 0.5 * mA.condFlow[i];
        mA.balance[w.to] += 0.5 * mA.condFlow[i];
    }
}

void LinkEquations::ClosingStep()
{
    if (!mA.fitSwitch || !mA.setFlow)
        return;
    for (int32_t i = mA.nc + 1; i <= mA.nf; ++i) {
        const int16_t sni = mA.sni[i];
        if ((sni & kClosed) || !(sni & kAtSetPoint) || (sni & kNoClosingFlow) || !mA.fitSwitch[i])
            continue;
        if (mA.subnet && mA.subnet[i] != mMode.subnet)
            continue;
        const double set = mA.setFlow[mA.knob[i]];
        if (set > 0.0) {
            mA.q[i] = set;
            mA.balance[mA.knoa[i]] -= set;
        }
    }
}

} // namespace

int berstr(LinkEqArrays& a, const LinkEqMode& mode, LinkEqStats& stats)
{
    return LinkEquations(a, mode, stats).Run();
}
