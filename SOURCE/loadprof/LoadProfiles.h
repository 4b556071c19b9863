// Load profiles and consumption allocation as the network model uses them
// when a network is opened: the standard load profiles are reloaded for
// the new network and its consumption areas are read.
#pragma once

#include "SOURCE/loadprof/ConsumptionAreas.h"

// Reloads the standard load profiles for the open network: the weekday
// tables are read again on their next use and the shared list of standard
// profile names is rebuilt. 0, or -1 when the gas profiles are in force
// for the network but none could be loaded.
int ReloadGasLoadProfiles();
