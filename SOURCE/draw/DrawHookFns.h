// The drawing functions that the base services reach through their drawing
// hooks: the device-integer rule, polylines and plot texts of the output
// devices, the picture colours and the world view's conversions.
#pragma once

#include "SOURCE/base/DrawHooks.h"

DrawHooks ProgramDrawHooks();
