// Column access of the consumption-area table for the area index and the
// balancing's area table: column numbers resolved by name as the dBASE
// engine resolves them (first ten characters, case ignored), and values of
// a column number where 0 (a column the table lacks) reads as empty or 0.
#pragma once

#include "SOURCE/tables/CDbObj.h"

#include <cstdint>

// The consumption-area table's element type.
inline constexpr uint16_t kConsumptionAreaType = 61;

// The number of the column Name; 0 when the table lacks it.
int AreaColumn(CDbObj& Table, const char* Name);
// The text of column No of the current record without trailing blanks
// (Buffer: 256 bytes); "" for column 0.
char* AreaColText(CDbObj& Table, int No, char* Buffer);
// The number in column No of the current record; 0 for column 0.
double AreaColDouble(CDbObj& Table, int No);
