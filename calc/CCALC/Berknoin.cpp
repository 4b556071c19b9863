// Node input preparation of the solver.
#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/BerInput.h"

#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"

#include <algorithm>

namespace {

constexpr int16_t kNodeOff = 0x4;
constexpr int16_t kNodePress = 0x1;
constexpr int16_t kNodeFeed = 0x2;
constexpr int16_t kNodeSupply = 0x80;

void Reject(int32_t& status)
{
    status = 3;
    gBerCom.errorFlag = 1;
}

bool ThermalGroup(char medium)
{
    return medium == 'F' || medium == 'D' || medium == 'C';
}

// A moisture input in %: at most 100, 0 meaning the default fe.
double MoistureInput(double m)
{
    m = std::min(m, 100.0);
    return m == 0.0 ? gBerCom.fe : m;
}

// Sums of the first pass.
struct NodeSums {
    int32_t pressNodes = 0;
    int32_t feedNodes = 0;
    double pMin = 1000.0;
    double pSum = 0.0;
    int32_t tempCount = 0;
    double tempSum = 0.0;
    int32_t moistCount = 0;
    double moistSum = 0.0;
};

void ConvertTemperature(NodeInputArrays& a, int32_t n, NodeSums& s)
{
    const SolverCommon& c = gBerCom;
    if (!c.temp)
        a.t[n] = static_cast<float>(c.tempm);
    else
        a.t[n] = a.t[n] == 0.0f ? static_cast<float>(c.tempm) : static_cast<float>(a.t[n] + 273.15);
    ++s.tempCount;
    s.tempSum += a.t[n];
}

void ConvertPressure(NodeInputArrays& a, int32_t n, NodeSums& s)
{
    const SolverCommon& c = gBerCom;
    const double p = a.nodePress[n] + AtmPressAtHeight(a.gh[n]);
    if ((c.timeDepGas || c.stateEstimation) && a.nodePressAbs)
        a.nodePressAbs[n] = p;
    if (a.kni[n] & kNodePress) {
        ++s.pressNodes;
        s.pMin = std::min(s.pMin, p);
        s.pSum += p;
        a.nodePress[n] = p;
    } else {
        const bool fresh = c.neus == 'J' && !c.timeDepGas;
        a.nodePress[n] = fresh || p == 0.0 ? c.patm : p;
    }
}

void ConvertFlow(NodeInputArrays& a, int32_t n, NodeSums& s, CCalcData& cd)
{
    const SolverCommon& c = gBerCom;
    if (!c.kond) {
        a.nodeExtFlow[n] *= c.qfak;
    } else if (c.medium == 'G') {
        a.nodeGasFeed[n] = static_cast<float>(c.qfak * a.nodeExtFlow[n]);
        const double m = MoistureInput(a.nodeMoist[n]);
        a.nodeMoist[n] = static_cast<float>(m / 100.0);
        if (a.nodeExtFlow[n] != 0.0) {
            ++s.moistCount;
            s.moistSum += m / 100.0;
        }
    } else if (c.medium == 'D') {
        if ((a.kni[n] & kNodeFeed) && (a.kni[n] & kNodeSupply)) {
            const double m = MoistureInput(a.nodeMoist[n]);
            a.nodeMoist[n] = static_cast<float>(m / 100.0);
            ++s.moistCount;
            s.moistSum += m / 100.0;
            // A moist feed is saturated steam.
            if (m > 0.0 && cd.tmess)
                cd.tmess[n - 1] = static_cast<float>(bersatt(static_cast<float>(a.nodePress[n])) - 273.15);
        } else {
            a.nodeMoist[n] = 0.0f;
        }
    }
    if (a.kni[n] & kNodeFeed) {
        ++s.feedNodes;
        if (c.neus == 'J') {
            a.nodeExtFlow[n] = 0.0;
            a.nodeGasFeed[n] = 0.0f;
            a.nodeCond[n] = 0.0f;
        }
    }
    if (ThermalGroup(c.medium)) {
        a.nodeExtFlow[n] = 0.0;
        a.nodeGasFeed[n] = 0.0f;
        a.nodeCond[n] = 0.0f;
    }
}

void LogAndResetNodes(NodeInputArrays& a, int32_t nodeCount, CCalcData& cd)
{
    SolverCommon& c = gBerCom;
    for (int32_t n = 1; n <= nodeCount; ++n) {
        if (c.iprint > 19)
            f_wrtseq(c.nulog, GetStr1(15024), "%ld %hd %g %g \n", n, a.kni[n], a.nodePress[n], a.nodeExtFlow[n]);
        if (a.kni[n] & kNodeOff)
            continue;
        // Equal flow and return temperatures would leave no temperature
        // difference to work with.
        if (c.temp && c.tempr == c.tempm)
            c.tempm = c.tempr + 0.1;
        if (c.iprint > 5) {
            f_wrtseq(c.nulog, GetStr1(15024), "%ld %hd %g %g %g \n", n, a.kni[n], a.nodePress[n],
                     a.nodeExtFlow[n], a.t[n]);
            if (c.kond)
                f_wrtseq(c.nulog, GetStr1(15025), "%ld %g \n", n, a.nodeMoist[n]);
        }
        if (c.qual) {
            for (float* col : {cd.tmin, cd.tmax, cd.tmed})
                if (col)
                    col[n - 1] = 0.0f;
        }
    }
}

// Splits the external flow of moist-gas nodes into vapour and dry gas;
// false after message 15027.
bool SplitMoistGas(NodeInputArrays& a, int32_t nodeCount, double pMean, double tMean, double ps,
                   double moistMean)
{
    const SolverCommon& c = gBerCom;
    for (int32_t n = 1; n <= nodeCount; ++n) {
        if (a.kni[n] & (kNodeOff | kNodeFeed))
            continue;
        double moist = moistMean;
        double sat = ps;
        double pv = 0.0;
        double pg = 0.0;
        if (c.neus == 'J') {
            pv = moistMean * ps;
            pg = pMean - pv;
        } else {
            moist = a.nodeMoist[n];
            sat = bersatp(a.t[n]);
            pv = moist * sat;
            pg = a.nodePress[n] - pv;
        }
        if (pg <= 0.0) {
            BerBoth(15027, "%ld %g %g %g %g \n", n, moist, sat, pMean, tMean);
            return false;
        }
        a.nodeVapFeed[n] = static_cast<float>(pv * a.nodeGasFeed[n] / pg);
        a.nodeExtFlow[n] = a.nodeGasFeed[n] + a.nodeVapFeed[n];
        if (c.iprint > 5)
            f_wrtseq(c.nulog, GetStr1(15028), "%ld %g %g %g %g \n", n, pv, pg, a.nodeVapFeed[n],
                     a.nodeExtFlow[n]);
    }
    return true;
}

} // namespace

