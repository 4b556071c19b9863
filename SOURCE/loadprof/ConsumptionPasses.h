// The consumption passes of the balancing: the consumers, the meters and
// the loaded pipes put their consumptions on the node inflows; tanks and
// pressure measurement points fix the pressures of their nodes. Each pass
// logs what it adds per object, reports objects without node and stops
// when the user cancels in the status window.
#pragma once

#include "SOURCE/calcctl/AbPtr.h"
#include "SOURCE/loadprof/LoadProfileEval.h"
#include "SOURCE/loadprof/LoadProfileServices.h"

#include <cstdint>

// The evaluation of one consumer's value at the context's time (Cursor
// stands on it; AddToArea set: the first pass, which only sums per area).
// 0, or the evaluation's error. The program's is CalcConsumption.
using ConsumptionEval = int (*)(AbConsValue& Value, CAbPtr& Cursor, CLoadProfileEval& Ctx, int AddToArea);

// Sets the inflow of every node that carries an object of manager Mngr to
// 0: 0, or -1 (text 2510 without a node-number column, cancel).
int ClearNodesOfType(float* Inflows, uint16_t Mngr);
// Sets the inflow of both end nodes of every pipe with LOADPERMET or
// STATICLOAD not 0 to 0: 1 when there was such a pipe, else 0.
int ClearNodesOfLoadedPipes(float* Inflows);
// The pipe loads onto their end nodes: 0, or -1 when the user cancels.
int AddPipeLoadsToNodes(float* Inflows);

// The consumers (5) and the meters (36) onto their nodes (meters also
// onto their houses): 0, -1 on an error or cancel, 34 when the user ends
// the run at an object without node.
int ConsumerPass(CLoadProfileEval& Ctx, int AddToArea, ConsumptionEval Eval = CalcConsumption);
int MeterPass(CLoadProfileEval& Ctx, int AddToArea, ConsumptionEval Eval = CalcConsumption);

// Adds a consumer's evaluated value to the sums of node NodeIndex (node
// number - 1) by the medium's rules.
void AddConsumptionToNode(const AbConsValue& Value, CAbPtr& Cursor, CLoadProfileEval& Ctx, int32_t NodeIndex);

// Tanks (6) and two-node tanks (33), pressure measurement points (7): the
// node pressures they fix, into the context's measured pressures and
// fixed counts; DStatusCol and FStatusCol are the node table's status
// columns (0: absent). 0, or -1 when a record cannot be written.
int SetTankNodes(CLoadProfileEval& Ctx, int16_t DStatusCol, int16_t FStatusCol);
int SetPressureMeasurementNodes(CLoadProfileEval& Ctx, int16_t DStatusCol, int16_t FStatusCol);
