// The runoff computation of one node's drain areas: peak coefficients from
// the table of rain intensities and slope groups, the dry-weather flow and
// the outflow series.
#include "SOURCE/extcalc/RainRunoff.h"

#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTxtBadIntensity = 2806;

// The step of the last design-rain series.
float sRainSeriesStep = 0;

struct CoeffPair {
    float k1;
    float k0;
};

// Peak runoff coefficients by rain intensity (rows: up to 75, 75, 100, 130,
// 180, 225) and slope group: coefficient = k1 * paving / 100 + k0.
constexpr CoeffPair kPeakCoeffs[6][4] = {
    {{0.92f, 0.00f}, {0.92f, 0.00f}, {0.92f, 0.00f}, {0.95f, 0.00f}},
    {{0.92f, 0.00f}, {0.92f, 0.00f}, {0.92f, 0.00f}, {0.95f, 0.00f}},
    {{0.92f, 0.00f}, {0.84f, 0.10f}, {0.79f, 0.15f}, {0.75f, 0.20f}},
    {{0.92f, 0.00f}, {0.80f, 0.15f}, {0.75f, 0.20f}, {0.66f, 0.30f}},
    {{0.85f, 0.10f}, {0.67f, 0.30f}, {0.51f, 0.45f}, {0.42f, 0.55f}},
    {{0.65f, 0.30f}, {0.53f, 0.45f}, {0.37f, 0.60f}, {0.24f, 0.74f}},
};

// The row below the intensity, the intensity above that row and the span
// of the row to the next one.
struct IntensityRow {
    int row;
    int offset;
    int span;
};

IntensityRow RowOfIntensity(int R)
{
    if (R <= 75)
        return {0, 0, 75};
    if (R <= 100)
        return {1, R - 75, 25};
    if (R <= 130)
        return {2, R - 100, 30};
    if (R <= 180)
        return {3, R - 130, 50};
    return {4, R - 180, 45};
}

// The rain of the design rain in step I of the cascade's finer steps: the
// storages' unit hydrograph (three equal linear storages) convolved with
// the coarse depths, each spread over its ten finer steps.
float CascadeRain(const GenFileParams& Gen, int I, float Dt, float K)
{
    const bool fineSteps = Dt <= K;
    const float f = fineSteps ? K : Dt;
    float a = 0;
    for (int j = 0; j <= std::min(I, 119); ++j) {
        const float jj = fineSteps ? float(I + 1 - j) * Dt / K : float(I + 1 - j);
        a += Gen.EulerDepths[j / 10] * jj * jj * std::exp(-jj) * (1 / (2 * f)) * Dt;
    }
    return a;
}

} // namespace

int SlopeGroup(const FLAECHE& Area)
{
    if (Area.slope < 1)
        return 1;
    if (Area.slope < 4)
        return 2;
    return Area.slope < 10 ? 3 : 4;
}

int PeakRunoffCoeff(int R, const FLAECHE& Area, float* Coeff)
{
    if (Area.givenCoeff > 1e-20f) {
        *Coeff = Area.givenCoeff;
        return 0;
    }
    *Coeff = 0;
    if (R < 0 || R > 225) {
        if (R < 256)
            return 1;
        MessageDlogTxt(kTxtBadIntensity);
        return -1;
    }
    const size_t g = size_t(SlopeGroup(Area) - 1);
    const IntensityRow row = RowOfIntensity(R);
    const CoeffPair& lo = kPeakCoeffs[row.row][g];
    const CoeffPair& hi = kPeakCoeffs[row.row + 1][g];
    const float k1 = lo.k1 + (hi.k1 - lo.k1) * float(row.offset) / float(row.span);
    const float k0 = lo.k0 + (hi.k0 - lo.k0) * float(row.offset) / float(row.span);
    *Coeff = Area.paving * 0.01f * k1 + k0;
    return 0;
}

