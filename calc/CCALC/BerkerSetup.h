// The hydraulic kernel's set-up of its work arrays: the sizes of the
// quality-tracking block from the quality time base, the sparse-solver and
// estimation blocks, the roughness orders and the measurement indices, each
// allocation reporting the kernel's own source line when it fails; and the
// release of the per-run blocks at the kernel's end.
#pragma once

#include "calc/CCALC/KyxArrAc.h"

#include <cstdint>
#include <vector>

// One allocation of the set-up: the entry's name, its element count, the
// element size in bytes and the source line that a failure reports.
struct CalcArrRequest {
    const char* name;
    int32_t count;
    int32_t elemSize;
    int32_t line;
};

// The counts of one kernel run: nodes, links and pipe slots.
struct KernelDims {
    int32_t nodes = 0;
    int32_t links = 0;
    int32_t slots = 0;
};

// Steps 1 to 7 of the quality block with L links: clears and sets the time
// bases TA, TB and TQ, the component counts and the active switches in the
// shared cells; contradictory or missing options are reported as internal
// errors (the run goes on), the missing time step also sets the kernel's
// failure flag.
void SizeQualityBlock(int32_t links);

// The allocations of a run in their order, from the shared cells (run
// options, the quality sizes of SizeQualityBlock and the running maximum of
// the roughness orders).
std::vector<CalcArrRequest> KernelArrayPlan(const KernelDims& dims);

// Sizes and allocates the work arrays of a run: rhok always, the quality
// block at step 0 of quality tracking, roughord with calibration (R from the
// roughness-order view of the links, when given), the estimation and sparse
// blocks and the measurement indices. 0, or -1 after a failed allocation
// (note shown, kernel failure flag set, later entries not allocated): the
// run must not go on.
int KernelSetup(const KernelDims& dims, CArrAcc<double>* roughOrder);

// Releases the blocks that live for one kernel call (every entry outside the
// quality block that holds a block) and sets their counts to 0.
void FreeKernelArrays();
