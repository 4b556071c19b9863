// Text configurations read from older files brought into the current
// layout, and what reading and writing does around a text configuration's
// table list.
#pragma once

#include <cstdint>

class CIMEXConfig;

// After the table list of a text configuration was read from a file of
// Version: every table's element type found again from its stored tag,
// the fields of files before 5.0 named after the column their number
// gives in the type's open table, the fields of files before 8.0 brought
// into the current layout (the options moved from 68 to 92; before 6.8
// prefix, postfix, title, two options and the factor taken out of their
// old places), each traced at trace levels above 1. Gives the number of
// fields whose column could not be named (the type's table not open);
// they stay as read.
int AfterTextConfigRead(CIMEXConfig& Tables, int32_t Version);
// The table steps that follow the moves of the table options: before 6.8
// the search-existing option from byte 138, before 6.9 append set with
// it, before 9.2 bytes 138 and 139 cleared.
void ConvertTextTable(unsigned char* Rec, int32_t Version);
// Before writing: every table's stored type tag refreshed from its type
// (a type this program does not know keeps its tag).
void BeforeTextConfigWrite(CIMEXConfig& Tables);
