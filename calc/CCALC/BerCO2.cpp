// Table lookups of carbon dioxide: the interpolator and the saturation line.
#include "calc/CCALC/BerCO2.h"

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
