// The search structures of the free-end pass: a grid of square cells over
// the network that holds node record indexes, the index of node names, and
// the layers and zones of the pipes that end at each node.
#pragma once

#include "SOURCE/netfiles/ReorgState.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// A cell, counted from the grid's origin. 64-bit numbers, so that wide
// networks with small cells never run out of cell numbers.
struct CReorCell {
    int64_t cx = 0;
    int64_t cy = 0;
    bool operator==(const CReorCell&) const = default;
};

// Names ordered without regard to the case of a-z, as every index of the
// run compares them.
struct CReorNoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using CReorNameMap = std::map<std::string, std::string, CReorNoCaseLess>;

class CReorGrid {
public:
    // Origin and cell side (> 0); empties the grid.
    void Setup(double originX, double originY, double cellSize);
    CReorCell CellOf(double x, double y) const;
    // A node drawn at a point.
    void Add(double x, double y, int32_t rec);
    // A node drawn as a line: entered into every cell the line passes, so
    // that every point within one cell side of the line finds it among the
    // 3 x 3 cells around its own.
    void AddLine(double x1, double y1, double x2, double y2, int32_t rec);
    // The entries of a cell in the order they were added; null when empty.
    const std::vector<int32_t>* At(const CReorCell& c) const;
    // The cells around c in the order they are searched: c, right, left,
    // up, down, then the four corners.
    static std::vector<CReorCell> SearchOrder(const CReorCell& c);
    void Clear();
    size_t CellCount() const { return mCells.size(); }

private:
    struct Hash {
        size_t operator()(const CReorCell& c) const;
    };
    void AddToCell(const CReorCell& c, int32_t rec);

    double mOriginX = 0, mOriginY = 0, mCell = 1;
    std::unordered_map<CReorCell, std::vector<int32_t>, Hash> mCells;
};

// What the free-end pass keeps from reading the nodes to the end of the
// run.
struct CReorFreeEnds {
    CReorGrid grid;
    CReorIndex names;   // node name -> record index
    CReorNameMap layers; // node name -> layer of its pipes, or the marker
    CReorNameMap zones;  // node name -> zone of its pipes, or the marker
};

// The run's free-end structures (kept from reading the nodes until
// ReorgFreeGrid).
CReorFreeEnds& ReorgFreeEndData();
