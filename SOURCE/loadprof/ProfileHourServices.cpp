// The hourly profile adjustments on the consumption profiles' own
// temperature correction and run-hour scaling.
#include "SOURCE/loadprof/ProfileHourServices.h"

#include "SOURCE/loadprof/ConsumptionProfiles.h"

void ProfileTempCorrection(double& Value, double T, double Coefficient, int Flag)
{
    if (Coefficient == 0)
        return;
    TemperatureCorrectionDefault(Value, T, Coefficient, Flag, nullptr);
}

void ProfileYearScaling(double& Value, double YearlySum)
{
    ScaleByYearlyRunHours(Value, YearlySum);
}
