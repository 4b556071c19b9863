// Load profiles and consumption allocation as the network model uses them
// when a network is opened: the gas load profiles are reloaded for the new
// network and its consumption areas are read. Neither the profile tables
// nor the consumption areas exist in this program yet; both calls say so
// and report failure.
#pragma once

// Reloads the standard gas load profiles for the open network: 0, or -1
// when they can not be loaded.
int ReloadGasLoadProfiles();
// Reads the consumption areas of the open network: 0, or -1 when they can
// not be read.
int ReadConsumptionAreas();
