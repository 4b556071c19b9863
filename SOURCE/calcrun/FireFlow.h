// Fire-flow simulation: hydrants lie on pipes, not on nodes, so each one
// that takes part in a calculation is inserted into the solver's arrays as
// two extra nodes (the junction J on the host pipe and the hydrant outlet
// H) and two extra pipes (the split part S of the host pipe from its start
// to J, and the hydrant pipe C from J to H), with the test load on H.
// After the solver the lowest pressures are found, the pressure limit is
// judged and the results go into the hydrants' fields. The services of the
// fire-flow drivers live here too: flow steps, node names, hydrant lists
// and the selection of the hydrants a list names.
//
// The k-th inserted hydrant (k from 0) takes nodes Orgkmax + 2k (J) and
// + 2k + 1 (H) and pipes Orgllei + 2k (S) and + 2k + 1 (C); the host pipe
// keeps its index and becomes the part from J to its end.
#pragma once

#include "calc/CCALC/CalcData.h"

#include <cstddef>
#include <cstdint>
#include <map>

class CGraficObjwDB;
class CHydObj;
class CKyxDrawObj;
class CMngrArrNoSet;
class CWorldPoint;

inline constexpr int HYDFLOWSTEPCOUNT_DE = 5;
inline constexpr int HYDFLOWSTEPCOUNT_US = 12;
// Working mark in the state word of hydrants (taking part in the
// measurement comparison) and nodes (left out of the pressure check).
inline constexpr uint32_t kFireFlowMark = 0x800;
// Flag bits of the solver's node flag word kni.
inline constexpr int16_t kKniFixedPress = 0x3;
inline constexpr int16_t kKniSkip = 0x4;
inline constexpr int16_t kKniUnsupplied = 0x4000;
// The log type of the fire-flow protocol.
inline constexpr int kFireFlowLogType = 19;

struct CFireFlowData {
    int32_t CurHyd = 0;
    int32_t Orgkmax = 0;
    int32_t Orgllei = 0;
    int32_t Curkmax = 0;
    int32_t BadKno = 0;
    int32_t StepNo = 0;
    int32_t AllHyds = 0;
    int32_t PressOk = 0;
    int32_t InvalidCount = 0;
    int32_t SimErrCount = 0;
    int32_t ObjSchutzKno = 0;
    double ObjSchutzMenge = 0;
    std::map<int32_t, int32_t> HydKnoMap;

    // Plain fields zeroed, the map emptied.
    void Reset() { *this = CFireFlowData{}; }
};
extern CFireFlowData gFireFlowData;

struct CFireFlowResult {
    int32_t Written = 0;
    int32_t Error = 0;
    int32_t Inflow = 0;
};
extern CFireFlowResult gFireFlowResult;

// Room for 2 x HydReserve nodes and pipes behind the network's own: 0.
int FireFlowReserve(CCalcData& Cd);
// Right after the pipe manager's fields: inserts the hydrants (FromSolver
// 0) or writes their results (1), applies the object-protection flow and
// moves LinkCount past the reserved pipes. Unused reserved places are
// closed dummy links. 0, or -1 when an index is out of range or the
// object-protection node is invalid (the run then fails).
int FireFlowTransfer(CCalcData& Cd, int FromSolver, int32_t& LinkCount);
// Inserts one hydrant at pair PairOffset (advanced by 2); PrevPos, when
// given, is the previous hydrant's fraction on the same pipe. 0, or -1 on
// an index out of range.
int HysConnect(CCalcData& Cd, CHydObj& Hyd, int32_t& PairOffset, float* PrevPos);
// All taking-part hydrants, pipe by pipe in chain order: inserted, or
// their results written. 0, or -1 as HysConnect.
int ConnectAllHyds(CCalcData& Cd, int FromSolver);
// The results of the hydrant at pair PairOffset (advanced by 2).
int WriteHydResults(CCalcData& Cd, CHydObj& Hyd, int32_t& PairOffset, float Pmin, int32_t Node, float PminSub,
                    int32_t NodeSub);
// The pressure judgement after a calculation: 1 when results are to be
// written.
int CheckHydPressure(CCalcData& Cd, float& Pmin, int32_t& Node, int SubNet, float& PminSub, int32_t& NodeSub);
// The drawing node with the lowest pressure overall (Pmin, Node) and in
// sub-network SubNet (PminSub, NodeSub; 1e20 and 0 when none); true when
// a node was found.
bool FindMinPressNode(CCalcData& Cd, float& Pmin, int32_t& Node, int SubNet, float& PminSub, int32_t& NodeSub,
                      int CheckLimits);
// The lower pressure limit that the search with CheckLimits judges a node
// by: its own PLIMITLOW, or when that is 0 or less the lower end of the
// value range of its PRECH field; 0 when neither is set (no limit).
float NodeLowerPressLimit(CGraficObjwDB& Node);
// Flow of step Step in the current mode (m3/h, or l/s with USELPERSEC).
double GetHydStepFlow(int Step);
int GetHydStepCount();
bool IsHydStepMode();
// The 1-based solver node of a hydrant's outlet; 0 when it has none.
int32_t HydToCalcNode(int32_t HydNo);
// The name of solver node NodeNo (1-based) into Buf.
char* GetCalcNodeName(int32_t NodeNo, char* Buf, size_t Size);
// SCHIEBNO in double quotes, or the hydrant's number.
char* GetHydIdText(CHydObj& Hyd, char* Out, size_t Size);
// The hydrants of Set (or Single) as a "; "-separated list.
char* FormatHydList(const CMngrArrNoSet& Set, char* Out, size_t Size, int Details, const CWorldPoint* Ref,
                    CHydObj* Single);
int CountSelectedHyds(const CMngrArrNoSet& Set);
// Empties the fire-flow results of every hydrant (only those in Only when
// given); 0.
int ClearHydResults(const CMngrArrNoSet* Only);
int ClearAllHydResults();
int ClearHydHouseStats();
// Selects the hydrants a list names (quoted SCHIEBNO texts or numbers,
// separated by ";") and draws a line from From to each; the number of
// items taken.
int SelectHydsFromText(const char* Text, CKyxDrawObj* From);
