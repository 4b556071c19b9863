// Closing the catalogue tables when a network is opened or closed.
#pragma once

#include <cstdint>

// File flag of the table-only element types that the element-type registry
// makes for catalogue tables.
inline constexpr uint32_t FILE_TYPETABLE = 0x10000000;

// Closes the table-editor windows on catalogue files and every catalogue
// table's dialog and table.
void CloseAllTypeTables();
// Closes the open tables of the element types made for catalogue tables.
void CloseTypeTableDBs();
// CloseAllTypeTables, then opens each table of the element types made for
// catalogue tables that is not open from its network path; a table that
// cannot be opened stays closed and is named in the trace. The number of
// tables that could not be opened.
int ReopenTypeTableDBs();
// 1 while ReopenTypeTableDBs opens the tables.
int TypeTableDBsReopening();
