// The read hook of the electrical program (media E and V): it reads the
// result file of the calculation kind and fails (1) when that file is
// missing or refused, so that old results are never read as new. The
// program's other hooks are QzvPrepareCalc (QzvPrepare.h), QzvStartCalc
// (QzvRun.h) and QzvShowResults (QzvResults.h); the storm-water model
// (SwmmRun.h), the transient gas simulation (MeroxaRun.h) and the
// water-quality run (WaterQuality.h) have their own. Each hook takes no
// argument and returns a 32-bit status, 0 for success.
#pragma once

#include <cstdint>

int32_t QzvReadResults();

