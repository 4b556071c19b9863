// The gas load-profile tables read at start-up.
#pragma once

// Reads the gas load-profile tables (directory "TUMProf", "BUNLAND.csv",
// "Feiertag.csv"). The reader is not built yet: traced, -1.
int ReadTumProfiles();