int AreaRunoff(const GenFileParams& Gen, FLAECHE& Area, float* Runoff)
{
    float psi = 0;
    const int result = PeakRunoffCoeff(Gen.REGSP, Area, &psi);
    if (result != 0)
        BaseStatusBarText(0, "%s", "WARNUNG: SpAbflussBw\n");
    if (result == -1)
        return -1;
    Area.peakCoeff = psi;
    if (Gen.USEULER) {
        *Runoff = psi * Area.area;
        return 0;
    }
    const int t = Gen.ENDREGT - Gen.STREGT;
    const float phi = 38.0f / float(t + 9) * (1 / std::pow(Gen.REGHN, 0.25f) - 0.369f);
    *Runoff = float(Gen.REGSP) * phi * psi * Area.area;
    return 0;
}

int SumAreaRunoff(const GenFileParams& Gen, RunoffSum& Sum)
{
    float weighted = 0, areas = 0;
    for (FLAECHE& a : Sum.areas) {
        float runoff = 0;
        if (AreaRunoff(Gen, a, &runoff) == -1) {
            TraceMsgRaw("WARNUNG: Minimale Regendauer unterschritten (%s)\n", Sum.label.c_str());
            return -1;
        }
        Sum.runoffSum += runoff;
        weighted += a.timeConstant * a.area;
        areas += a.area;
    }
    // Without area there is nothing to weigh: the mean stays 0 (and the
    // cascade takes 1) instead of 0 / 0.
    Sum.meanTimeConstant = areas != 0 ? weighted / areas : 0;
    return 0;
}

DryWeather DryWeatherFlow(const GenFileParams& Gen, const RunoffSum& Sum)
{
    DryWeather d;
    for (const FLAECHE& a : Sum.areas) {
        const float perHead = a.consPerHead != 0 ? a.consPerHead : Gen.FIXWS;
        const float hours = a.useHours != 0 ? a.useHours : Gen.STDANS;
        if (a.inhabitants != 0 && hours != 0)
            d.foul += a.inhabitants * perHead / hours / 3600;
        d.commercial += a.commercial * a.area;
        d.extraneous += a.extraneous * a.area;
    }
    return d;
}

void ComputeHydrograph(const GenFileParams& Gen, RunoffSum& Sum)
{
    const float e = (Sum.dryWeather + Sum.extraFlow) / 1000;
    if (!Gen.USEULER) {
        Sum.series[0] = Sum.series[1] = e;
        Sum.series[2] = Sum.series[3] = Sum.runoffSum / 1000 + e;
        Sum.series[4] = e;
        return;
    }
    const float interval = Gen.EulerInterval;
    const float dt = Gen.SPKASKADE ? interval / 10 : interval;
    sRainSeriesStep = dt;
    if (dt == 0)
        return;
    // The steps are counted with a little slack so that a duration of a
    // whole number of steps is not cut by one through the float step.
    const int n = std::clamp(int(std::floor(double(Gen.BERZEIT) / double(dt) + 1e-4)), 0, RUNOFF_STEPS);
    const float k = Sum.meanTimeConstant != 0 ? Sum.meanTimeConstant : 1.0f;
    for (int i = 0; i < n; ++i) {
        float a = 0;
        if (Gen.SPKASKADE)
            a = CascadeRain(Gen, i, dt, k);
        else if (i < 12)
            a = Gen.EulerDepths[i];
        Sum.series[i] = a / (interval * 60) * 10 * Sum.runoffSum + e;
    }
}

int ComputeRunoff(const GenFileParams* Gen, RunoffSum& Sum)
{
    if (!Gen)
        return 1;
    if (SumAreaRunoff(*Gen, Sum) == -1)
        return -1;
    const DryWeather d = DryWeatherFlow(*Gen, Sum);
    Sum.dryWeather = d.foul + d.commercial + d.extraneous;
    ComputeHydrograph(*Gen, Sum);
    return 0;
}

float RainSeriesStep()
{
    return sRainSeriesStep;
}
