// The overview map window's recorded picture of the network.
#pragma once

// Drops the map's recorded picture and lets every map window update when
// one was held. The map window does not record a picture yet, so none is
// ever held: nothing is freed, the call is traced (level 2) and gives 0
// (1 would mean a picture was freed).
int FreeMapWinPict();
