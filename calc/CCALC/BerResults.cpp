// Result transfer and limit alarms of the calculation manager.
#include "calc/CCALC/BerResults.h"

#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int16_t kLinkClosed = 0x1;
constexpr int16_t kNodeFlowCleared = 0x2;
constexpr int16_t kNodeTempGiven = 0x20;
constexpr int16_t kNodeOut = 0x4 | 0x8 | 0x4000;

bool IsHeatGenerator(int16_t sni)
{
    return (sni & 0x800) != 0 && (sni & 0x2000) != 0;
}

// The heat quantity of heat-generator link j; adds the kernel's second
// heat value of the link to consum in a steam network.
float HeatQuantity(CCalcData& cd, const BerResultArrays& a, int32_t j, double& consum)
{
    const SolverCommon& c = gBerCom;
    const int32_t from = cd.knoa[j - 1];
    const int32_t to = cd.knob[j - 1];
    const int32_t gen = j - cd.sourceOffset;
    if (from < 1 || to < 1 || gen < 1 || gen > cd.sourceCount || !cd.tempsupply)
        return 0.0f;
    const double t1 = cd.t[from - 1];
    const double t2 = cd.tempsupply[gen - 1] + 273.15;
    if ((cd.kni[to - 1] & kNodeFlowCleared) && !c.stateEstimation)
        cd.q[j - 1] = static_cast<float>(a.nodeFlow[to]);
    const double flowTo = a.nodeFlow[to];
    if (c.medium != 'D')
        return static_cast<float>(-c.flowfactor * flowTo * c.cg * (t1 - t2) / 3.6);
    const double h = std::trunc(berhdampf(static_cast<float>(t2), static_cast<float>(a.nodePress[to])));
    // The condensate share enters as the fraction it is; cut to a whole
    // number every share below 1 would count as no condensate.
    const double x = c.kond && a.nodeCond ? a.nodeCond[to] : 0.0;
    double heat = std::trunc((h - (t1 - 273.15) * 4.1868) * (1.0 - x));
    heat = std::trunc(heat + (t2 - t1) * 4.1868 * x);
    if (a.linkHeat2)
        consum += a.linkHeat2[j];
    return static_cast<float>(heat * c.flowfactor * flowTo / 3.6);
}

void TransferLinks(CCalcData& cd, GenFileParams& g, const BerResultArrays& a)
{
    double consum = 0.0;
    for (int32_t j = 1; j <= cd.lmax; ++j) {
        const int16_t sni = cd.sni[j - 1];
        if (sni & kLinkClosed) {
            a.linkFlow[j] = 0.0;
            if (cd.qw)
                cd.qw[j - 1] = 0.0f;
            const int32_t to = cd.knob[j - 1];
            if (cd.isnum)
                cd.isnum[j - 1] = to > 0 && cd.iknum ? cd.iknum[to - 1] : -1;
        }
        cd.q[j - 1] = static_cast<float>(a.linkFlow[j]);
        if (sni & kLinkClosed)
            continue;
        if (IsHeatGenerator(sni) && cd.qw)
            cd.qw[j - 1] = HeatQuantity(cd, a, j, consum);
    }
    g.CONSUM = consum;
}

void TransferNodes(CCalcData& cd, GenFileParams& g, const BerResultArrays& a)
{
    const SolverCommon& c = gBerCom;
    for (int32_t i = 1; i <= cd.nkmax; ++i) {
        const int16_t f = cd.kni[i - 1];
        if (cd.abgaenge)
            cd.abgaenge[i - 1] = static_cast<int16_t>(a.linkCount[i]);
        if (!(f & kNodeTempGiven) && c.temp && !c.tprop && !g.DQGETTEMP)
            cd.t[i - 1] = static_cast<float>(c.tu);
        double press = a.nodePress[i];
        if (f & kNodeOut) {
            cd.t[i - 1] = 0.0f;
            press = 0.0;
            if (f & kNodeFlowCleared)
                a.nodeFlow[i] = 0.0;
            if (c.qual)
                for (float* col : {cd.b, cd.tmin, cd.tmax, cd.tmed})
                    if (col)
                        col[i - 1] = 0.0f;
        } else {
            if (c.qual)
                for (float* col : {cd.tmin, cd.tmax, cd.tmed})
                    if (col && col[i - 1] >= 1e20f)
                        col[i - 1] = 0.0f;
            if (c.absPressure && press != 0.0)
                press -= AtmPressAtHeight(cd.gh ? cd.gh[i - 1] : 0.0f);
            if (c.kond && a.nodeCond && cd.feuchte)
                cd.feuchte[i - 1] = a.nodeCond[i] * 100.0f;
            cd.t[i - 1] = c.temp ? static_cast<float>(cd.t[i - 1] - 273.15) : static_cast<float>(c.tempm - 273.15);
        }
        cd.p[i - 1] = static_cast<float>(press);
        cd.qe[i - 1] = static_cast<float>(a.nodeFlow[i]);
    }
}

