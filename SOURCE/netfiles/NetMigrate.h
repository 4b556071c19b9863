// Small migration steps of older networks run while a network is opened:
// filling columns that the structure update has just added.
#pragma once

#include <cstdint>

class CKyxDbObj;

// Nodes whose DSTATUS starts with "!" carried their measured temperature in
// TEMP: it moves to TMESS and TEMP becomes 0, in every record of Nodes.
// 0, or -1 when the table has no file or lacks TMESS or TEMP.
int MigrateTmess(CKyxDbObj* Nodes);
// Every record of Table (of type Typ, 5 or 31) gets the true text in ISKW.
// 0, or -1 for another type, a table without file or without ISKW.
int MigrateIskw(uint16_t Typ, CKyxDbObj* Table, const char* TypeName);
