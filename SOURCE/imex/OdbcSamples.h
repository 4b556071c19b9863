// The analysed tables of a data source as the ODBC configuration dialogs
// keep them: a table list whose entries carry the table's column list once
// it is loaded, each column with the sample values read for the dialogs
// and the table's row count. The column list ends with the fixed-value
// field name, offered for fields that take no column.
#pragma once

#include "platform/kit/StringList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One column of a table: its name, the sample values read so far (null
// until sampled) and the table's row count at the last sample.
struct ODBCColumnEntry {
    char ColumnName[80] = {};
    int16_t Reserved = 0;
    std::unique_ptr<std::vector<std::string>> Samples;
    int32_t RowCount = 0;
};

// A table's columns sorted by name; the last entry, the fixed-value field
// name, has no column entry.
struct ODBCColumnList {
    static constexpr uint32_t kValid = 0x4F434C53;
    uint32_t Magic = kValid;
    std::vector<std::pair<std::string, std::unique_ptr<ODBCColumnEntry>>> Entries;
};

// The column list a table list entry carries (null while none is loaded);
// the entry owns it until freeTableAndColumns.
ODBCColumnList* ODBCColumnsOf(SLIST TableList, int Elt);
// Hands List to the table entry Elt, which then owns it.
void ODBCSetColumnsOf(SLIST TableList, int Elt, std::unique_ptr<ODBCColumnList> List);
// Frees every column list of TableList; without KeepEntries the table
// entries go too.
void ODBCFreeColumnLists(SLIST TableList, bool KeepEntries);
// The entry of Table in TableList (case-insensitive); -1 when none.
int ODBCFindTable(SLIST TableList, const char* Table);

// Frees the column lists and samples of gODBCtableList and keeps its
// tables (after an ODBC export); a failure is shown.
void FreeODBCSampleData();
// Called when a network is opened; the ODBC exchange keeps nothing per
// network, so it does nothing.
void ODBCOpenNetworkHook();
