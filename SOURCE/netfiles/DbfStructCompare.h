// Comparison of table structures: finding a field by name in a structure
// and the field-by-field mapping from a target structure to a source
// structure, through which records are copied between tables of different
// structure.
#pragma once

#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/Dbf.h"

// The number of the field named Name (case ignored) among the fields 0 ..
// num_flds of dbf; -1 when there is none, with a level-2 trace line.
int FindDbfField(const dfile* dbf, const char* Name);

// Fills Map[i] for every field i from 0 to target's num_flds (Map holds at
// least num_flds + 1 entries): SrcNo -1 when the field's name is in one of
// the name lists Skip1 or Skip2 (null-terminated, each may be null), else
// FindDbfField of the name in source; for a found field FmtDiffers is the
// case-insensitive comparison of the two value formats (0 = equal). The
// Selected flags are the caller's and stay as they are.
void MatchDbfFields(const dfile* target, const dfile* source, FldMatch* Map, const char* const* Skip1,
                    const char* const* Skip2);

class CDbObj;
class CFldMap;

// The length an identifying column must have during a compaction: IdLen
// for the identifier columns of the field map (ZOLVEXID, CLIENTID,
// CLIENT2ID), NameLen for the node-name columns (KNAM/ANFNAM, ENDNAM), 0
// for every other name.
int IdFieldMinLen(const char* Name, CFldMap& FldMap, int IdLen, int NameLen);
// During a compaction: 1 when a column of table is shorter than its
// identifying length, or its length differs from the longest value the
// compaction found for it; else 0. Outside a compaction always 0. Every
// column is checked, whatever its position.
int CheckIdFieldLens(const dfile* table, int Typ);
// Number of missing companion columns of the client references: where the
// identifier column (CLIENTID, CLIENT2ID) exists, its type and number
// columns must exist too. With Add they are appended to the structure
// with their default field definitions.
int CheckIdFields(int Typ, dfile* table, int Add);
// Number of differences between the structure of table (at Path) and
// master; 0 when the table needs no update. Names and order of the
// master's columns must match; a column at least as wide, with at least as
// many integer digits and decimals and of the same type is accepted unless
// Strict. Strict also counts extra columns. Types whose file has no master
// structure, and a null master, give 0.
int CompareDbfStruct(int Typ, const dfile* master, const dfile* table, const char* Path, int Strict);
// CompareDbfStruct of an open table against the master structure loaded
// for Typ, not strict.
int CompareTableWithMaster(int Typ, CDbObj* table);
