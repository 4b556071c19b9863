// The network reduction run: bends first, then nodes, of the pipes and/or
// the house pipes as gNetReductOptions asks, every decision written into
// the reduction log, which is shown at the end, and a record "REDUKT" in
// the network's log table.
#pragma once

// The whole run on gNetReductOptions. 0.
int RunNetReduction();
// The longest bend segment that may go, in world units: MaxDist in
// metres, converted for networks whose coordinates are in kilometres.
float BendReductDist(float maxDist, int metreCoords);
