// Archive rows of the dynamic simulation's exchange: step tables written
// from the objects of an element type, received rows copied into the
// objects' records and the type's result table, and the check that an
// archive master can take the records of an element table. All of them
// work on open tables and match columns by name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

class CDbObj;
class CFldMap;
class CGraficObjwDB;
struct FldMatch;

// The reference columns every archive row carries.
inline constexpr const char* kArchiveRefFlds[] = {"CLIENTID", "CLIENTTYP", "CLIENTNO", "TIME"};

// Sum of the record counts of the open owner tables of all archive types.
int32_t SumArchiveOwnerRecords();
// Sum of the record counts of the open result tables of all archive types.
int32_t CountArchiveRecords();

// The match of target's columns to source's by name: one entry per column
// of target (0 .. its column count); empty when either table is not open.
std::vector<FldMatch> MatchArchiveFlds(CDbObj* target, CDbObj* source);

// What an append of the result archive adds to the plain one: the column
// match built once for the run (else matched for this call), the label
// for TIME (else TIME is left alone), and a call every 500 objects.
struct ArchiveAppendExtras {
    const std::vector<FldMatch>* match = nullptr;
    const char* timeLabel = nullptr;
    std::function<void()> every500;
};
inline constexpr int32_t kArchiveProgressStep = 500;

// One row per object of ownerType (type 12: one row of the general
// parameters) appended to archive: the columns of the same name copied
// from the object's record, the object reference in CLIENTID, CLIENTTYP
// and CLIENTNO and, when given, the time label in TIME. A table detached
// from its file takes the rows into its caches, which grow first by the
// owner's records. 0, -1 on a bad argument or when the caches cannot
// grow, -5 when a row cannot be appended, -6 when it cannot be written.
int WriteObjectsToArchive(CDbObj* owner, CDbObj* archive, CFldMap* archiveFldMap, uint16_t ownerType,
                          int options, const ArchiveAppendExtras& extras = {});

// One archive row per record of table, the element table of type (type
// 12 without object references): the columns of the same name copied,
// the object reference (record i is object i + 1) and, when given, the
// time label in TIME. Records of objects that do not exist, are deleted
// or inactive are passed over. 0, -1 on a bad argument or a record that
// does not read, -5 or -6 as WriteObjectsToArchive.
int WriteTableToArchive(CDbObj* table, CDbObj* archive, uint16_t type, CFldMap* archiveFldMap,
                        const char* timeLabel);

// The required columns (the reference columns) missing in master, each
// reported with text 3316 and the table's name; their number.
int CheckArchiveTableColumns(CDbObj* owner, CDbObj* master, CFldMap* masterFldMap, uint16_t ownerType);

// Copies each row of received into the record of the object it names
// (owner type 12: record 0 of the general parameters; the row's reference
// columns CLIENTID, CLIENTTYP and CLIENTNO are not copied, as the owner's
// columns of these names refer elsewhere) and appends it to
// resultTable when one is given: with flagged, only the rows of objects
// whose number (1 ..) is marked there. Rows whose TIME differs from a
// given timeFilter, and rows of objects that are not found (traced), are
// passed over. A received table served from its caches is read from
// them. 0, -1 on a bad argument, -5 or -6 when the result row cannot be
// appended or written, -7 when an owner record cannot be written. The
// number of rows copied into owner records goes to *applied when given.
int ApplyResultRows(uint16_t type, CDbObj* owner, CDbObj* received, const char* timeFilter,
                    const std::vector<char>* flagged, CDbObj* resultTable, int32_t* applied = nullptr);

// The object of ownerType that the current row of an archive table names:
// by its ID name (CLIENTID), else by its number (CLIENTNO); null when
// neither resolves.
CGraficObjwDB* ArchiveRowObject(CDbObj* row, uint16_t ownerType);

// Every object of ownerType reads its record again (type 12: the general
// parameters are read again).
void RereadOwnerObjects(uint16_t ownerType);

// Copies the rows of the step file at path into the records of ownerType's
// open table (the objects named by the rows, or record 0 of the general
// parameters): 0, -4 when the file does not open, else as ApplyResultRows.
int LoadArchiveStepFile(uint16_t ownerType, const std::filesystem::path& path);
