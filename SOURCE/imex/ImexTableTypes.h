// The element types of the table records of dBASE-family and ODBC
// configurations: a new table's name and type, the type tags refreshed
// before writing, the types found again after reading, and the factor of
// files before 6.8 moved into the field options.
#pragma once

#include <cstddef>
#include <cstdint>

class CStructArrDlg;

// The caption and the list name of element type Typ; "???" for a type
// the program does not know.
const char* ImexTypeCaption(int Typ);
const char* ImexTypeName(int Typ);
// Table No of Tables made new: named after element type 1, of type No + 1
// when that type has a table, else 1, with its tag at TagAt. 0 or -1.
int InitImexTable(CStructArrDlg& Tables, int No, int TagAt);
// Table record Rec of element type Typ, with the type's tag at TagAt.
void SetImexTableTyp(unsigned char* Rec, int TagAt, int Typ);
// Every table's tag at TagAt from its type.
void RefreshImexTableTags(CStructArrDlg& Tables, int TagAt);
// After reading a file of Version: every table's type from its stored
// pair, and below 6.8 every field's factor from the float at 68 into the
// float at MultiplyAt.
void ResolveReadImexTables(CStructArrDlg& Tables, int32_t Version, int TagAt, int MultiplyAt);
// False when a table before Table in Tables has the same element type.
bool IsFirstTableOfType(CStructArrDlg& Tables, int Table);
