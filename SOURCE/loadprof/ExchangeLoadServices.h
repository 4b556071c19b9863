// The load services the exchange files with outside programs use: the
// pipes' line loads distributed onto a node-inflow array of their own, and
// an hourly profile value adjusted for the outdoor temperature and scaled
// to the profile's yearly sum.
#pragma once

#include <vector>

// Adds the loads of the pipes (LOADPERMET times length, STATICLOAD) to
// Inflows (index node number - 1, drawn loads negative), as the balancing
// distributes them, with its messages for pipes it cannot place; the
// balancing's own statistics are left as they were. 0, or -1 when the
// user stops.
int DistributeLineLoads(std::vector<float>& Inflows);
// Value adjusted for the outdoor temperature with the network's mean and
// threshold temperatures; BaseLoad is the profile's base-load flag.
// Nothing changes when Coefficient is 0.
void ProfileTempCorrection(double& Value, double OutdoorTemp, double Coefficient, int BaseLoad);
// Value times 8760 / YearSum when YearSum is not 0 (logged, text 3705).
void ProfileYearScaling(double& Value, double YearSum);
