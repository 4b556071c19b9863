// Per-element preparation before a solver pass and result processing
// after it. Before the run (mode 0) the node and link flag words kni, sni
// and sni2 are built from the objects' states and fields, fixed pressures
// are put in place and a few inputs adjusted; after it (mode 1) the
// solver's results become the derived table fields (heads, velocities,
// losses, heat quantities, regulator states, sub-network numbers), the
// network totals are summed and every field with limits is checked.
#pragma once

#include "calc/CCALC/CalcData.h"

#include <cstdint>
#include <string>

class CFldMap;
class CGraficObjwDB;
class CKyxDbObj;

// The largest head (as integer) of the last transfer back.
extern int gMaxHead;
// The largest PMESS and GEOH of the fixed-pressure nodes of the last
// preparation; check valves are set above both.
extern float gMaxFixedPMess;
extern float gMaxFixedGeoH;
// Inflow and withdrawal at isolated nodes of the last transfer back.
extern double gIsolatedInflow;
extern double gIsolatedWithdrawal;

// Node flag bits of kni.
inline constexpr int16_t KNI_FIXEDPRESS = 0x1;
inline constexpr int16_t KNI_FIXEDFLOW = 0x2;
inline constexpr int16_t KNI_OFF = 0x4;
inline constexpr int16_t KNI_UNSUPPLIED = 0x8;
inline constexpr int16_t KNI_SUPPLY = 0x80;
inline constexpr int16_t KNI_TWOPHASE = 0x100;
inline constexpr int16_t KNI_FURTHER = 0x1000;
inline constexpr int16_t KNI_UNCONNECTED = 0x2000;
inline constexpr int16_t KNI_CALCBAD = 0x4000;

// Link flag bits of sni and sni2.
inline constexpr int16_t SNI_OFF = 0x1;
// A closing element between supply and return (the heat exchanger of a
// consumer): it bounds the sub-networks of the heat start values.
inline constexpr int16_t SNI_CLOSING = 0x4;
inline constexpr int16_t SNI_NOTOPEN = 0x8;
inline constexpr int16_t SNI_CLOSED = 0x20;
inline constexpr int16_t SNI_FLOWTYPE = 0x40;
inline constexpr int16_t SNI_FLOWMODE = 0x80;
inline constexpr int16_t SNI_CHOOSEDIA = 0x100;
inline constexpr int16_t SNI_CONDENSATE = 0x200;
inline constexpr int16_t SNI_HEATGEN = 0x800;
inline constexpr int16_t SNI2_CHECKVALVE = 0x1;
inline constexpr int16_t SNI2_CLOSEDBYDEP = 0x2;
inline constexpr int16_t SNI2_PIPE = 0x8;
inline constexpr int16_t SNI2_REGCLASS = 0x10;
inline constexpr int16_t SNI2_ABOVEGROUND = 0x20;

// Object marks of a limit violation: a pressure, any other field.
inline constexpr uint32_t CALCMARK_PRESSVIOLATION = 0x40;
inline constexpr uint32_t CALCMARK_LIMITVIOLATION = 0x80;

// The node objects of manager Mngr at solver index Base on: flags before
// the run (Mode 0), results after it (Mode 1). 0; nothing for a manager
// without objects.
int TransferNodeData(CCalcData& Cd, int32_t Base, uint16_t Mngr, int Mode);
// The same for the link objects of a link manager.
int TransferLinkData(CCalcData& Cd, int32_t Base, uint16_t Mngr, int Mode);
// A pipe's loss coefficient in the run holds its fittings' too; they are
// taken out again before the coefficients go back into the pipe table, or
// every run that writes them back would add the fittings once more.
void RemoveFittingLosses(CCalcData& Cd, int32_t Base, uint16_t Mngr);
// Compares every field of Table that has limits with them and reports
// each violation (text 3354) into the calculation log.
void CheckFieldLimits(CCalcData& Cd, CKyxDbObj* Table, uint16_t Mngr);
// Writes the sub-network number (0 when Off) as text into the object's
// NETZNR when its table has one, and raises the network's sub-network
// count to at least that number.
void SetSubnetNumber(CGraficObjwDB& Obj, CFldMap& Map, int Off, int Number);
// The text of a sub-network number, for any number.
std::string CalcIndexText(int N);
// 1 when the regulator's RSTATUS, blanks trimmed, begins with 'Q'.
int RegulatorFlowModeTest(CGraficObjwDB& Regulator);
