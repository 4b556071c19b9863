// The steps of the balancing run that work on the evaluation context: the
// node-inflow passes, the consumption distribution, the profile checks and
// the transfers of tanks, regulators, pumps, flaps and thermal elements.
//
// The consumption passes, the pipe loads and the fixed node pressures are
// in ConsumptionPasses.h; the profiles and the consumption of a record are
// in ConsumptionProfiles.h and ConsumptionValues.h. The transfers are not
// part of the program yet: a step that has something to do says in the
// current log and the trace that it is not available and fails, so that the balancing stops
// and never reports a balance it did not make. A step with nothing to do
// (no records of its element type, a medium it does not concern) succeeds.
#pragma once

#include "SOURCE/calcctl/AbPtr.h"
#include "SOURCE/loadprof/ConsumptionProfiles.h"
#include "SOURCE/loadprof/ConsumptionValues.h"
#include "SOURCE/loadprof/LoadProfileEval.h"

#include <cstdint>

class CCoreGraficObj;

// Number of records of manager Mngr's table; 0 without a table.
int32_t MngrRecords(uint16_t Mngr);

int TransferPumpTypes(CLoadProfileEval& Ctx);
int TransferRegulatorFlaps(CLoadProfileEval& Ctx);
int TransferFlapAndHydrantTypes(CLoadProfileEval& Ctx, int MngrFilter, int ObjFilter);
int TransferPumpData(CLoadProfileEval& Ctx);
int UpdatePumpForStep(CCoreGraficObj* Pump);

// Sets every area's factor (AreaFactor, ConsumptionAreaRun.h), then writes
// ANTEIL, FAKTOR and MENGSONDER into the area's row of the network's
// consumption-area table (its editor releases it first). A table that
// cannot be written or a row that is not written is reported; the factors
// stay set for pass 2 either way. 0.
int WriteAreaFactors(CConsumptionAreaMap& Areas);

int PrepareHeatExchangerArrays(CLoadProfileEval& Ctx);
int TransferHeatExchangers(CLoadProfileEval& Ctx);
int TransferHeatGenerators(CLoadProfileEval& Ctx);
int CheckThermalNodes(CLoadProfileEval& Ctx);