void PrepareNodeInput(NodeInputArrays& a, int32_t nodeCount, int32_t& status, CCalcData& cd)
{
    SolverCommon& c = gBerCom;
    NodeSums s;
    for (int32_t n = 1; n <= nodeCount; ++n) {
        if (a.kni[n] & kNodeOff)
            continue;
        ConvertTemperature(a, n, s);
        ConvertPressure(a, n, s);
        ConvertFlow(a, n, s, cd);
    }
    c.nodeInputReady = 1;
    c.pressNodeCount = s.pressNodes;
    const double pMean = s.pressNodes ? s.pSum / s.pressNodes : c.patm;
    const double tMean = c.temp && s.tempCount ? s.tempSum / s.tempCount : c.tempm;
    double ps = 0.0;
    double moistMean = 0.0;
    if (c.kond) {
        ps = bersatp(static_cast<float>(tMean));
        moistMean = s.moistCount ? s.moistSum / s.moistCount : 0.0;
        if (moistMean == 0.0)
            moistMean = 1.0;
    }
    if (c.medium == 'G' && !c.timeDepGas && s.pMin <= 0.0) {
        BerBoth(15023, "%g \n", s.pMin);
        return Reject(status);
    }
    LogAndResetNodes(a, nodeCount, cd);
    if (!c.stateEstimation && s.pressNodes != s.feedNodes) {
        BerBoth(15026, "%ld %ld \n", s.pressNodes, s.feedNodes);
        return Reject(status);
    }
    if (c.medium != 'G' && !c.kond && c.neus == 'J') {
        for (int32_t n = 1; n <= nodeCount; ++n)
            a.nodeMoist[n] = a.nodeCond[n] = a.nodeGasFeed[n] = a.nodeVapFeed[n] = 0.0f;
    } else if (c.medium == 'G' && c.kond) {
        if (!SplitMoistGas(a, nodeCount, pMean, tMean, ps, moistMean))
            return Reject(status);
    }
    status = 0;
}
