// The steps of the balancing run that work on the evaluation context: the
// node-inflow passes, the consumption distribution, the profile checks and
// the transfers of tanks and regulators.
//
// Clearing the inflows of nodes with consumptions and of the end nodes of
// pipes with line loads is done here. The profile arithmetic, the
// consumption distribution and the transfers are not part of the program
// yet: a step that has something to do says in the current log and the
// trace that it is not available and fails, so that the balancing stops
// and never reports a balance it did not make. A step with nothing to do
// (no records of its element type, a medium it does not concern) succeeds.
#pragma once

#include "SOURCE/calcctl/AbPtr.h"
#include "SOURCE/loadprof/LoadProfileEval.h"

#include <cstdint>

// Number of records of manager Mngr's table; 0 without a table.
int32_t MngrRecords(uint16_t Mngr);

// Loads the profiles of the network: 0 or an error.
int LoadProfiles(CLoadProfileEval& Ctx);
// Selects the profiles valid at the context's time.
void SelectProfiles(CLoadProfileEval& Ctx);
// Zeroes the usage counters of every profile.
void ClearProfileUsage(CLoadProfileEval& Ctx);
// 1 when a used profile lacks a required part (text 1874); 0 otherwise.
int CheckProfileUse(CLoadProfileEval& Ctx);

// Sets the inflow of every node that carries a record of manager Mngr (5,
// 36 or 8) to 0: 0, or -1 with text 2510 when the node-number column is
// missing; progress text 2511 every 5000 records.
int ClearNodeInflows(float* Inflows, uint16_t Mngr);
// Sets the inflow of both end nodes of every pipe with STATICLOAD or
// LOADPERMET not 0 to 0 (status text 2512). 0.
int ClearLineLoadNodes(float* Inflows);
int DistributeLineLoads(float* Inflows);

int DistributeConsumptions(CLoadProfileEval& Ctx, int Preflight);
int DistributeHouseConsumptions(CLoadProfileEval& Ctx, int Preflight);
int CalcConsumption(AbConsValue& Value, CAbPtr& Cursor, CLoadProfileEval& Ctx, int Preflight);
int CalcMessPointConsumption(CAbPtr& Cursor, AbConsValue& Value, CLoadProfileEval& Ctx, int Flag);
// Sets every area's factor (AreaFactor, ConsumptionAreaRun.h), then writes
// ANTEIL, FAKTOR and MENGSONDER into the area's row of the network's
// consumption-area table (its editor releases it first). A table that
// cannot be written or a row that is not written is reported; the factors
// stay set for pass 2 either way. 0.
int WriteAreaFactors(CConsumptionAreaMap& Areas);

// Tanks and regulators give their nodes a pressure: the columns DSTATUS
// and FSTATUS of the node table by number.
int SetTankNodes(CLoadProfileEval& Ctx, int16_t DStatusCol, int16_t FStatusCol);
int SetRegulatorNodes(CLoadProfileEval& Ctx, int16_t DStatusCol, int16_t FStatusCol);

