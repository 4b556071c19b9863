// The federal states and the holiday calendar of the gas load profiles
// ("BUNLAND.csv" and "Feiertag.csv" in the folder "TUMProf"), read once at
// program start: which states a date is a holiday in, and the sorted list
// of state names for the selection lists.
#pragma once

#include "SOURCE/base/KyxTTime.h"

#include <cstddef>
#include <set>
#include <string>

// Reads both files: -1 (and no states or holidays) when the folder cannot
// be reached, else 0.
int LoadStatesAndHolidays();

// Fills States with the codes of the states in which Date is a holiday
// ("DE" brings the empty code too). 0, or -1 when the calendar does not
// cover Date (the first column's first to last date).
int GetHolidayStates(std::set<std::string>& States, const CTTime& Date);

// The name of the state with Code (compared without regard to case); null
// for an unknown code.
const char* GetStateName(const char* Code);

// The null-terminated list of state names, sorted without regard to case
// (at most 254), and in Index the position of the state whose code equals
// Code without regard to case (0 when none does).
const char* const* GetStateNameList(const char* Code, int& Index);
// Copies the code of the state at Position of that list into Code (of
// Size bytes); unchanged when the position is past the end.
void GetStateCode(int Position, char* Code, size_t Size);
