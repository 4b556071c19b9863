// Bringing an existing table file to a given structure: the file's fields
// are compared with the wanted ones, and a file that differs is rewritten
// with the new structure, every record converted field by field by name.
// The new table is written to a temporary file beside the old one, flushed
// to disk and then renamed over it, so a failure or a crash at any point
// leaves either the complete old table or the complete new one.
#pragma once

#include "SOURCE/tables/Dbf.h"

#include <cstdint>

// Largest record of a rewritten table, in bytes.
inline constexpr uint32_t MAXRECSIZE = 10960;

// Compares the fields of the table at Path with NewStruct (a structure made
// with dbfalloc and dbfldset): the count of fields and, field by field,
// name (case ignored), type, width and decimals. 0 when they agree. When
// they differ: 1 without Write (nothing is changed); with Write the file is
// rewritten with NewStruct's fields and 1 is given when that succeeded.
// Every record is kept in its order, deleted ones too; a field of the new
// structure gets the value of the old field of the same name, converted
// between text and number where the types differ; a field new to the file
// starts empty. Typ is the element type of the table (0 for none), used
// for identifiers of records that have none. -1 when the file cannot be
// read, the new record would be larger than MAXRECSIZE, or writing or
// renaming failed; the table is then as it was.
int UpdateDbfStructure(const char* Path, const dfile* NewStruct, int Typ, int Write);
