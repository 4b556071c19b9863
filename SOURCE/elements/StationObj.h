// Station objects (type code 1060, kept in manager 60): the collapsed test
// the view pass of every object asks. The station class itself comes with
// the element classes.
#pragma once

#include "SOURCE/base/MngrNumbers.h"

class CCoreGraficObj;

// CStationObj::IsCollapsed: 1 when the station object is drawn collapsed
// at the current scale (its contents are not shown), else 0. Station
// objects cannot be made yet, so no object can answer: 0 with a trace line
// (the contents are then treated as shown).
int StationIsCollapsed(CCoreGraficObj* station);
