// Validators of element-type codes, record numbers, field numbers and
// object indices. Each gives 0 for a valid value and -1 after an internal
// error with its message. Type codes of 1000 and more are reduced by 1000.
#pragma once

#include "SOURCE/base/Assert.h"

#include <cstdint>

class CKyxDbObj;

int CheckObjType(int type, const char* file, int line);
int CheckArrNo(int type, int32_t arrNo, const char* file, int line);

// The record-number test against a record count: 0 .. recCount, the count
// itself being the append position.
int CheckRecNoInRange(int32_t recCount, int32_t recNo, const char* file, int line);
// The strict test for reading an existing record: 0 .. recCount - 1.
int CheckReadRecNoInRange(int32_t recCount, int32_t recNo, const char* file, int line);

// Record number of a table: valid as a record or as the append position.
template <class Table>
int CheckRecNo(const Table* table, int32_t recNo, const char* file, int line)
{
    if (!table) {
        InternalError("Invalid RecNo", recNo, file, line);
        return -1;
    }
    return CheckRecNoInRange(table->RecCount(), recNo, file, line);
}

// Record number of a table that is to be read: an existing record only.
template <class Table>
int CheckReadRecNo(const Table* table, int32_t recNo, const char* file, int line)
{
    if (!table) {
        InternalError("Invalid RecNo", recNo, file, line);
        return -1;
    }
    return CheckReadRecNoInRange(table->RecCount(), recNo, file, line);
}

// The table of a valid element type, or null after the type's report.
CKyxDbObj* TypeTable(int type, const char* file, int line);

// A field number of the type's table.
template <class Table = CKyxDbObj>
int CheckTypFldNo(int type, int fldNo, const char* file, int line)
{
    Table* table = TypeTable(type, file, line);
    if (!table)
        return -1;
    if (!table->FldNoValid(fldNo)) {
        InternalError("Invalid FldNo", fldNo, file, line);
        return -1;
    }
    return 0;
}

// A record number of the type's table (as CheckRecNo).
template <class Table = CKyxDbObj>
int CheckTypeRecNo(int type, int32_t recNo, const char* file, int line)
{
    Table* table = TypeTable(type, file, line);
    if (!table)
        return -1;
    return CheckRecNo(table, recNo, file, line);
}
