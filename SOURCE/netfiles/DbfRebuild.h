// Rebuilding a table into a new structure. So far the record conversion:
// one record of an old structure turned into a record of a new structure
// through a field mapping, converting between numbers and texts.
#pragma once

#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/Dbf.h"

#include <cstdint>

// Fills the record buffer of New from the record buffer of Old through Map
// (one entry per field 0 .. New->num_flds, from MatchDbfFields).
//
// A field without a source: when Typ is an element type and the field is
// ZOLVEXID, a new identifier for object RecNo + 1; otherwise, when Defaults
// has records, the text of the same field number of its current record;
// otherwise, with BlankNew, an empty value; else it stays as it is.
//
// A field with a source (with OnlyMarked only the entries whose Selected
// flag is set): equal value formats or neither field numeric copy the
// text. Otherwise the value is taken as a number (a text with commas read
// as points, one "true" character as 1) and stored as a number into a
// numeric field (a text source reading 0 leaves the field empty) or
// printed with the source's format, trimmed, into a text field.
//
// Gives 0; -1 when an identifier could not be made or a mapping entry names
// no field of Old (those fields are left as they were, the others are
// converted).
int ConvertDbfRecord(dfile* New, dfile* Old, const FldMatch* Map, dfile* Defaults, int Typ, int32_t RecNo,
                     int BlankNew, int OnlyMarked);
