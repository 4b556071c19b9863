// Taking the records of another dBASE file into one open table: fields
// are matched by name, source records are matched to target records by a
// key field, and the user chooses what happens to records whose key the
// target already holds; a second field is kept unique by numbering.
#pragma once

#include <cstdint>

class CDbObj;
struct FldMatch;

// Imports the records of the file SourcePath into Target, keyed by field
// KeyFld (field numbers from 1), with the unique-number field UniqueFld
// (0: none). Map, when given, holds one entry per target field 0 .. count;
// entries with SrcNo -1 stay out of the copy. 1 after an import; 0 when
// the source cannot be opened, a question was declined, a needed field is
// missing or a record could not be written.
int DbfImportIntoTable(CDbObj* Target, int KeyFld, int UniqueFld, const char* SourcePath, FldMatch* Map);
// Asks for a dBASE file and appends all its records to Target, fields
// matched by name, after the questions on the record count and on the
// fields the file lacks. 1 after the import (text 2842 says how many), 0
// when declined, the file cannot be opened or a record could not be
// written (said, the records before it stay), -1 without table or file.
int AppendDbfToTable(CDbObj* Target);
