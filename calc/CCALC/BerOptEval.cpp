// One candidate of the network optimisation: the state a kernel run changes
// is reset, the candidate's pipe types are put into the link arrays, the
// kernel calculates the network and the result is scored against the
// limits. Also the final application of the best candidate.
#include "calc/CCALC/BerOpt.h"

#include "calc/CCALC/BerGaLog.h"
#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/Berker.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/SolverCommon.h"

#include <cmath>

namespace {

constexpr double kAreaFactor = 7.85398163e-7; // pi / 4 / 1e6: mm2 to m2
constexpr double kGasVelocity = 1.01325 / (273.15 * 3600.0);

// The candidate's violations.
struct Violations {
    bool dpLow = false, dpHigh = false, pLow = false, pHigh = false, vLow = false, vHigh = false;
};

int32_t OptionOf(const OptRun& r, int32_t link, const std::vector<float>& values)
{
    const int32_t param = r.diffdia ? r.linkParam[link] : 1;
    if (param < 1 || param > static_cast<int32_t>(values.size()))
        return 0;
    return static_cast<int32_t>(values[param - 1]);
}

int32_t ParamOf(const OptRun& r, int32_t link)
{
    return r.diffdia ? r.linkParam[link] : 1;
}

void ResetState(OptRun& r)
{
    const SolverCommon& c = gBerCom;
    BerkerArgs& a = r.ka;
    for (int32_t i = 1; i <= a.nodes; ++i) {
        if (a.kni[i] & 0x4)
            continue;
        a.kni[i] = static_cast<int16_t>(a.kni[i] & ~(0x8 | 0x10 | 0x20 | 0x4000));
        if (a.linkCount)
            a.linkCount[i] = 0;
        if (r.nodeCount2)
            r.nodeCount2[i] = 0;
        if (c.neus == 'J' && !(a.kni[i] & 0x1))
            a.nodePress[i] = 0.0;
    }
    for (int32_t j = 1; j <= a.links; ++j) {
        a.sni[j] = static_cast<int16_t>(a.sni[j] & ~(0x10 | 0x2));
        // An optimised pipe starts every candidate from its own state at
        // the start of the run: a pipe the no-pipe option closed for one
        // candidate is open again for the next.
        if (a.sni[j] & 0x100)
            a.sni[j] = static_cast<int16_t>((a.sni[j] & ~0x1) | r.startOut[j]);
        if (c.neus == 'J')
            a.linkFlow[j] = 0.0;
    }
    for (int32_t j = c.lpumEnd + 1; j <= a.links; ++j) {
        const int32_t k = j - c.lpumEnd;
        if ((a.sni[j] & 0x1) || k > c.regCount)
            continue;
        a.sni[j] = static_cast<int16_t>((a.sni[j] & ~(0x20 | 0x80)) | 0x8);
        const int32_t b = a.knob[j];
        if (b < 1 || b > a.nodes)
            continue;
        if (a.sni[j] & 0x40) {
            a.kni[b] = static_cast<int16_t>(a.kni[b] & ~0x3);
            a.sni[j] = static_cast<int16_t>(a.sni[j] | 0x80);
            a.nodeExtFlow[b] = a.regSetFlow[k];
            a.linkFlow[j] = a.regSetFlow[k];
        } else {
            a.kni[b] = static_cast<int16_t>(a.kni[b] | 0x3);
            a.nodePress[b] = a.regSetPress[k];
        }
    }
    if (r.slotChain) {
        const int32_t slots = c.slots;
        for (int32_t s = 1; s <= 2 * slots; ++s)
            r.slotChain[s] = 0;
        for (int32_t s = a.links + 1; s <= slots; ++s)
            r.slotChain[s] = s < slots ? s + 1 : 0;
    }
}

void ApplyCandidate(OptRun& r, const std::vector<float>& values)
{
    BerkerArgs& a = r.ka;
    r.diaSum = 0.0;
    for (int32_t j = 1; j <= a.links; ++j) {
        if ((a.sni[j] & 0x1) || !(a.sni[j] & 0x100))
            continue;
        const int32_t i = OptionOf(r, j, values);
        if (i >= 1 && i <= r.k) {
            const OptOption& o = r.options[i - 1];
            a.sni[j] = static_cast<int16_t>(a.sni[j] & ~0x1);
            a.dr[j] = static_cast<float>(o.dr);
            a.rh[j] = static_cast<float>(o.rough);
            a.fl[j] = static_cast<float>(o.dr * o.dr * kAreaFactor);
            r.diaSum += a.dr[j];
        } else {
            a.sni[j] = static_cast<int16_t>(a.sni[j] | 0x1);
            a.dr[j] = 0.0f;
        }
    }
    for (int32_t j = 1; j <= a.links; ++j) {
        if ((a.sni[j] & 0x1) == 0 && (a.sni[j] & 0xc) == 0 && a.linkCount) {
            if (a.knoa[j] >= 1 && a.knoa[j] <= a.nodes)
                ++a.linkCount[a.knoa[j]];
            if (a.knob[j] >= 1 && a.knob[j] <= a.nodes)
                ++a.linkCount[a.knob[j]];
        }
    }
    if (gBerCom.iprint > 3) {
        for (int32_t j = 1; j <= a.links; ++j) {
            if (a.sni[j] & 0x1)
                continue;
            const int32_t i = (a.sni[j] & 0x100) ? OptionOf(r, j, values) : 0;
            BerLog(15295, "%ld %hd %ld %g %g %g \n", j, a.sni[j], i, a.dr[j], a.rol[j], a.fl[j]);
        }
    }
}

double Gauge(const BerkerArgs& a, int32_t node)
{
    return static_cast<float>(a.nodePress[node]) - AtmPressAtHeight(a.gh[node]);
}

// The velocity in the link, or false where none is computed for the medium.
bool Velocity(const BerkerArgs& a, int32_t j, double flow, double T, double pf, double pt, double& v)
{
    const SolverCommon& c = gBerCom;
    const double fl = a.fl[j];
    v = 0.0;
    switch (c.medium) {
    case 'W':
        v = fl == 0.0 ? 0.0 : flow * c.flowfactor / (fl * 3600.0);
        return true;
    case 'F':
    case 'D':
    case 'C': {
        if (!c.temp)
            return false;
        const double p = std::fabs((pf + pt) / 2.0);
        const double rho = c.medium == 'D' ? berrhodampf(static_cast<float>(T), static_cast<float>(p))
                                           : berrhowasser(static_cast<float>(T), static_cast<float>(p));
        v = fl == 0.0 || rho == 0.0 ? 0.0 : c.flowfactor * flow / (rho * fl * 3.6);
        v = std::fabs(v);
        return true;
    }
    case 'G': {
        const double p = std::fabs((pf + pt) / 2.0);
        const double z = c.kpress * p + 1.0;
        v = fl == 0.0 || p == 0.0 ? 0.0 : kGasVelocity * flow * T * z / (p * fl);
        v = std::fabs(v);
        return true;
    }
    default:
        return false;
    }
}

void ScoreLinks(OptRun& r, const std::vector<float>& values, Violations& vio, double& fitness)
{
    const SolverCommon& c = gBerCom;
    const BerkerArgs& a = r.ka;
    const CCalcData* cd = a.cd;
    const bool heat = c.medium == 'F' || c.medium == 'D' || c.medium == 'C';
    const bool velocityLimits = c.limVMin > 0.0 || c.limVMax > 0.0;
    for (int32_t j = 1; j <= a.links; ++j) {
        if (a.sni[j] & 0x1)
            continue;
        const int32_t na = a.knoa[j];
        const int32_t nb = a.knob[j];
        if (na < 1 || na > a.nodes || nb < 1 || nb > a.nodes)
            continue;
        const double pf = static_cast<float>(a.nodePress[na]);
        const double pt = static_cast<float>(a.nodePress[nb]);
        const double T = c.temp && a.t ? (a.t[na] + a.t[nb]) / 2.0 : c.tempm;
        if (heat && (a.sni[j] & 0x4)) {
            const double dp = pf - pt;
            if (dp - c.limDpMin < 0.0) {
                fitness += (dp - c.limDpMin) * r.penW1 - r.penB;
                vio.dpLow = true;
            }
            if (c.limDpMax - dp < 0.0) {
                fitness += (c.limDpMax - dp) * r.penW1 - r.penB;
                vio.dpHigh = true;
            }
            if (c.iprint > 1)
                GaLogGa(15296, "%ld %hd %g %g %g %g \n", j, a.sni[j], dp, dp - c.limDpMin, c.limDpMax - dp, fitness);
        }
        if (!(a.sni[j] & 0x100))
            continue;
        const int32_t i = OptionOf(r, j, values);
        if (i < 1 || i > r.k)
            continue;
        const OptOption& o = r.options[i - 1];
        const double rol = a.rol[j];
        const double con = cd && cd->conprice ? cd->conprice[j - 1] : 0.0;
        const double dia = cd && cd->diaprice ? cd->diaprice[j - 1] : 0.0;
        const double cost = o.price * rol + con * rol + dia * rol * a.dr[j];
        const int32_t param = ParamOf(r, j);
        if (param >= 1 && param < static_cast<int32_t>(r.paramCost.size()))
            r.paramCost[param] = static_cast<float>(-cost);
        fitness -= cost;
        const double flow = std::fabs(a.linkFlow[j]);
        const double marginA = o.pn - Gauge(a, na);
        if (marginA < 0.0 && o.pn > 0.0) {
            fitness += marginA * r.penW1 - r.penB;
            vio.pLow = true;
        }
        const double marginB = o.pn - Gauge(a, nb);
        if (marginB < 0.0 && o.pn > 0.0) {
            fitness += marginB * r.penW1 - r.penB;
            vio.pHigh = true;
        }
        double v = 0.0;
        if (!velocityLimits || flow <= 0.0 || !Velocity(a, j, flow, T, pf, pt, v))
            continue;
        if (v - c.limVMin < 0.0) {
            fitness += (v - c.limVMin) * r.penW2 - r.penB2;
            vio.vLow = true;
        }
        if (c.limVMax - v < 0.0) {
            fitness += (c.limVMax - v) * r.penW2 - r.penB2;
            vio.vHigh = true;
        }
        if (c.iprint > 1)
            GaLogGa(15297, "%ld %hd %g %g %g %g %g \n", j, a.sni[j], flow, v, v - c.limVMin, c.limVMax - v, fitness);
    }
}

void ScoreNodes(OptRun& r, Violations& vio, double& fitness)
{
    const SolverCommon& c = gBerCom;
    const BerkerArgs& a = r.ka;
    for (int32_t i = 1; i <= a.nodes; ++i) {
        if ((a.kni[i] & 0x4) || (a.kni[i] & 0x1) || a.nodeExtFlow[i] == 0.0)
            continue;
        const double gauge = (a.kni[i] & 0x8) ? 0.0 : Gauge(a, i);
        if (gauge == 0.0)
            fitness -= r.penB * 10.0;
        const double own = r.plimitlow && i <= r.plimitCount ? r.plimitlow[i - 1] : 0.0;
        const double lower = own != 0.0 ? own : c.limPMin;
        if (gauge - lower < 0.0) {
            fitness += (gauge - lower) * r.penW1 - r.penB;
            vio.pLow = true;
        }
        if (c.limPMax - gauge < 0.0) {
            fitness += (c.limPMax - gauge) * r.penW1 - r.penB;
            vio.pHigh = true;
        }
        if (c.iprint > 1)
            GaLogGa(15298, "%ld %hd %g %g %g %g \n", i, a.kni[i], gauge, gauge - lower, c.limPMax - gauge, fitness);
    }
}

void UpdateMarkers(OptRun& r, const Violations& v)
{
    const bool cand[kOptMarkers] = {v.dpLow, v.dpHigh, v.dpLow && v.dpHigh, v.pLow,  v.pHigh,
                                    v.pLow && v.pHigh, v.vLow, v.vHigh, v.vLow && v.vHigh};
    for (int m = 0; m < kOptMarkers; ++m)
        r.markers[m] = r.markers[m] && cand[m];
}

} // namespace

