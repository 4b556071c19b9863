// The water network scenario with time events and control rules: the two
// small computations it makes besides its input.
#pragma once

#include "platform/kit/KitTypes.h"

// The grid point onto which the scenario drops the pipe-support objects:
// one grid point right of and below the client origin of the profile
// chart, given in client pixels of the main graphic window (the division
// truncates toward zero before the 1 is added).
PNT WaterDropTarget(PNT chartOrigin);
// 1 when the name preset of new nodes is "K1000", without regard to case.
int WaterNodePresetIsK1000(const char* preset);
