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
