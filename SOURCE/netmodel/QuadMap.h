// The spatial index of one element type, CQuadMap: a grid of square cells
// over the network's extent in which every object, or every pipe segment,
// is entered under the cells it occupies, so that the nearest object or
// pipe to a point is found by looking at the 3 x 3 cells around it. The
// cell size equals the search distance (at least 25 world units).
#pragma once

#include "SOURCE/objects/WorldPoint.h"

#include <cstdint>
#include <map>
#include <set>
#include <tuple>

class CCoreGraficObj;
class CKyxDrawObj;
class CKyxObjArr;
class CStrObj;

// Decides whether a candidate of a nearest-object search may be the hit.
class CObjFilter {
public:
    virtual ~CObjFilter() = default;
    // 1 to accept the object, 0 to reject it.
    virtual int Accept(CCoreGraficObj* obj) = 0;
};

// Flags of CQuadMap::Build.
inline constexpr int32_t QUADMAP_CONNECTABLE = 0x1; // only pipes with a usable connection node
inline constexpr int32_t QUADMAP_CONLIST = 0x2;     // build the global node connection list first
inline constexpr int32_t QUADMAP_PROJECT = 0x4;     // only the current project selection
inline constexpr int32_t QUADMAP_STRAIGHT = 0x8;    // pipes as straight lines between their ends
inline constexpr int32_t QUADMAP_UNLINKED = 0x10;   // pipes also when their ends are not linked
inline constexpr int32_t QUADMAP_NOCONCHECK = 0x20; // FindNearestStr skips the end-node check

// A grid cell: column i and row j.
struct CQuadCell {
    int16_t i = 0;
    int16_t j = 0;
};

// The cell's key, (i << 16) | (uint16_t)j: j is taken without its sign so
// that a negative row can not overwrite the column, and keys order by
// column first.
int32_t QuadCellKey(CQuadCell cell);
// Neighbourhood cell n of cell: 0 the cell, 1 (i+1, j), 2 (i-1, j),
// 3 (i, j+1), 4 (i, j-1), 5 (i+1, j+1), 6 (i+1, j-1), 7 (i-1, j+1),
// 8 (i-1, j-1); another n is an internal error and gives the cell.
CQuadCell QuadNeighbour(CQuadCell cell, int n);

// The grid shared by all quad maps: the world rectangle whose lower corner
// is the grid's origin, and the cell size in world units.
struct CQuadSetUp {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double mWorldMaxOff = 0;
};

// Sets the grid over the network border with cells of cellSize (metres,
// in the network's length unit): 0, or -1 for a size that is not positive
// or an extent of more than 32767 cells (message 2815).
int SetUpQuadGrid(float cellSize);
// Sets the grid over the given world rectangle: 0, or -1 for a maxOff that
// is not positive or more than 32767 cells either way.
int SetUpQuadGridExplicit(double x1, double y1, double x2, double y2, double maxOff);
// The cell of a world position: the offsets from the origin in cells,
// truncated toward zero (held to the 16-bit range).
CQuadCell QuadCellOf(double wx, double wy);

// A reference by manager index and object number, ordered by both.
struct CQuadObjKey {
    uint16_t mngr = 0;
    int32_t no = 0;
    bool operator<(const CQuadObjKey& o) const { return mngr != o.mngr ? mngr < o.mngr : no < o.no; }
};

// One pipe segment entered in the grid.
struct CQuadSegEntry {
    uint16_t mngr = 0;
    int32_t pipe = 0;
    int32_t seg = 0;
    CWorldPoint a;
    CWorldPoint b;
    // Ordered by manager, pipe and segment number.
    bool operator<(const CQuadSegEntry& o) const
    {
        return std::tie(mngr, pipe, seg) < std::tie(o.mngr, o.pipe, o.seg);
    }
};

class CQuadMap {
public:
    CQuadMap() = default;
    // Writes the statistics line, clears the global connection list and
    // frees the index.
    ~CQuadMap();
    CQuadMap(const CQuadMap&) = delete;
    CQuadMap& operator=(const CQuadMap&) = delete;

    // Indexes the objects (pipes: the segments) of manager mngr for
    // searches within maxDist; flags QUADMAP_*; pipe segments not longer
    // than minSegLen are merged in pipe queries. 0, or -1 on failure or
    // cancel (a cancelled index is left partly filled).
    int Build(int16_t mngr, double maxDist, int32_t flags, double minSegLen);
    // Enters every object of a point-like type: 0 or -1.
    int MakeQuadrants();
    // Enters the segments of every pipe: 0 or -1.
    int MakePipeQuadrants();
    // Enters one object under the cell of its position: 0, or -1 without
    // a position.
    int AddObj(CCoreGraficObj* obj);
    // Enters the segments of one pipe, and adds it to the global connection
    // list when asked: 0, or -1 when the type is not pipes.
    int AddPipe(CCoreGraficObj* pipe, int addToConList);
    // Enters one segment under every cell of its bounding box.
    void AddSegment(const CQuadSegEntry& entry);

    // The pipe nearest to point within the distance, or null; name: only
    // the pipe of that ID name; node: pipes that already use it or join it
    // to a neighbour are left out; exclude: that object and pipes using it;
    // filter: only the pipes it accepts.
    CKyxDrawObj* FindNearestStr(const CWorldPoint* point, const char* name, CKyxDrawObj* node,
                                CKyxDrawObj* exclude, CObjFilter* filter = nullptr);
    // The object nearest to point within the distance, or null; for pipes
    // the nearer end node of the nearest pipe the filter accepts.
    CKyxDrawObj* FindNearestObj(const CWorldPoint* point, const char* name, CObjFilter* filter);
    // Empties the index and resets the statistics and the type.
    void Clear();

    static CQuadSetUp smSetUp;

    double mMaxDist = 0;
    double mBestDist = 1e20;
    double mMinSegLen = 0;
    int32_t mHitSeg = 0;
    CWorldPoint mHitPos;
    CKyxDrawObj* mHitObj = nullptr;
    int16_t mTyp = 0;
    std::multimap<int32_t, int32_t> mMatrix;
    std::map<int16_t, std::map<int16_t, std::set<CQuadSegEntry>>> mPipeMatrix;
    int32_t mTrials = 0;
    int32_t mSearches = 0;
    int32_t mMatches = 0;
    int32_t mPoints = 0;
    int32_t mTestedSegs = 0;
    int32_t mSkippedPoints = 0;
    int32_t mFlags = 0;

private:
    CKyxObjArr* Mngr() const;
    // 1 when the indexed type is pipes; else the internal error and 0.
    int CheckPipes(int line) const;
    // The search limit in world units.
    double Limit() const;
    // Whether a candidate pipe is left out of a pipe query.
    bool SkipPipe(CStrObj* pipe, const char* name, CKyxDrawObj* exclude, CObjFilter* filter) const;
    // Whether a pipe that would be accepted is dropped for node.
    bool DropForNode(CStrObj* pipe, CKyxDrawObj* node) const;
    // Tests one candidate pipe against the running query.
    void TestPipe(CStrObj* pipe, const CWorldPoint& point, CKyxDrawObj* node);
    void TestPipeStraight(CStrObj* pipe, const CWorldPoint& point);
    // The end node of the pipe hit at mHitPos.
    CKyxDrawObj* HitEndNode(CStrObj* pipe);
    // Whether an object of a point-like type is left out of a query.
    bool SkipObj(CCoreGraficObj* obj, const char* name, CObjFilter* filter) const;
};

// The unit factor of the network's lengths: 1 in metres, else 0.001.
double QuadUnitFactor();
