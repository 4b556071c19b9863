// Taking the records of another dBASE file into one open table: fields
// are matched by name, source records are matched to target records by a
// key field, and the user chooses what happens to records whose key the
// target already holds; a second field is kept unique by numbering.
#pragma once

#include <cstdint>

class CDbObj;
struct FldMatch;

// What happens to a source record whose key exists in the target: 0 it is
// skipped, 1 appended as a new record, 2 it overwrites the existing one.
// Kept for the run.
extern int gDbfImportMode;

// Resource of the choice dialog and its radio buttons 101 .. 103.
inline constexpr int DBFIMPORT_DLG_RES = 524;

// Imports the records of the file SourcePath into Target, keyed by field
// KeyFld (field numbers from 1), with the unique-number field UniqueFld
// (0: none). Map, when given, holds one entry per target field 0 .. count;
// entries with SrcNo -1 stay out of the copy. 1 after an import; 0 when
// the source cannot be opened, a question was declined, a needed field is
// missing or a record could not be written.
int DbfImportIntoTable(CDbObj* Target, int KeyFld, int UniqueFld, const char* SourcePath, FldMatch* Map);
// The target record (from 0) whose key field equals the source record's
// key, or -1. A blank source key with a second field is matched on the
// target's second field instead.
int32_t FindKeyRec(CDbObj* Target, int KeyFld, int UniqueFld, int32_t TargetCount, CDbObj* Source,
                   int SourceKeyFld, int SourceUniqueFld);
// The choice dialog on a finished text; 1 OK, 2 cancelled.
int RunDbfImportChoiceDlg(const char* text);
