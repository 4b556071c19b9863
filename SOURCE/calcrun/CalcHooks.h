// What the calculation driver calls of the front end during one solver
// pass: the fire-flow room and transfer, the mapping of house connections
// into the solver's numbering, and the volume balance per sub-network.
// The fire-flow simulation and the house-connection calculation are not
// part of this build: asked for their work (a fire-flow mode other than 0,
// a run with house connections) they log that and fail, so the run fails.
#pragma once

#include <cstdint>
#include <cstdio>

struct CCalcData;
class CCoreGraficObj;

// Makes room for the hydrants of a fire-flow run: 0; -1 (logged) for a
// fire-flow mode the build cannot run. Mode 0 changes nothing.
int FireFlowReserve(CCalcData& Cd);
// Moves the hydrant links behind the pipe range (FromSolver 0 before the
// run, 1 after it) and advances LinkCount: 0, or -1 as FireFlowReserve.
int FireFlowTransfer(CCalcData& Cd, int FromSolver, int32_t& LinkCount);

// The house-connection mapping: the pipes and house pipes and the nodes
// before the run, everything back after it. Each logs that house
// connections cannot be calculated in this build and gives -1.
int HouseCalcPreparePipes(CCalcData& Cd);
int HouseCalcPrepareHousePipes(CCalcData& Cd);
int HouseCalcPrepareNodes(CCalcData& Cd);
int HouseCalcTransferBack(CCalcData& Cd);

// Sub-networks 0 .. 254 have sums of their own.
inline constexpr int kSubNetBalanceMax = 255;

// Clears the per-sub-network sums and the isolated flows.
void SubNetBalanceReset();
// Adds a volume to sub-network SubNet (others are ignored).
void AddSubNetVolume(double Volume, int16_t SubNet);
// Adds a flow to sub-network SubNet: a negative one to its outflow, else
// to its inflow; Isolated also adds it to the isolated sums.
void AddSubNetFlow(double Flow, int16_t SubNet, CCoreGraficObj* Obj, int Isolated);
// Writes the balance of sub-networks 0 .. SubNetCount (at most 254) and
// the flows before the calculation into File; nothing below trace level 1.
void WriteSubNetVolumeBalance(std::FILE* File, int SubNetCount);
// The withdrawal at isolated nodes of the last balance.
double IsolatedWithdrawal();
// The sums of one sub-network (0 outside 0 .. 254).
double SubNetVolume(int SubNet);
double SubNetInflow(int SubNet);
double SubNetOutflow(int SubNet);
