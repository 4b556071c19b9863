// The project list of a network as far as the program uses it so far: the
// project records by number with the flags, colour, effective layer flags
// and calculation results that the layer records of objects take over, and
// the replacement of a project number text by the project's name. Reading
// and writing the list on the network's project table and the default
// layers of element types say that they cannot be done yet.
#pragma once

#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

// Flag bits of a project; the same bits, shifted by 4, are the layer flags
// in the layer word of an object.
inline constexpr uint32_t PRJ_VISIBLE = 0x1;
inline constexpr uint32_t PRJ_ACTIVE = 0x2;
inline constexpr uint32_t PRJ_TRANSP = 0x20;
inline constexpr uint32_t PRJ_SPECIALCONS = 0x40;
// Set for layers that objects use (the hint shown by the layer dialog).
inline constexpr uint32_t PRJ_HINT = 0x2000;
// The parent of the project was deleted.
inline constexpr uint32_t PRJ_ORPHAN = 0x20000;

// Calculation results kept per project.
struct CProjectResults {
    double mInflow = 0;
    double mOutflow = 0;
    int32_t mBoundErrP = 0;
    int32_t mBoundErrX = 0;
    int32_t mCalcErr = 0;
    int32_t mNodeCount = 0;
    std::unordered_set<uint16_t> mSubNets;
};

// A project (a layer): its number, its name, its flags, its colour, the
// effective flags that objects on it take over, and its results.
struct CProjectRec {
    int16_t mNo = 0;
    char mName[64] = {};
    uint32_t mFlags = PRJ_VISIBLE | PRJ_ACTIVE;
    // Colour number used with a fixed colour (objects take the low 4 bits).
    int32_t mColor = 0;
    // The project's own flags combined with those of its ancestors.
    int16_t mEffFlags = PRJ_VISIBLE | PRJ_ACTIVE;
    CProjectResults mResults;

    // The flags read, and bits set, in one step: layer jobs of several
    // element types mark the same projects at the same time.
    uint32_t LoadFlags() const;
    void SetFlagBits(uint32_t mask);
};

class CProjectMap {
public:
    CProjectMap() = default;
    CProjectMap(const CProjectMap& other);
    CProjectMap& operator=(const CProjectMap& other);

    int Count() const { return int(mRecs.size()); }
    // The project with that number, or null. Records keep their address
    // while others are added.
    CProjectRec* FindID(int16_t No);
    // Adds a project and gives its record; a number already present keeps
    // its record unchanged, which is given.
    CProjectRec* Add(int16_t No, const char* Name);
    // Empties the list and forgets the warning about unknown layers.
    void Clear();
    // Clears the bits of Mask in every project.
    void ClearFlag(uint32_t Mask);

    // Reads the whole list from the project table at Path into the emptied
    // map (Write 0) or saves the map into it (Write 1). The table's columns
    // are not read or written yet: both give -1 after a trace line and
    // leave the map and the file as they are, so that a list never read is
    // never written over the network's table.
    [[nodiscard]] int ReadWrite(int Write, const char* Path);
    // The element type for which the project of number *ID is the default
    // layer, made when missing: the number, or -1 when none can be given.
    // The projects' keys are not held yet, so no default layer can be
    // found or made: -1 after a trace line, *ID unchanged.
    int GetTypeProject(int Typ, uint16_t* ID, const char* Prefix);

    // 1 the first time it is asked since the list was cleared (a reference
    // to an unknown layer is shown once per network), then 0.
    int TakeUnknownLayerWarning();
    // Asks whether the layer window needs an update after the list's
    // layers changed, and forgets the request: 1 once after each
    // MarkLayerWinUpdate, else 0.
    int TakeLayerWinUpdate() { return mLayerWinUpdate.exchange(0); }
    void MarkLayerWinUpdate() { mLayerWinUpdate = 1; }

private:
    std::unordered_map<int16_t, CProjectRec> mRecs;
    std::atomic<int> mUnknownLayerWarned{0};
    std::atomic<int> mLayerWinUpdate{0};
};

// Replaces a project number text (buffer of at least 64 bytes) by the name
// of that project of the open network (OEM umlauts converted) and gives 1;
// the number 0 gives an empty text and 1; an unknown number or no open
// network leaves the text and gives 0.
int ProjectIdToTitle(char* text);
