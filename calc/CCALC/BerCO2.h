// Carbon dioxide from tables: a piecewise linear interpolator on an
// ascending grid whose search starts from where the last lookup ended, the
// saturation pressure over temperature and the density with its phase over
// pressure and temperature.
#pragma once

class CTableInterp {
public:
    // The grid and values are not owned and must outlive the interpolator.
    void Init(const double* grid, const double* values, int count);
    // The interval of x by bisection over the whole grid.
    int FindInterval(double x);
    // The interval of x by a widening search from the remembered interval.
    int FindIntervalNear(double x);
    // The interval by the search the near flag chooses.
    int Interval(double x) { return near == 1 ? FindIntervalNear(x) : FindInterval(x); }
    // The interpolated value at x (outside the grid the end intervals are
    // extended linearly).
    double Value(double x);
    double IntervalValue(int j, double x) const;

    int count = 0;
    int lastInterval = 0;
    int savedInterval = 0;
    int nearSpan = 1;
    const double* grid = nullptr;
    const double* values = nullptr;
    int near = 0;

private:
    int Bisect(int lo, int hi, double x) const;
    void Remember(int lo, int from);
};

// Saturation pressure of CO2 in bar at T (K): -1 at or above the critical
// temperature 304.21 K, 0 at or below the triple point 216.58 K.
float CO2SatPress(float T);

// Phase code (1 gas, 2 liquid, 4 supercritical) and density in kg/m3 of CO2
// at p (bar) and T (K), interpolated on the density grid among values of
// that phase only; 0 with density 0 outside 0 <= p < 550 and
// 228.15 <= T < 323.15.
int CO2Density(double p, double T, double& density);