float EvaluateCandidate(OptRun& r, const std::vector<float>& values, int32_t& status)
{
    SolverCommon& c = gBerCom;
    ResetState(r);
    ApplyCandidate(r, values);
    c.errorFlag = 0;
    berker(r.ka);
    status = r.ka.code;
    double fitness = 0.0;
    if (c.errorFlag) {
        status = 0;
        fitness = -1e12;
    } else if (status > 1) {
        return 0.0f;
    }
    Violations vio;
    ScoreLinks(r, values, vio, fitness);
    if (c.qbaltol < c.maxFlowResidual)
        fitness -= c.maxFlowResidual * r.penW1;
    if (c.tolp < c.maxPressResidual)
        fitness -= c.maxPressResidual * r.penW1 * 100.0;
    ScoreNodes(r, vio, fitness);
    UpdateMarkers(r, vio);
    return static_cast<float>(fitness);
}

double ApplyResult(OptRun& r, const std::vector<float>& values, double& commonDia)
{
    BerkerArgs& a = r.ka;
    CCalcData* cd = a.cd;
    double sum = 0.0;
    for (int32_t j = 1; j <= a.links; ++j) {
        if (!(a.sni[j] & 0x100))
            continue;
        a.sni[j] = static_cast<int16_t>((a.sni[j] & ~0x1) | r.startOut[j]);
        const int32_t i = (a.sni[j] & 0x1) ? 0 : OptionOf(r, j, values);
        if (i >= 1 && i <= r.k) {
            const OptOption& o = r.options[i - 1];
            a.dr[j] = static_cast<float>(o.dr);
            a.rh[j] = static_cast<float>(o.rough);
            a.fl[j] = static_cast<float>(o.dr * o.dr * kAreaFactor);
            if (cd && cd->optval)
                cd->optval[j - 1] = static_cast<float>(o.value);
            if (cd && cd->opttyp)
                cd->opttyp[j - 1] = static_cast<int16_t>(o.record);
            commonDia = a.dr[j];
            sum += a.dr[j];
        } else {
            a.sni[j] = static_cast<int16_t>(a.sni[j] | 0x1);
        }
        if (a.sni[j] & 0x1) {
            a.dr[j] = a.rh[j] = a.fl[j] = 0.0f;
            if (cd && cd->optval)
                cd->optval[j - 1] = 0.0f;
            commonDia = 0.0;
        }
        if (r.diffdia && f_isopen(kGaUnit))
            std::fprintf(f_unitfile(kGaUnit), "%ld %g \n", static_cast<long>(j), a.dr[j]);
    }
    return sum;
}
