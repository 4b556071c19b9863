// Helpers shared by the files of the field-list definitions.
#pragma once

class CObjectFldListDef;

// Writes the list's data columns of kind letter Kind (null: all) as the
// structure of the DBF file Path, as CreateMasterFile does, without
// messages: 1 when the file was created or rewritten, 0 when it already
// had that structure, -1 when it could not be written.
int WriteMasterStruct(const CObjectFldListDef& List, const char* Path, const char* Kind, const char* SourcePath);
