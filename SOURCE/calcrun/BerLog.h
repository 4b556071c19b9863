// The calculation log table BERLOG.DBF (element type 68): the record
// writer behind AddBerLogEntry, AddBerLogMsg and AddBerLogObjMsg
// (CalcRun.h), its time texts, the clearing of the table for a run and the
// deletion of old records of time-stamped tables.
#pragma once

#include <cstdint>

class CFldRef;

// Class, module and target numbers and their texts in the table.
enum BerLogClass { BLC_LIM, BLC_SYS, BLC_MES, BLC_BAD, BLC_STA, BLC_PAR, BLC_PLA, BLC_BIL, BLC_ERR, BLC_MSP, BLC_LOG };
enum BerLogModule { BLM_IM, BLM_EX, BLM_SE };
enum BerLogTarget { BLT_NONE, BLT_SR, BLT_AR };

// Set when the table was cleared since the network was opened (the
// opening resets it), and the one-shot switch that spares the next
// clearing (set by the watch folders after their import record).
extern int BerLogClearedOnce;
extern int BerLogSpareOnce;

// One record: the text stored as given; the object identity only for an
// element type 1 .. manager count and an object 1 .. its count; the unit
// only when given. Nothing is written when the table cannot be opened, is
// full (mode 5, more than 999 records) or would reach 2 GB; the first such
// drop of a run is traced with its reason.
void AddBerLogRecord(int module, int cls, int netzNr, int16_t elementType, int32_t objNo, int target,
                     const char* source, int extCode, double numVal, const char* unit, int qualBar,
                     const char* text);
// A record with a value, unit and quality mark, without object (module SE).
void AddBerLogValue(int cls, double numVal, const char* unit, int qualBar, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// The time text of the calculation time (the simulation time while a
// time-dependent run goes on): dated "%04d%02d%02d%02d%02d%02d" in the
// zone the two conversion flags select, relative "%02d.%02d" (hours,
// minutes). buffer holds 32 characters.
char* FormatBerLogTime(char* buffer, int useTimeZone, int useDaylightSaving);
// Deletes the table's files at the start of a run as gOptn.DelBerLogDbf
// says; clears BerLogSpareOnce.
void ClearBerLogForRun();
// Deletes the records of element type typ whose time field is more than
// maxAge seconds old; the last record always stays.
void DeleteOldRecords(uint16_t typ, CFldRef& timeFld, int64_t maxAge);
// The event table and every time-stamped type after
// gOptn.DelEventsAfterDays: the number of element managers, 0 when off.
int DeleteOldEventRecords();
// The calculation log after gOptn.DelBerLogDbf 3 (7 days) or 4 (1 day).
void DeleteOldBerLogRecords();
// A new run: its first dropped record is traced again, and a table that
// could not be opened is tried again.
void ResetBerLogDropTrace();
// A network was opened: its table has not been cleared yet, and the drops
// of the previous network are forgotten.
void BerLogNetworkOpened();
// Makes the open network's table in the program's own layout when it has
// none and the installation gives no master for it: 0, or -1 when it could
// not be made.
int MakeBerLogTableIfMissing();
// The current time as 64-bit seconds.
int64_t BerLogNow();
