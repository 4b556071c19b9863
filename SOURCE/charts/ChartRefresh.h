// Chart objects (type code 1045, kept in manager 45) show values of
// another object, named by their client identifier; they are refreshed
// when that object's record changes.
#pragma once

#include "SOURCE/base/MngrNumbers.h"

class CGraficObjwDB;

inline constexpr int CHART_TYPECODE = 1045;

// Gives every chart object that shows obj RecordChanged(0). 0 when the
// network has no chart objects (nothing to refresh). The charts' client
// identifiers are not built yet, so a chart cannot be matched to the
// object it shows: with chart objects present -1 and a trace line.
int RefreshChartsOf(CGraficObjwDB* obj);
