// Rebuilding a table into a new structure: the new structure is made from
// a master structure (plus what the old table needs to keep its data),
// every record is copied and converted into a new file, and the record
// conversion also serves the table layer's copies between tables of
// different structure. Every operation gives 0 or -1 unless said
// otherwise.
#pragma once

#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/Dbf.h"

#include <cstdint>

// Largest record of a rebuilt table, in bytes.
inline constexpr uint32_t MAXRECSIZE = 10960;

// New = the master's structure (every descriptor, no file), named
// "<New Struct>", with room for MAXRECSIZE bytes in its record buffer.
int CopyMasterStruct(dfile* New, const dfile* Master);
// Takes the old table's needs into New: a column the master lacks is
// appended (dropped during a compaction); a column of the same type that
// is narrower or has fewer decimals than the old one gets the larger
// integer digits and the larger decimals (not with NoWiden); the missing
// client companion columns are appended.
int MergeOldFields(dfile* New, const dfile* Old, int Typ, int NoWiden);
// During a compaction only: widens identifying columns to their needed
// length, deletes unused columns when asked, and sets widths by the
// compaction choice.
int AdjustFieldLens(dfile* New, int Typ);
// Appends a copy of Field behind the last column.
int AppendDbfField(dfile* Dbf, const fld_des& Field);
// Appends the default definition of field-map entry Entry.
int AddIdField(dfile* Dbf, int Entry);
// Removes column Position; the later columns move forward.
int DeleteDbfField(dfile* Dbf, int Position);
// Creates the file Path for the structure New with no records and writes
// its header. A record over MAXRECSIZE bytes is refused.
int CreateTempDbf(dfile* New, const char* Path);
// Copies every record of Old in order into New (created by CreateTempDbf),
// converted field by field by name; a column new to the table takes the
// value of the same column of Defaults' current record when Defaults has
// records, else it starts empty. Progress every 500 records; a cancel
// gives -1. The file is complete and flushed on success; the caller closes
// it.
int CopyDbfRecords(dfile* New, dfile* Old, dfile* Defaults, const char* Description, int Typ);
// The whole rebuild of the open table Old into the new file TmpPath: the
// master's structure, with Merge the old table's extra columns and widths
// (not widened with NoWiden), the records copied. On failure the new file
// is removed. Old is not changed.
int RebuildDbf(dfile* Old, dfile* Master, const char* TmpPath, int Typ, int Merge, int NoWiden);

// Fills the record buffer of New from the record buffer of Old through Map
// (one entry per field 0 .. New->num_flds, from MatchDbfFields).
//
// A field without a source: when Typ is an element type and the field is
// ZOLVEXID, a new identifier for object RecNo + 1 (for nodes whose old
// table has KNAM: the node type's tag, a blank and the node's name);
// otherwise, when Defaults has records, the text of the same field number
// of its current record; otherwise, with BlankNew, an empty value; else it
// stays as it is.
//
// A field with a source (with OnlyMarked only the entries whose Selected
// flag is set): equal value formats or neither field numeric copy the
// text. Otherwise the value is taken as a number (a text with commas read
// as points, one "true" character as 1) and stored as a number into a
// numeric field (a text source reading 0 leaves the field empty) or
// printed with the source's format, trimmed, into a text field.
//
// Gives 0; -1 when a mapping entry names no field of Old (those fields are
// left as they were, the others are converted).
int ConvertDbfRecord(dfile* New, dfile* Old, const FldMatch* Map, dfile* Defaults, int Typ, int32_t RecNo,
                     int BlankNew, int OnlyMarked);
