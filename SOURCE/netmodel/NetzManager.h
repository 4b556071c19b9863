// The network manager, the one open network in memory, as far as the
// program uses it so far: the element managers by type, the open and
// read-only flags, the network's name and directory.
#pragma once

#include "SOURCE/objects/KyxObjArr.h"

#include <array>
#include <cstdint>
#include <filesystem>

inline constexpr int MAXMNGROBJCTS = 128;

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

    std::array<CKyxObjArr*, MAXMNGROBJCTS> mObjects{}; // index 0 stays null
    uint16_t mMaxObj = 0;                               // element types 1 .. mMaxObj
    std::filesystem::path mNetDir;
    char mNetName[128] = {};
    int32_t mIsOpen = 0;
    int32_t mReadOnly = 0;
    int32_t mLengthInMetres = 0; // lengths of the network data are in metres
};

// The network manager; null while no object definitions are loaded.
extern CNetzManager* gNetzMngr;

// 1 when a network is open.
int IsNetworkOpen();
