// The hydraulic kernel's calls of the state estimation: the measured
// values at the start of a run, the balance of a sub-network before its
// iteration, the estimation in place of the pressure step, and the
// scatter after the sub-network settled.
#pragma once

#include "calc/CCALC/BerkerRun.h"

#include <cstdint>

namespace berker_detail {

// Copies the run's settings into the estimation cells and prepares the
// measured values; false (failure flags set) when the run cannot estimate.
bool SEStart(KernelRun& r);
// The adjacency of all links but closed and fixed-state ones, which the
// balances of the heat start values walk.
void SEAdjacency(KernelRun& r);
// Counts the measured nodes of sub-network k, marks the offline preset
// and balances its measured flows: the balance's code. The sub-network's
// relative imbalance (%) is added to balanceSum.
int32_t SESubnetBalance(KernelRun& r, int32_t k, double& balanceSum);
// Stores the mean relative imbalance of the sub-networks in the network
// parameters (BDFAKTOR).
void SEMeanBalance(KernelRun& r, double balanceSum, int32_t subnets);
// The largest roughness group of the links (the work record's per-link
// estimation-group column), which sizes the group order; 0 without it.
int32_t RoughnessGroupMax(const KernelRun& r);
// One calibration step of the current sub-network in its iteration: numbers
// the roughness groups whose pipes have a roughness sensitivity and puts
// each group's number into the group order, so that the estimation pass
// that follows carries one roughness unknown per group and moves the
// roughness of its pipes.
void CalibrationRoughness(KernelRun& r);
// The estimation of the current sub-network in its iteration: its code.
int32_t SEPressureStep(KernelRun& r);
// The scatter and the pressure-error line after the sub-network settled:
// a code to add to the kernel's.
int32_t SEAfterSubnet(KernelRun& r);

} // namespace berker_detail