void TransferRegulators(CCalcData& cd)
{
    const SolverCommon& c = gBerCom;
    if (!cd.psoll)
        return;
    for (int32_t r = 1; r <= cd.lreg; ++r) {
        const int32_t j = c.lpumEnd + r;
        if (cd.sni[j - 1] & kLinkClosed)
            continue;
        const int32_t to = cd.knob[j - 1];
        cd.psoll[r - 1] -= AtmPressAtHeight(to > 0 && cd.gh ? cd.gh[to - 1] : 0.0f);
    }
}

// One limit pair with its hysteresis and state bits, after the rules of the
// alarms: an upper crossing, a lower crossing, then the leaving of either.
struct LimitKind {
    const char* upIn;
    const char* lowIn;
    const char* upOut;
    const char* lowOut;
    double hyst;
    int16_t upBit;
    int16_t lowBit;
};

void CheckLimit(int32_t node, double v, double vmax, double vmin, int16_t& w, const LimitKind& k)
{
    if (vmax != 0.0 && v > vmax + k.hyst) {
        if (w & k.upBit)
            return;
        BerLogObjMsg(0, 1, node, k.upIn, v, vmax + k.hyst);
        w = static_cast<int16_t>((w | k.upBit) & ~k.lowBit);
    } else if (vmin != 0.0 && v < vmin - k.hyst && !(w & k.lowBit)) {
        BerLogObjMsg(0, 1, node, k.lowIn, v, vmin - k.hyst);
        w = static_cast<int16_t>((w | k.lowBit) & ~k.upBit);
    } else if (w & k.upBit) {
        if (vmax != 0.0 && v < vmax - k.hyst) {
            BerLogObjMsg(0, 1, node, k.upOut, v, vmax - k.hyst);
            w = static_cast<int16_t>(w & ~k.upBit);
        }
    } else if ((w & k.lowBit) && vmin != 0.0 && v > vmin + k.hyst) {
        BerLogObjMsg(0, 1, node, k.lowOut, v, vmin + k.hyst);
        w = static_cast<int16_t>(w & ~k.lowBit);
    }
}

} // namespace

void TransferResults(CCalcData& cd, GenFileParams& g, const BerResultArrays& a)
{
    TransferLinks(cd, g, a);
    TransferNodes(cd, g, a);
    TransferRegulators(cd);
}

void RaiseLimitAlarms(CCalcData& cd)
{
    static const LimitKind kPressure{"Druck = %.4f > %.4f bar, obere Grenze kommend",
                                     "Druck = %.4f < %.4f bar, untere Grenze kommend",
                                     "Druck = %.4f < %.4f bar, obere Grenze gehend",
                                     "Druck = %.4f > %.4f bar, untere Grenze gehend",
                                     0.001, 1, 2};
    static const LimitKind kTemperature{"Temperatur = %.2f > %.2f Grad, obere Grenze kommend",
                                        "Temperatur = %.2f < %.2f Grad, untere Grenze kommend",
                                        "Temperatur = %.2f < %.2f Grad, obere Grenze gehend",
                                        "Temperatur = %.2f > %.2f bar, untere Grenze gehend",
                                        0.01, 4, 8};
    int32_t nPl = 0, nPh = 0, nTl = 0, nTh = 0, nW = 0;
    const float* pLow = BoundField<float>(cd, "PLIMITLOW", nPl);
    const float* pHigh = BoundField<float>(cd, "PLIMITHIGH", nPh);
    const float* tLow = BoundField<float>(cd, "TLIMITLOW", nTl);
    const float* tHigh = BoundField<float>(cd, "TLIMITHIGH", nTh);
    int16_t* state = BoundField<int16_t>(cd, "BERSTATUS", nW);
    if (!state)
        return;
    auto at = [](const float* col, int32_t n, int32_t i) { return col && i < n ? double(col[i]) : 0.0; };
    for (int32_t i = 1; i <= cd.nkmax && i <= nW; ++i)
        CheckLimit(i, cd.p[i - 1], at(pHigh, nPh, i - 1), at(pLow, nPl, i - 1), state[i - 1], kPressure);
    for (int32_t i = 1; i <= cd.nkmax && i <= nW; ++i)
        CheckLimit(i, cd.t[i - 1], at(tHigh, nTh, i - 1), at(tLow, nTl, i - 1), state[i - 1], kTemperature);
}
