// The well-known columns of the field map as standard column definitions:
// the definition of such a column from the field definitions file, and
// adding it to a table file or an open table.
#pragma once

#include "SOURCE/tables/DefaultFldDef.h"

class CDbObj;

// The standard definition (section DEFAULT of the field definitions file)
// whose name is that of field-map entry Entry (0 <= Entry < 96); null when
// there is none.
const CDefaultFldDef* GetDefaultFldDefOfMapFld(int Entry);
// Adds the standard column of field-map entry Entry behind the columns of
// the table file Path, keeping every record. 0 when the column is there
// afterwards (also when it was there before); -1 when it has no standard
// definition or the file could not be rewritten (the file is unchanged).
int AddStandardFldToFile(const char* Path, int Entry);
// The same for an open table: it is closed, the file rewritten, and the
// table opened again at the same path with its column descriptions. -1
// also when the table cannot be opened again.
int AddStandardFldToOpenDb(CDbObj* Table, int Entry);
// Adds the time column of the field map to the table file Path; as
// AddStandardFldToFile.
int AddTimeFldToFile(const char* Path);
// Adds the time column and drops the first record (the template record a
// table copied from its master holds): 0, or -1 when the column could not
// be added or the record not dropped.
int AddTimeFldDropFirstRec(const char* Path);
// Drops the first record of the table file Path: 0, or -1 when the table
// cannot be opened or the record not dropped.
int DropFirstRec(const char* Path);
// True when the installation's field definitions define the time column
// of the field map for every type.
bool HasStandardTimeFld();
