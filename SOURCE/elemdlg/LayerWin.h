// The layer window: the list of the network's layers with their states.
#pragma once

// Refreshes the layer window from the network's project list. No layer
// window exists in this program yet: -1 and a trace line.
int UpdateLayerWin();
