// The line loads and profile factors of the exchange files, on the
// balancing's own distribution and profile corrections.
#include "SOURCE/loadprof/ExchangeLoadServices.h"

#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/loadprof/ConsumptionPasses.h"
#include "SOURCE/loadprof/ConsumptionProfiles.h"

int DistributeLineLoads(std::vector<float>& Inflows)
{
    if (Inflows.empty())
        return 0;
    // The distribution counts the loads into the balancing's report; an
    // export is no balancing.
    const int32_t count = gAbverStat.mCountC;
    const double lineLoads = gAbverStat.mLineLoadTotal;
    const double balance = gAbverStat.mBalanceTotal;
    const int result = AddPipeLoadsToNodes(Inflows.data());
    gAbverStat.mCountC = count;
    gAbverStat.mLineLoadTotal = lineLoads;
    gAbverStat.mBalanceTotal = balance;
    return result;
}

void ProfileTempCorrection(double& Value, double OutdoorTemp, double Coefficient, int BaseLoad)
{
    if (Coefficient == 0)
        return;
    TemperatureCorrectionDefault(Value, OutdoorTemp, Coefficient, BaseLoad, nullptr);
}

void ProfileYearScaling(double& Value, double YearSum)
{
    ScaleByYearlyRunHours(Value, YearSum);
}
