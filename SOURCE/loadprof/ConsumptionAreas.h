// The area index of the open network's consumption areas (the table of
// element type 61): each area's federal state and wind class by name, and
// the sorted set of the load cases the table names, shown in a list
// control by the calculation-parameter dialog. Rebuilt when a network is
// opened, the area list is edited or the parameter dialog opens.
#pragma once

#include "SOURCE/loadprof/ConsumptionAreaRec.h"
#include "platform/kit/KitTypes.h"

#include <set>
#include <string>

class CDbObj;

// Rebuilds the area index from the open network's consumption-area table,
// opened read-only. When the file is missing or cannot be read or opened,
// nothing is read and the index keeps its contents: -1; else 0.
int ReadConsumptionAreas();
// Clears the index and the load cases, then reads every record of Table:
// its load case (when not blank) into the load-case set, its federal state and wind class
// under its area name (the first row of a name is kept). Columns are found
// by name; a table without the names holds the area in column 1, the load
// case in column 2, the wind class in column 9 and the state in column 10
// (a table with fewer columns has none of the latter).
void BuildAreaIndex(CDbObj& Table);
// The load cases read last, ascending by bytes, each once.
const std::set<std::string>& LoadCaseList();
// The indexed area AreaName (exact text): 0 when absent, else 1 after
// copying its federal state into StateOut (32 bytes) when that is given and
// the state not blank, and its wind class with "%d" into WindClassText (12
// bytes) when that is given and the class not 0.
int LookupAreaInfo(const char* AreaName, char* StateOut, char* WindClassText);
// Empties the index and the load-case set (a network closed, tests).
void ClearLoadCaseList();
// Fills list control List with the load cases in set order (umlauts
// converted for the screen) and selects the line whose text equals Sel
// exactly (none without Sel or a match): 1. A window that is no list
// control is an internal error and is left alone: 0.
int FillLoadCaseList(WINDOW List, const char* Sel);
