// What the program's start asks of the network files: the take-over of an
// older installation's configuration (the update of the master files is
// UpdateMasterStructs).
#pragma once

// Copies the configuration of an older installation into the user-data
// configuration directory. Not built yet: traced, -1 (nothing copied).
int TakeOverOldConfig();
// Finds the older installation's configuration and reads its ZOLVEX.INI
// (Flag 1 at start). Not built yet: traced, -1 (nothing read).
int FindOldConfig(int Flag);
