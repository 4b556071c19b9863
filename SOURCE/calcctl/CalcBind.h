// Binding the work record to the column caches of the element tables and
// moving the values of the other managers of the solver numbering in and
// out. The node and pipe tables' caches are enlarged before the binding so
// that they hold every solver node and every link-capacity element; the
// solver then reads and writes those columns in place, and the values of
// the other managers are copied behind the table's own records before the
// run and back after it.
#pragma once

#include "calc/CCALC/CalcData.h"

#include <cstdint>

class CFldRef;

// The hook a caller can put into every solver pass: phase 0 after all
// inputs are in place, phase 1 before any result is copied back.
using CalcCallback = void (*)(CCalcData* Cd, int Phase);

// Stores the callback (null clears it); gives the one it replaces.
CalcCallback SetCalcCallback(CalcCallback Callback);

// Points the fields of Cd at the column caches: 0, or -1 when a field
// map or a required column is missing.
int BindCalcFields(CCalcData& Cd);
// Mode 0 copies the inputs of the other managers into Cd before the run,
// mode 1 the results back after it: 0, or -1 at the first failing step
// (what was copied before stays). Mode 0 also keeps the values of the
// deleted records, which every mode 1 puts back: they get no results.
int TransferCalcData(CCalcData& Cd, int Mode);
// One copy step: the column Fld of manager Mngr, as cache type Typ, and
// the slice of Arr from element Base on with one element per record of
// the table. Direction 0 into Arr, 1 back into the column. Nothing happens
// when the table is not open or lacks the column, or when the slice is the
// column's cache itself. 0, or -1 for a null array or a type mismatch.
int CopyCalcSlice(void* Arr, int32_t Base, int Typ, uint16_t Mngr, CFldRef& Fld, int Direction);
