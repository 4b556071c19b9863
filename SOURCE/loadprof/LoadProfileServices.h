// The record count of an element manager's table, which the balancing
// steps use to tell a step with nothing to do, and the writing of the
// consumption areas' factors between the two passes.
//
// The consumption passes, the pipe loads and the fixed node pressures are
// in ConsumptionPasses.h; the profiles and the consumption of a record are
// in ConsumptionProfiles.h and ConsumptionValues.h; the pump-type, flap and
// heat-exchanger transfers in TypeTransfer.h.
#pragma once

#include "SOURCE/calcctl/AbPtr.h"
#include "SOURCE/loadprof/ConsumptionProfiles.h"
#include "SOURCE/loadprof/ConsumptionValues.h"
#include "SOURCE/loadprof/LoadProfileEval.h"

#include <cstdint>

// Number of records of manager Mngr's table; 0 without a table.
int32_t MngrRecords(uint16_t Mngr);

// Sets every area's factor (AreaFactor, ConsumptionAreaRun.h), then writes
// ANTEIL, FAKTOR and MENGSONDER into the area's row of the network's
// consumption-area table (its editor releases it first). A table that
// cannot be written or a row that is not written is reported; the factors
// stay set for pass 2 either way. 0.
int WriteAreaFactors(CConsumptionAreaMap& Areas);

