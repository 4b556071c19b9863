// Transient gas simulation: the run-parameter defaults of a calculation
// case. Sets the gas and calculation data to their defaults in the units
// held, the fixed values of the time loop, and empties the network tables
// through SNELOS; the card loop follows.
#pragma once

#include "zlxmrx/MrxData.h"

void SetDefaults(MrxData& d);
