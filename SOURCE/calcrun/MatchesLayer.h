// The object matcher of one network layer: the objects whose layer key is
// the layer's, and with its sub-layers those of every layer that descends
// from it.
#pragma once

#include "SOURCE/objects/ObjArrJobs.h"

#include <cstdint>

class CMatchesLayer : public CKyxObjEntryMatcher {
public:
    CMatchesLayer(uint16_t layerKey, int withSubLayers) : mKey(layerKey), mWithSubLayers(withSubLayers) {}
    int Matches(CCoreGraficObj* obj) override;

private:
    uint16_t mKey;
    int mWithSubLayers;
};
