// Bringing an existing table file to a given structure. A table that
// differs is rebuilt into a temporary file beside it (a unique name per
// table, on the same file system), flushed to disk and then renamed over
// it, so a failure or a crash at any point leaves either the complete old
// table or the complete new one, and tables in different directories can
// be rebuilt at the same time.
#pragma once

#include "SOURCE/netfiles/DbfRebuild.h"
#include "SOURCE/tables/Dbf.h"

#include <cstdint>

// Compares the table at Path with the master structure Master (a table's
// structure with its first record as template values, or a structure
// without records) and rebuilds it when it differs: the master's columns
// in the master's order; with Merge the table's extra columns kept at the
// end and its wider formats kept; every record kept in its order, deleted
// ones too, values converted by column name; a column new to the table
// takes the master's template value, else it starts empty. Strict counts
// extra columns and forbids widening. Typ is the element type (0 for
// catalogue files). 1 when the file was rebuilt, 0 when no update was
// needed or the file is missing or not writable (reported), -1 on failure
// (the table is then as it was).
int FileNeedsUpdate(const char* Path, dfile* Master, int Typ, int Merge, int Strict);

// Compares the fields of the table at Path with NewStruct (a structure made
// with dbfalloc and dbfldset): the count of fields and, field by field,
// name (case ignored), type, width and decimals. 0 when they agree. When
// they differ: 1 without Write (nothing is changed); with Write the file is
// rebuilt with exactly NewStruct's fields as FileNeedsUpdate does without
// Merge, and 1 is given when that succeeded. -1 when the file cannot be
// read, the new record would be larger than MAXRECSIZE, or writing or
// renaming failed; the table is then as it was.
int UpdateDbfStructure(const char* Path, dfile* NewStruct, int Typ, int Write);
