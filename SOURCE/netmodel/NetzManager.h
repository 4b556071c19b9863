// The network manager, the one open network in memory, as far as the
// program uses it so far: the element managers by type, the open and
// read-only flags, the network's name and directory.
#pragma once

#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>

// The data record of the open network, as far as the program uses it so far.
class CNetMngrData {
public:
    // Set when a table would need more scene fields than it can hold; while
    // set, the scene operations of the calculation give up.
    int32_t mCutSceneFlds = 0;
    // The changed state of the network's data (the last non-zero one set).
    int32_t mNetChanged = 0;
    // The largest status value read from the element tables; reader
    // threads raise it at the same time.
    std::atomic<int32_t> mMaxStatus{0};
    // Raises mMaxStatus to Value (an atomic maximum).
    void RaiseMaxStatus(int32_t Value);
    // The network's project list.
    CProjectMap& ProjectMap() { return mProjectMap; }
    CProjectMap mProjectMap;
};

class CNetzManager {
public:
    // The element manager of Typ; outside 1 .. mMaxObj an internal error
    // and the manager of type 1.
    CKyxObjArr* Obj(uint16_t Typ);
    // The manager whose type's ID tag equals Name exactly; null for an
    // empty or unknown name (unknown: message 2682 unless Quiet).
    CKyxObjArr* FindMngrByName(const char* Name, int Quiet);
    int IsReadOnly() const { return mReadOnly; }
    const char* NetName() const { return mNetName; }
    const std::filesystem::path& NetDir() const { return mNetDir; }
    // The data record of the open network.
    CNetMngrData* Data() { return mNetMngrData.get(); }
    // The medium letter of the open network (0 while none is known).
    char Medium() const { return mMedium; }
    // Recomputes the selection summary (0 none, 1 one object, 100 more)
    // from the managers' selection counts and remembers the first selected
    // object.
    void UpdateSelection();
    // Selects every visible object of the managers (select 1) or
    // deselects the selected ones (select 0; with redraw their marks are
    // removed), then UpdateSelection. Point-server managers only with
    // withPointSrvr, types with flag bit 4 never, only DXF children with
    // dxfOnly.
    void SelectAll(int redraw, int select, int withPointSrvr, int dxfOnly);
    // The sum of the record counts of the managers' tables that have a
    // file: mode 0 all, mode 2 without the types the record search leaves
    // out in its widest scope.
    int32_t TotalRecCount(int Mode);

    std::array<CKyxObjArr*, MAXMNGROBJCTS> mObjects{}; // index 0 stays null
    uint16_t mMaxObj = 0;                               // element types 1 .. mMaxObj
    std::filesystem::path mNetDir;
    char mNetName[128] = {};
    int32_t mIsOpen = 0;
    int32_t mReadOnly = 0;
    int32_t mLengthInMetres = 0; // lengths of the network data are in metres
    int32_t mGrafModified = 0; // the graphic file must be written
    // The selection summary and the first selected object (manager index
    // and number) of the last UpdateSelection.
    int32_t mSelSummary = 0;
    int16_t mSelFoundMngr = 0;
    int32_t mSelFoundArrNo = 0;
    char mMedium = 0;            // set from the general parameters when they are read
    std::unique_ptr<CNetMngrData> mNetMngrData = std::make_unique<CNetMngrData>();
};

// The network manager; null while no object definitions are loaded.
extern CNetzManager* gNetzMngr;

// 1 when a network is open.
int IsNetworkOpen();
