// The volume balance per sub-network that the calculation driver sums
// during one solver pass.
#pragma once

#include <cstdint>
#include <cstdio>

struct CCalcData;
class CCoreGraficObj;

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
