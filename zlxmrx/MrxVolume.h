// Transient gas simulation: the pipe volume balance VOLUBER, the gas content
// of all pipes at normal conditions (273.15 K, 1.01325 bar) from the node
// pressures, each pipe at its integral mean pressure with the gas's
// compressibility number there.
#pragma once

#include "zlxmrx/MrxData.h"

#include <span>

// The gas content in Nm3 of the NROHR pipes: PK the node pressures (Pa
// absolute), KNR the two end nodes of each pipe, RDAT the five values of
// each pipe (length and area used), all indexed from 1. A pipe whose end
// pressures are both 0 holds no gas.
float VOLUBER(MrxData& d, std::span<const float> PK, std::span<const int32_t> KNR, std::span<const float> RDAT);
