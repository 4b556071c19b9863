// The weighted equation system of the state estimation: its layout, its
// weights, the matrix of one sub-network and the right-hand side of each
// solve.
#include "calc/CCALC/BerSEDetail.h"

#include "calc/CCALC/BerKfak.h"
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/F77Units.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace se_detail {

namespace {

constexpr int16_t kNodePreset = 0x1;
constexpr int16_t kNodeEstimated = 0x2;
constexpr int16_t kLinkOff = 0x1;
constexpr int16_t kLinkOfftake = 0x4;
constexpr int16_t kLinkSetPoint = 0x8;
constexpr int16_t kLinkRegState = 0x20;
constexpr int16_t kLinkFixedFlow = 0x200;
constexpr int16_t kLinkFeed = 0x800;
constexpr int16_t kLinkNonPipe = kLinkOfftake | kLinkFeed | kLinkSetPoint | kLinkFixedFlow;

// An index error: to BER.LOG, and with iprint > 1 to BER.TXT.
void IndexError(const char* text)
{
    if (std::FILE* f = f_unitfile(gBerCom.nulog))
        std::fputs(text, f);
    if (gBerCom.iprint > 1)
        if (std::FILE* f = f_unitfile(gBerCom.nutxt))
            std::fputs(text, f);
}

// The line-pack coefficient of a node in a time-dependent gas run.
double LinePack(const SESubnet& s, const SEState& st, int32_t v)
{
    double vol = 0;
    for (int32_t e = s.FirstEnd(v); e != 0; e = s.nextEnd[e]) {
        const int32_t j = s.LinkOf(e);
        const double len = std::max<double>(st.rol ? st.rol[j] : 0.0, gBerCom.lmin);
        const double d = st.dr ? st.dr[j] : 0.0;
        vol += len * d * d * 7.85398163e-7;
    }
    const double k = st.realGas ? st.realGas[v] : 0.0;
    const double temp = st.temp ? st.temp[v] : 0.0;
    const double den = k * temp * st.stepSecs;
    return den > 0 ? (273.15 * 1800 / 1.01325) * vol / den : 0.0;
}

bool IsReference(const SESubnet& s, CCalcArrTable& t, int32_t v)
{
    return gSECells.ponline == 1 ? *t.ktomes.At(v - 1) != 0 : (s.kni[v] & kNodePreset) != 0;
}

// The density-corrected value of a flow station.
double DensityCorrected(const SEStations& st, int32_t k, double v, double rho)
{
    const char medium = gBerCom.medium;
    double rhoMeter = st.Get(st.rhoref, k);
    if (medium == 'D' || medium == 'G') {
        const float tref = st.Get(st.tempref, k), pref = st.Get(st.pref, k);
        float temp = tref != 0.0f ? tref + 273.15f : 0.0f;
        float press = pref != 0.0f ? pref + 1.01325f : 0.0f;
        if (temp != 0.0f && press != 0.0f) {
            float tk = temp, pk = press;
            const double z = berkoch(tk, pk);
            rhoMeter = z != 0 ? press * 0.805 * (273.15 / gBerCom.patm) / (temp * z) : 0.0;
        }
    }
    double f = rhoMeter != 0 ? rho / rhoMeter : 1.0;
    if (f > 2) {
        BerLogObjMsg(2, 69, k, "Dichtekorrekturfaktor = %ld", long(f));
        f = 2;
    }
    const char meter = st.Letter(st.metertyp, k);
    if (meter == 'W')
        return v * f;
    if (meter == 'D')
        return v * std::sqrt(f);
    return v;
}

} // namespace

void Layout::Set(int32_t m_, int32_t n_, int32_t kF_, int32_t G_, int32_t L_, int32_t C_)
{
    m = m_, n = n_, kF = kF_, G = G_, L = L_, C = C_;
    rN = m;
    rF = m + n;
    rG = rF + kF;
    rL = rG + G;
    d1 = rL + L;
    xP = d1;
    xQ = xP + n;
    xC = xQ + L;
    xG = xC + C;
    d0 = xG + G;
}

void System::Add(int32_t r, int32_t c, double v)
{
    val.push_back(v);
    row.push_back(r);
    col.push_back(c);
    if (r != c) {
        val.push_back(v);
        row.push_back(c);
        col.push_back(r);
    }
}

Weights MakeWeights(const GenFileParams& g, int32_t n)
{
    Weights w;
    w.sigmaP = g.SIGMAP != 0 ? g.SIGMAP / 100.0 : 0.02;
    w.sigmaF = g.SIGMAFLOW != 0 ? g.SIGMAFLOW / 100.0 : 0.02;
    const double gp = 20.0 * w.sigmaP;
    w.gp = 1.0 / (gp != 0 ? gp : 1.0);
    w.fq = 1.0 / (10.0 * w.sigmaF);
    w.phi = 3.141 / (n + 1);
    w.seregul = (1.0 - std::cos(w.phi)) * w.fq;
    w.eps = g.KALIBREGF > 0 ? 0.001 * g.KALIBREGF : 0.001;
    return w;
}

double StationWeight(const SEStations& st, int32_t s, double fallback)
{
    if (s < 1)
        return fallback;
    const float sigma = st.Get(st.sigmamess, s);
    return sigma != 0.0f ? 1.0 / sigma : fallback;
}

int32_t Assemble(System& sys, const SESubnet& s, SEState& st, CCalcArrTable& t, CCalcData& cd,
                 const SEStations& stations)
{
    const Layout& L = sys.lay;
    const Weights& w = sys.w;
    const SECells& e = gSECells;
    sys.refNode.assign(1, 0);
    sys.refStation.assign(1, 0);
    sys.refWeight.assign(1, 0.0);
    sys.fRow.assign(L.L + 1, 0);
    sys.estNodeOf.assign(L.n + 1, 0);
    sys.linkOf.assign(L.L + 1, 0);
    int32_t c = 0;
    char line[160];
    for (int32_t v = s.first; v != 0; v = s.nodeNext[v]) {
        const int32_t j = st.estNode[v];
        if (j == 0)
            continue;
        if (j > L.n) {
            std::snprintf(line, sizeof line, " Index I = %ld groesser als Anzahl Knoten = %ld; Knoten = %ld \n", long(j),
                          long(L.n), long(v));
            IndexError(line);
            return 20;
        }
        sys.estNodeOf[j] = v;
        const bool estimated = (s.kni[v] & kNodeEstimated) != 0;
        const double inflow = estimated ? 0.0 : st.qe[v];
        const double pack = st.gasLine ? LinePack(s, st, v) : 0.0;
        // References beyond the m rows of the layout would overwrite the
        // balance rows; they are left out (fewer ones leave an empty row
        // that the factorisation reports).
        if (IsReference(s, t, v) && static_cast<int32_t>(sys.refNode.size()) <= L.m) {
            const int32_t r = static_cast<int32_t>(sys.refNode.size());
            const int32_t station = e.ponline == 1 ? *t.ktomes.At(v - 1) : 0;
            const double weight = e.ponline == 1 ? StationWeight(stations, station, w.gp) : w.gp;
            sys.refNode.push_back(v);
            sys.refStation.push_back(station);
            sys.refWeight.push_back(weight);
            sys.Add(r, r, w.seregul);
            sys.Add(r, L.xP + j, weight);
        }
        const int32_t row = L.rN + j;
        if (estimated || (e.pqEstimate && inflow != 0.0)) {
            if (e.seCalcFlow && estimated && c < L.C)
                sys.Add(row, L.xC + ++c, 1.0);
            else
                sys.Add(row, row, w.seregul);
        }
        for (int32_t x = s.FirstEnd(v); x != 0; x = s.nextEnd[x]) {
            const int32_t l = *t.linelink.At(s.LinkOf(x) - 1);
            if (l >= 1 && l <= L.L)
                sys.Add(row, L.xQ + l, x <= s.lmax ? -1.0 : 1.0);
        }
        if (st.gasLine && pack != 0.0)
            sys.Add(row, L.xP + j, -pack);
        if (gBerCom.iprint > 11 && st.gasLine)
            f_wrtseq(gBerCom.nulog, "(' K,V,F,PA,P,QE:',1x,i5,5(1x,e10.4))", "%ld %g %g %g %g %g \n", v, pack,
                     st.realGas ? st.realGas[v] : 0.0, st.press[v], st.press[v], inflow);
        if (gBerCom.iprint > 4)
            f_wrtseq(gBerCom.nulog, "(' K,QE,P2,S2,F2,MQ:',1x,i5,5(1x,e10.3))", "%ld %g %g %g %g %g \n", v, inflow,
                     w.gp * w.gp, w.seregul, pack, 1.0);
        st.balance[v] = inflow + (st.timeStep && st.storage ? st.storage[v] : 0.0);
    }
    int32_t fNext = 0;
    const double* zone = static_cast<const double*>(SEAutoColumn(cd, "RAUZONE"));
    for (int32_t v = s.first; v != 0; v = s.nodeNext[v])
        for (int32_t x = s.FirstEnd(v); x != 0; x = s.nextEnd[x]) {
            if (x > s.lmax)
                continue;
            const int32_t i = x;
            const int32_t l = *t.linelink.At(i - 1);
            if (l == 0)
                continue;
            if (l > L.L) {
                std::snprintf(line, sizeof line, " Index LL = %ld groesser als Anzahl Strecken = %ld; Strecke %ld \n",
                              long(l), long(L.L), long(i));
                IndexError(line);
                return 21;
            }
            sys.linkOf[l] = i;
            const int16_t flags = s.sni[i];
            const bool pipe = !(flags & kLinkNonPipe);
            const int32_t station = e.nmess > 0 ? *t.ltomes.At(i - 1) : 0;
            const double weight = StationWeight(stations, station, w.fq);
            const int32_t a = st.estNode[s.knoa[i]], b = st.estNode[s.knob[i]];
            if (pipe && a != 0 && b != 0) {
                const double d2 = st.deriv2 ? st.deriv2[i] : 0.0;
                sys.Add(L.rL + l, L.xQ + l, st.deriv[i] + d2);
                sys.Add(L.rL + l, L.xP + a, -1.0);
                sys.Add(L.rL + l, L.xP + b, 1.0);
            }
            if (!pipe)
                sys.Add(L.rL + l, L.xQ + l, weight);
            if (gBerCom.iprint > 4 && pipe)
                f_wrtseq(gBerCom.nulog, "(' L,SW2,SP2,MP:',1x,i4,3(1x,e12.4))", "%ld %g %g %g \n", i, weight * weight,
                         st.deriv[i], 1.0);
            if (pipe && station > 0 && e.pqEstimate && fNext < L.kF) {
                const int32_t r = L.rF + ++fNext;
                sys.fRow[l] = r;
                sys.Add(r, L.xQ + l, weight);
                sys.Add(r, r, w.seregul);
            }
            if (L.G > 0 && pipe && zone && t.rkoff.mData && t.roughord.mData) {
                const float k = *t.rkoff.At(i - 1);
                const int32_t group = static_cast<int32_t>(zone[i - 1]);
                const int32_t u = k != 0.0f && group > 0 ? *t.roughord.At(group - 1) : 0;
                if (u >= 1 && u <= L.G)
                    sys.Add(L.rL + l, L.xG + u, k);
            }
        }
    for (int32_t g = 1; g <= L.G; ++g) {
        sys.Add(L.rG + g, L.rG + g, w.eps);
        sys.Add(L.rG + g, L.xG + g, w.eps);
    }
    return 0;
}

void RightHandSide(const System& sys, const SESubnet& s, SEState& st, CCalcArrTable& t, CCalcData& cd,
                   const SEStations& stations, const GenFileParams& g)
{
    const Layout& L = sys.lay;
    const auto b = [&t](int32_t p) -> double& { return *t.b.At(p - 1); };
    for (int32_t p = 1; p <= L.d0; ++p)
        b(p) = 0.0;
    for (int32_t j = 1; j <= L.n; ++j) {
        const int32_t v = sys.estNodeOf[j];
        if (v != 0)
            b(L.rN + j) = -st.balance[v];
    }
    const float* pmess = static_cast<const float*>(SEAutoColumn(cd, "PMESS"));
    for (int32_t r = 1; r < static_cast<int32_t>(sys.refNode.size()); ++r) {
        const int32_t v = sys.refNode[r];
        const double h = AtmPressAtHeight(st.gh ? st.gh[v] : 0.0f);
        const int32_t station = sys.refStation[r];
        const double u = gSECells.ponline == 1 && station >= 1 ? stations.Get(stations.usedvalue, station)
                                                               : (pmess ? pmess[v - 1] : 0.0);
        b(r) = (u + h) * sys.refWeight[r];
    }
    for (int32_t r = 1; r <= st.regCount && st.regIndicator && st.regSubnet; ++r) {
        const int32_t i = st.regFirst + r - 1;
        const int16_t f = s.sni[i];
        if ((f & kLinkOff) || !(f & kLinkSetPoint) || (f & kLinkRegState) || st.regSubnet[r] != s.subnet)
            continue;
        const int32_t a = st.estNode[s.knoa[i]];
        if (a == 0)
            break;
        const double in = st.qe[s.knob[i]];
        if (st.regIndicator[r] > 0 && in > 0)
            b(L.rN + a) += in;
    }
    const bool density = g.DENSCORR && gSECells.seiter >= 3 && t.rhok.mData;
    for (int32_t l = 1; l <= L.L; ++l) {
        const int32_t i = sys.linkOf[l];
        if (i == 0)
            continue;
        const int16_t flags = s.sni[i];
        const bool pipe = !(flags & kLinkNonPipe);
        if (pipe)
            b(L.rL + l) = -st.cap[i];
        const int32_t k = gSECells.nmess > 0 ? *t.ltomes.At(i - 1) : 0;
        double v = 0.0;
        double weight = sys.w.fq;
        if (k > 0 && stations.Get(stations.usedvalue, k) != 0.0f) {
            v = stations.Get(stations.usedvalue, k);
            if (density) {
                const int32_t at = (flags & kLinkFeed) ? s.knob[i] : s.knoa[i];
                v = DensityCorrected(stations, k, v, *t.rhok.At(at - 1));
            }
            st.flow[i] = v;
            weight = StationWeight(stations, k, sys.w.fq);
        } else if (flags & kLinkFixedFlow) {
            v = st.flow[i];
        }
        if (!pipe)
            b(L.rL + l) = v * weight;
        else if (sys.fRow[l] > 0)
            b(sys.fRow[l]) = v * weight;
    }
}

Layout CurrentLayout(const SEState& st)
{
    const SECells& e = gSECells;
    Layout lay;
    const int32_t groups = e.serough && e.seiter > 1 ? st.nrgroup : 0;
    lay.Set(e.npmess, st.n, e.pqEstimate ? e.nqmess : 0, groups, st.L, e.seCalcFlow ? e.nqest : 0);
    return lay;
}

} // namespace se_detail
