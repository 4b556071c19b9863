// Transfer of the kernel's results into the work record, the heat
// quantities of the heat-generator links and the limit alarms of the state
// estimation.
#pragma once

#include <cstdint>

struct CCalcData;
struct GenFileParams;

// The 1-based arrays of the run that the transfer reads.
struct BerResultArrays {
    double* linkFlow = nullptr;
    double* nodePress = nullptr;
    double* nodeFlow = nullptr;
    int32_t* linkCount = nullptr; // links counted at each node before the kernel
    float* nodeCond = nullptr;    // condensate value per node (or null)
    float* linkHeat2 = nullptr;   // the kernel's second per-link heat value (or null)
};

void TransferResults(CCalcData& cd, GenFileParams& g, const BerResultArrays& a);
// The limit alarms of pressure and temperature (state estimation only).
void RaiseLimitAlarms(CCalcData& cd);
