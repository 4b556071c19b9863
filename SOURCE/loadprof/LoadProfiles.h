// Load profiles and consumption allocation as the network model uses them
// when a network is opened: the gas load profiles are reloaded for the new
// network and its consumption areas are read. The profile tables do not
// exist in this program yet: their reload says so and reports failure.
#pragma once

#include "SOURCE/loadprof/ConsumptionAreas.h"

// Reloads the standard gas load profiles for the open network: 0, or -1
// when they can not be loaded.
int ReloadGasLoadProfiles();
