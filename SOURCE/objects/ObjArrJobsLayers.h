// The layer update of one element type, run as one worker job per type by
// the project states: counting (mode 0) or treating (mode 1) the objects
// whose layers are chosen, and re-applying every object's layer.
#pragma once

#include "SOURCE/objects/NetworkDBReader.h"

#include <cstdint>
#include <set>

class CKyxDrawObj;
class CProjectMap;

// Actions of mode 1 on an object of a chosen layer.
inline constexpr int LAYERUPD_CLEAR = 1;  // clear the layer and layer-sign fields
inline constexpr int LAYERUPD_MOVE = 2;   // move the object onto the target layer
inline constexpr int LAYERUPD_DELETE = 3; // delete the object, then clear the fields

class CUpdateLayersThread : public CNetworkDBThread {
public:
    CUpdateLayersThread(int16_t mngr, int mode, int action, int targetLayer, std::set<int> layers,
                        CProjectMap* layerList);
    CUpdateLayersThread(const CUpdateLayersThread& other) = default;

    CZOLVEXThread* Clone() const override { return new CUpdateLayersThread(*this); }
    void Run() override;
    // HasLayerFld of the manager.
    int CanRun() override;
    // Adds both counters to the master job's.
    void Merge(CZOLVEXThread* target) override;

    int mMode = 0;
    int mAction = 0;
    int mTargetLayer = 0;
    std::set<int> mLayers;
    CProjectMap* mLayerList = nullptr;
    // Objects on a chosen layer; objects on a layer flagged for removal.
    int32_t mCount1 = 0;
    int32_t mCount2 = 0;

private:
    // Treats one object of a chosen or removable layer; 1 when it was
    // deleted.
    int TreatObject(CKyxDrawObj* obj, int chosen);
};

// Progress of layer jobs is counted in steps of this many objects.
inline constexpr int LAYERUPD_PROGRESS_STEP = 5000;
