// The per-medium settings list: so far the switch that turns the tooltips
// of layer rows off for a medium (by its letter).
#pragma once

#include <map>

struct CMediumSettings {
    std::map<char, int> LayerTipsOff; // medium letter -> 1: no layer tooltips
};
extern CMediumSettings gMediumSettings;

// 1 when the layer tooltips are switched off for the medium.
int LayerTipsOffForMedium(char medium);
