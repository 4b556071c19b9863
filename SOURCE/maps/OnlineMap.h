// The online map shown under the network (the coupling with the globe
// viewer).
#pragma once

#include <cstdint>

struct WebOptions {
    int32_t useWebMaps = 0; // the online map is on
};
extern WebOptions gWebOptions;

// Shows the online map for the network's current border. No map viewer
// exists on this system: -1 and a trace line.
int RefreshOnlineMap();
