// Symbols of the symbol set drawn at a point.
#pragma once

#include "platform/kit/KitTypes.h"

class CWorldPoint;

// Draws symbol symbolNo at pos on device. The symbol set is not built yet:
// -1, and the trace file names the symbol.
int DrawSymbolAt(const CWorldPoint& pos, int symbolNo, WINDOW device);
