// What both storm-water input writers share: the data check of the
// network with its findings file ZolvSwmm.Err in the work directory, the
// marks of the nodes that take drain-area runoff or carry consumers, and
// the Manning coefficient of a roughness height.
#pragma once

#include <cstdint>
#include <cstdio>

class CFldRef;
class CGraficObjwDB;

// The two working marks in the state word of a node.
inline constexpr uint32_t SWMM_MARK_DRAINAREA = 0x100; // takes a drain area's runoff
inline constexpr uint32_t SWMM_MARK_CONSUMER = 0x200;  // carries a consumer

// The number of nodes with the drain-area mark after MarkSWMMNodes.
extern int32_t KnosWithFla;

// Checks the open network before an input file is written: 1 when it
// passed (no findings file is left), 0 when it did not (the findings stay
// in ZolvSwmm.Err, or a message said why the check stopped) or the check
// could not run. The derived values it fills in (AFULL, HRELANF, HRELEND,
// HOPEN) are written into the element tables.
int CheckSWMMNetwork();

// Writes "<type> <number>: <column> = <value>" into the findings when the
// field reads 0, or is negative and negatives are not allowed; 1 when a
// line was written, else 0.
int ReportNonPositiveFld(std::FILE* findings, CGraficObjwDB& obj, CFldRef& fld, int allowNegative);

// Clears both marks on every node, then marks the inflow node of every
// drain area and the node of every consumer; sets KnosWithFla.
void MarkSWMMNodes();

// Manning's n of a roughness height k in mm: (k/1000)^(1/6) / 25.7; 0 for
// k = 0, and 0 with an internal error when the sixth root is no positive
// number.
double RoughnessToManning(double k);
