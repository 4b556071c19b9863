// Measurement data for the balancing: measured values delivered by an
// outside source into the measurement-data table are copied into the
// measuring points, and the measuring points write their values into the
// fields of their target objects, where they enter the calculation like any
// other input. Every field written this way is logged and handed to the
// control rules.
#pragma once

#include "SOURCE/tables/MessDataThreads.h"

#include <cstdint>
#include <map>

class CCoreGraficObj;
class CGraficObjwDB;
class CFldRef;
class CLoadProfileEval;

// Bits of the balancing's flag word of an object.
inline constexpr uint32_t ABFLAG_FROMDATA = 0x100;  // measuring point: updated from the data in this run
inline constexpr uint32_t ABFLAG_MEASURED = 0x800;  // target: a measured value was written into it
inline constexpr uint32_t ABFLAG_MARKA = 0x1000;    // measuring point: first mark of the exchanges
inline constexpr uint32_t ABFLAG_MARKB = 0x2000;    // measuring point: second mark of the exchanges
inline constexpr uint32_t ABFLAG_REACTIVE = 0x4000; // consumer or meter: an electrical reactive value
inline constexpr uint32_t ABFLAG_RECEIVED = 0x8000; // measuring point: a value was received for it

// The flag word of an object (0 for none); setting and clearing bits.
uint32_t AbverObjFlags(const CCoreGraficObj* Obj);
void SetAbverObjFlags(const CCoreGraficObj* Obj, uint32_t Set, uint32_t Clear);
// Forgets the flag words of every object (a network closes).
void ClearAllAbverObjFlags();

// Heat exchanger or heat generator -> the consumer on its node.
using MessLinkMap = std::map<CCoreGraficObj*, CCoreGraficObj*>;

double MessValue(CGraficObjwDB* Point);
int IsMessPointActive(CGraficObjwDB* Point);
// 0 when the point was applied (or with CheckOnly fits its target), -1
// when the target does not fit the value type.
int ApplyMessPoint(CGraficObjwDB* Point, MessLinkMap& Links, int CheckOnly);
int ApplyMessPoints(CLoadProfileEval& Ctx);
int ApplyMessData(CLoadProfileEval& Ctx);
// Writes Value into Field of Target, logs it (text 3761) and registers the
// change for the control rules; -1 when the record could not be written.
int SetMeasuredField(CGraficObjwDB* Point, CGraficObjwDB* Target, CFldRef& Field, double Value);
int LoadMessData(int ClearFlags, int MarkTargets);
int CollectMessPoints(MessNameMap& List, int ClearFlags, int MarkTargets);
int ReadMessData(MessResultSet& Received, MessNameMap& Points);
void DeleteMessData();
// The measuring-point table positioned on the point: the OLD* copies and,
// when REMOTESTAT is 0, the GOD* copies of the current values.
void CopyMessRecordFields(CDbObj* PointTable);
int BuildConsumerLinkMap(MessLinkMap& Map, uint16_t Mngr);
int BuildHeatLinkMaps(MessLinkMap& Map);

// The received measurement values of the last reading.
MessResultSet& GetMessDataList();
// The number of negative meter values of the last ApplyMessPoints.
int NegativeMeterCount();
