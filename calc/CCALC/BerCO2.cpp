// Table lookups of carbon dioxide: the interpolator, the saturation line and
// the density with its phase.
#include "calc/CCALC/BerCO2.h"

#include "calc/CCALC/BerCO2Grid.h"

#include <cmath>
#include <cstdlib>

void CTableInterp::Init(const double* g, const double* v, int n)
{
    grid = g;
    values = v;
    count = n;
    savedInterval = 0;
    near = 0;
    const int span = static_cast<int>(std::pow(static_cast<double>(n), 0.25));
    nearSpan = span > 0 ? span : 1;
}

int CTableInterp::Bisect(int lo, int hi, double x) const
{
    while (hi - lo > 1) {
        const int mid = (hi + lo) / 2;
        if (grid[mid] <= x)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

void CTableInterp::Remember(int lo, int from)
{
    near = std::abs(lo - from) <= nearSpan ? 1 : 0;
    savedInterval = lo;
}

int CTableInterp::FindInterval(double x)
{
    const int lo = Bisect(0, count - 1, x);
    Remember(lo, savedInterval);
    return lo;
}

int CTableInterp::FindIntervalNear(double x)
{
    const int s = savedInterval;
    int lo = s, hi = s, inc = 1;
    if (grid[s] <= x) {
        for (;;) {
            hi = lo + inc;
            if (hi >= count - 1) {
                hi = count - 1;
                break;
            }
            if (x < grid[hi])
                break;
            lo = hi;
            inc *= 2;
        }
    } else {
        for (;;) {
            lo = hi - inc;
            if (lo < 1) {
                lo = 0;
                break;
            }
            if (x >= grid[lo])
                break;
            hi = lo;
            inc *= 2;
        }
    }
    lo = Bisect(lo, hi, x);
    Remember(lo, s);
    return lo;
}

double CTableInterp::IntervalValue(int j, double x) const
{
    if (grid[j + 1] == grid[j])
        return values[j];
    return values[j] + (x - grid[j]) / (grid[j + 1] - grid[j]) * (values[j + 1] - values[j]);
}

double CTableInterp::Value(double x)
{
    const int j = Interval(x);
    lastInterval = j;
    return IntervalValue(j, x);
}

namespace {

constexpr int kSatCount = 25;
constexpr double kSatT[kSatCount] = {0.0,    218.15, 223.15, 228.15, 233.15, 238.15, 243.15, 248.15, 253.15,
                                     258.15, 263.15, 268.15, 273.15, 278.15, 283.15, 288.15, 293.15, 295.15,
                                     297.15, 298.15, 299.15, 301.15, 303.15, 304.15, 304.21};
constexpr double kSatP[kSatCount] = {0.0,    5.547,  6.837,  8.337,  10.07,  12.05,  14.3,   16.85,  19.72,
                                     22.93,  26.51,  30.47,  34.851, 39.695, 45.022, 50.871, 57.291, 59.98,
                                     62.82,  64.342, 65.77,  68.85,  72.137, 73.72,  73.835};

} // namespace

float CO2SatPress(float T)
{
    if (T >= 304.21f)
        return -1.0f;
    if (T <= 216.58f)
        return 0.0f;
    static CTableInterp sat;
    static bool ready = false;
    if (!ready) {
        sat.Init(kSatT, kSatP, kSatCount);
        ready = true;
    }
    return static_cast<float>(sat.Value(T));
}

namespace {

constexpr int kGas = 1;
constexpr int kLiquid = 2;
constexpr int kSuper = 4;
constexpr double kCritT = 304.21;
constexpr double kCritP = 73.835;

// The grids' abscissae; for the grids only the search of the interpolator
// is used.
struct DensityLookup {
    double press[kCO2GridRows];
    double temp[kCO2GridCols];
    CTableInterp satT; // saturation temperature over pressure
    CTableInterp pGrid;
    CTableInterp tGrid;

    DensityLookup()
    {
        for (int i = 0; i < kCO2GridRows; ++i)
            press[i] = 2.75 * i;
        for (int j = 0; j < kCO2GridCols; ++j)
            temp[j] = 228.15 + 5.0 * j;
        satT.Init(kSatP, kSatT, kSatCount);
        pGrid.Init(press, press, kCO2GridRows);
        tGrid.Init(temp, temp, kCO2GridCols);
    }
};

struct Corner {
    double rho;
    int phase;
};

// Replaces corners of another phase so that only values of `phase` mix.
void SamePhase(int phase, Corner& e, Corner& g, Corner& o, Corner& l)
{
    if (phase == kLiquid) {
        if (l.phase != kLiquid)
            l.rho = o.rho;
        if (e.phase != kLiquid)
            e.rho = g.rho = o.rho;
        else if (g.phase != kLiquid)
            g.rho = e.rho;
    } else if (phase == kSuper) {
        if (o.phase != kSuper)
            o.rho = l.rho;
        if (e.phase != kSuper)
            e.rho = g.rho = l.rho;
        else if (g.phase != kSuper)
            g.rho = l.rho;
    } else {
        if (e.phase != kGas)
            e.rho = g.rho;
        if (l.phase != kGas)
            o.rho = l.rho = g.rho;
        else if (o.phase != kGas)
            o.rho = l.rho;
    }
}

} // namespace

int CO2Density(double p, double T, double& density)
{
    density = 0.0;
    if (!(p >= 0.0 && p < 550.0 && T >= 228.15 && T < 323.15))
        return 0;
    static DensityLookup look;
    const int c = look.tGrid.Interval(T);
    const int d = look.pGrid.Interval(p);
    const bool below = p < kCritP;
    int phase = kLiquid;
    if (T >= kCritT)
        phase = below ? kGas : kSuper;
    else if (below && look.satT.Value(p) <= T)
        phase = kGas;
    const auto at = [](int row, int col) { return Corner{kCO2GridDensity[row][col], kCO2GridPhase[row][col]}; };
    Corner e = at(d, c), g = at(d, c + 1), o = at(d + 1, c), l = at(d + 1, c + 1);
    SamePhase(phase, e, g, o, l);
    const double b = (p - look.press[d]) / (look.press[d + 1] - look.press[d]);
    const double cc = (T - look.temp[c]) / (look.temp[c + 1] - look.temp[c]);
    density = (1 - b) * (1 - cc) * e.rho + b * (1 - cc) * o.rho + b * cc * l.rho + (1 - b) * cc * g.rho;
    return phase;
}
