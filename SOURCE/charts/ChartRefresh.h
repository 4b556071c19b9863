// Chart objects (type code 1045, kept in manager 45) show values of
// another object, named by their client identifier; they are refreshed
// when that object's record changes.
#pragma once

#include "SOURCE/base/MngrNumbers.h"

class CGraficObjwDB;

inline constexpr int CHART_TYPECODE = 1045;

// Gives every chart object whose client identifier refers to obj
// RecordChanged(0), so that it drops its chart and draws it anew. Gives
// the number of charts refreshed (0 when none shows obj).
int RefreshChartsOf(CGraficObjwDB* obj);
