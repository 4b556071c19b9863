// The consumption areas of the open network (the table of element type
// 61) as far as the calculation-parameter dialog needs them: the sorted set
// of their load cases, and a list control filled with it.
#pragma once

#include "platform/kit/KitTypes.h"

#include <set>
#include <string>

// Reads the load cases of the open network's consumption-area table into
// the load-case list (emptied first). When the file is missing or cannot
// be read or opened, nothing is read and the list keeps its contents: -1;
// else 0.
int ReadConsumptionAreas();
// The load cases read last, ascending by bytes, each once.
const std::set<std::string>& LoadCaseList();
// Copies the federal state and the wind class of the area named Name (its
// first row in the network's consumption-area table) into the outputs (each
// may be null, 256 bytes) when they are not blank. 1 when the area was
// found; 0 when there is no such area or the table cannot be read.
int ConsAreaLookup(const char* Name, char* State, char* WindClass);
// Empties the load-case list (a network closed, tests).
void ClearLoadCaseList();
// Fills list control List with the load cases in list order (umlauts
// converted for the screen) and selects the line whose text equals Sel
// exactly (none without Sel or a match). A window that is no list control
// is an internal error and is left alone.
void FillLoadCaseList(WINDOW List, const char* Sel);
