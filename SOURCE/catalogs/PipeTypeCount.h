// The pipe types chosen in the pipe-type catalogue (ROHRTYP.DBF) for the
// calculations that size pipes, and the catalogue list dialogs the
// calculation-parameter dialogs open.
#pragma once

#include <map>
#include <string>

// The pipe types chosen for sizing by inner diameter, ascending: one type
// per diameter, the first one read of several with the same diameter.
using PipeTypeSizingList = std::map<float, std::string>;

// The number of pipe types whose check mark (field 10) is set; -1 when the
// catalogue cannot be opened. With Check a chosen type whose field 11 is 0
// stops the count with message 2869 naming the type (field 8): -1. With a
// list (emptied first) every counted type whose diameter (field 6) is
// above 0 enters it under its name (field 8, blanks at the end cut), a
// diameter already in the list keeping its first type.
int FillPipeTypeSizingList(PipeTypeSizingList* List, int Check);
// FillPipeTypeSizingList without a list.
int CountPipeTypes(int Check);

// The list dialog of the pipe types (Flag 1: choose and check only): 0, or
// -1 when the catalogue cannot be opened.
int RunPipeTypeDlog(int Flag);
// The consumption-profile dialog: 0, or -1 when its table cannot be opened.
int RunProfileListDlog();
// The design-rain list in selection mode: Name (256 bytes) preselects a
// series and takes the chosen one; 0, or -1 when cancelled or the table
// cannot be opened (Name unchanged).
int RunEulerListDlog(char* Name);
