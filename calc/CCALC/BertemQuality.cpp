// The values the temperature sweep carries besides heat when the quality
// switch is on: the node quality value b (in heat networks the share of
// heat generator 1), the tracked normal density and viscosity, the further
// quality columns (or the shares of the other heat generators) and the age
// of the medium since its feed, each mixed in proportion to the flows.
#include "calc/CCALC/BertemSweep.h"

#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/BerTempDetail.h"
#include "calc/CCALC/CalcData.h"
#include "SOURCE/base/Assert.h"

#include <algorithm>
#include <cmath>

namespace bertem_detail {

namespace {

constexpr double kNoAge = 1e20;

double Read(float* column, int32_t n)
{
    return column ? column[n - 1] : 0.0;
}

void Write(float* column, int32_t n, double v)
{
    if (column)
        column[n - 1] = static_cast<float>(v);
}

} // namespace

float* TempSweep::QualColumn(int32_t k) const
{
    return a.cd && k < kCalcMaxQual ? a.cd->quali[k] : nullptr;
}

float* TempSweep::QualGiven(int32_t k) const
{
    return a.cd && k < kCalcMaxQual ? a.cd->qualm[k] : nullptr;
}

void TempSweep::QualStart()
{
    minAge = kNoAge;
    maxAge = 0.0;
    sumB = sumRhon = sumEta = sumTmed = 0.0;
    std::fill_n(qualSum.begin(), std::min(qualCount, MAXQUALCOUNT), 0.0);
}

// A feed brings its own (or its given) values; ages count from here.
// False when the quality count exceeds the buffers: the sweep ends.
bool TempSweep::QualFeed(int32_t n)
{
    const double b = a.b ? a.b[n] : 0.0;
    sumB = source == 0 ? b * ext : (source == 1 ? 100.0 * ext : 0.0);
    sumEta = Read(a.cd ? a.cd->eta : nullptr, n) * ext;
    sumRhon = Read(a.cd ? a.cd->rhon : nullptr, n) * ext;
    if (qualCount >= MAXQUALCOUNT) {
        AssertFailed("CalcData->qualcount < MAXQUALCOUNT", "Bertem", __LINE__);
        return false;
    }
    const int32_t sources = a.cd ? a.cd->sourceCount : 0;
    for (int32_t k = 0; k < qualCount; ++k) {
        if (float* given = QualGiven(k))
            qualSum[k] = given[n - 1] * ext;
        else if (k < sources - 1)
            qualSum[k] = source == k + 2 ? 100.0 * ext : 0.0;
        else
            qualSum[k] = Read(QualColumn(k), n) * ext;
    }
    minAge = maxAge = 0.0;
    sumTmed = 0.0;
    return true;
}

// The velocity in the link in m/s.
double TempSweep::Velocity(const Inflow& in) const
{
    const double fl = Get(a.fl, in.j);
    if (fl == 0.0)
        return 0.0;
    const int32_t na = a.knoa[in.j], nz = a.knob[in.j];
    const double pm = (a.nodePress[na] + a.nodePress[nz]) / 2.0;
    const double Tm = c.temp ? (a.t[na] + a.t[nz]) / 2.0 : c.tempm;
    double rho = c.rhon[0];
    double v = 0.0;
    if (c.medium == 'W') {
        v = ff * in.q / (fl * 3600.0);
    } else if (ThermalGroup(c.medium) && c.temp) {
        const bool steam = SteamNode(a, na) && SteamNode(a, nz);
        rho = steam ? berrhodampf(static_cast<float>(Tm), static_cast<float>(pm))
                    : berrhowasser(static_cast<float>(Tm), static_cast<float>(pm));
        v = rho > 0.0 ? ff * in.q / (fl * 3.6 * rho) : 0.0;
    } else if (c.medium == 'G') {
        const double K = c.kpress * pm + 1.0;
        v = pm != 0.0 ? normFlowFactor * in.q * Tm * K / (pm * fl) : 0.0;
        rho = Tm * K != 0.0 ? c.rhon[0] * 273.15 * pm / (Tm * 1.013 * K) : 0.0;
    }
    if (c.iprint > 3)
        BerLog(15321, "%ld %g %g \n", in.j, v, (a.gh[na] - a.gh[nz]) * rho * 9.80665e-05);
    return v;
}

// The upstream values of an inflow after its travel time.
void TempSweep::QualInflow(Inflow& in)
{
    float* rhonCol = a.cd ? a.cd->rhon : nullptr;
    float* etaCol = a.cd ? a.cd->eta : nullptr;
    in.bu = a.b ? a.b[in.up] : 0.0;
    in.ru = Read(rhonCol, in.up);
    if (in.ru == 0.0)
        in.ru = c.rhon[0];
    in.eu = Read(etaCol, in.up);
    if (in.eu == 0.0)
        in.eu = c.eta;
    for (int32_t k = 0; k < std::min(qualCount, MAXQUALCOUNT); ++k)
        qualUp[k] = Read(QualColumn(k), in.up);
    const double v = Velocity(in);
    double tt = v == 0.0 ? kNoAge : a.rol[in.j] / std::fabs(v);
    if (!in.plainPipe)
        tt = 0.0;
    in.tt = tt / 3600.0;
    float* tmin = a.cd ? a.cd->tmin : nullptr;
    float* tmax = a.cd ? a.cd->tmax : nullptr;
    minAge = std::min(minAge, Read(tmin, in.up) + in.tt);
    maxAge = std::max(maxAge, Read(tmax, in.up) + in.tt);
    if (c.decayTime > 0.0 && in.bu > c.decayFloor)
        in.bu = (in.bu - c.decayFloor) * std::exp(-in.tt / c.decayTime) + c.decayFloor;
}

void TempSweep::QualAdd(const Inflow& in)
{
    sumB += in.bu * in.q;
    sumRhon += in.ru * in.q;
    sumEta += in.eu * in.q;
    for (int32_t k = 0; k < std::min(qualCount, MAXQUALCOUNT); ++k)
        qualSum[k] += qualUp[k] * in.q;
    sumTmed += (Read(a.cd ? a.cd->tmed : nullptr, in.up) + in.tt) * in.q;
}

void TempSweep::QualNodeResult(int32_t n)
{
    float* rhonCol = a.cd ? a.cd->rhon : nullptr;
    float* etaCol = a.cd ? a.cd->eta : nullptr;
    const int32_t count = std::min(qualCount, MAXQUALCOUNT);
    if (std::fabs(sumQ) >= c.smallFlow) {
        Put(a.b, n, sumB / sumQ);
        Write(etaCol, n, sumEta / sumQ);
        Write(rhonCol, n, sumRhon / sumQ);
        for (int32_t k = 0; k < count; ++k)
            Write(QualColumn(k), n, qualSum[k] / sumQ);
    } else {
        Put(a.b, n, c.b0);
        if (!(Thermal() && SteamNode(a, n))) {
            Write(etaCol, n, c.eta);
            Write(rhonCol, n, c.rhon[0]);
        }
        for (int32_t k = 0; k < count; ++k)
            Write(QualColumn(k), n, 0.0);
    }
    if (a.cd) {
        Write(a.cd->tmin, n, minAge);
        Write(a.cd->tmax, n, maxAge);
        Write(a.cd->tmed, n, sumQ != 0.0 ? sumTmed / sumQ : 0.0);
    }
}

} // namespace bertem_detail
