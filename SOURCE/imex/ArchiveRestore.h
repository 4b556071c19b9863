// Archive tables of time-dependent results read back: records of one
// stored time copied into the element table, the check that an archive
// table can take an element table's records, and the path text shown
// while archives are read.
#pragma once

#include <cstdint>
#include <set>
#include <string>

class CDbObj;
class CFldMap;
class CFldRef;

// The path of name in directory with one blank after the third path
// separator counted from the second character, so that a long path can
// break in a status text; fewer separators leave it as joined.
std::string ArchiveDisplayPath(const char* Directory, const char* Name);

// Fills the second field list of Typ's open element table with its
// calculated and result fields that Archive lacks (the list is emptied
// first); the table's field count. Type 12: nothing, 12. 0 without the
// tables.
int ListUnarchivedCalcFlds(uint16_t Typ, CDbObj* Archive);

// 1 when Ref was not found in the archive table (text 3316 with its name
// and the element type's table name), else 0.
int CheckArchiveFld(CFldRef& Ref, uint16_t Typ);
// Whether Archive can take the records of Table: the reference columns
// CLIENTID, CLIENTTYP, CLIENTNO and TIME, every result field of Table
// (its name without "SWMMPRINT"), and no archive column narrower than the
// table's (text 3315). A column of another type is reported (text 3334)
// and not counted. The number of problems.
int CheckArchiveStructure(CDbObj* Table, CDbObj* Archive, CFldMap* ArchiveMap, uint16_t Typ);

// Copies archive records into Table, the element table of Typ, by field
// names (type 12: into record 0, and the general parameters are read
// again). With Time only the block of records stamped with it; the
// walk ends on any archive, also one whose blocks are out of object
// order. When Ids is given, the objects named in it also update the
// type's own open table when Table is another one. 0; -1 when Time was
// not found, the archive has no TIME column, or a record names no object
// of the type; -7 when a record cannot be written.
int RestoreFromArchive(uint16_t Typ, CDbObj* Table, CDbObj* Archive, const char* Time,
                       const std::set<std::string>* Ids);
// Opens the archive table at Path read-only and restores all its records
// into the open table of Typ: as RestoreFromArchive; -4 when the archive
// cannot be opened, -1 when the type's table is not open.
int RestoreFromArchiveFile(const char* Path, uint16_t Typ);
// Restores the records of step Time into the open table of Typ from the
// archive table the type's results are kept in (the open table of the
// archive type that names Typ as its owner): as RestoreFromArchive; -1
// when Typ's table or its archive table is not open.
int RestoreTypeAt(const char* Time, uint16_t Typ);
