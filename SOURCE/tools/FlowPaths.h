// Flow paths: for each consumer node the share of its water that each
// feed contributes, and for each feed the tree of pipes through which that
// share arrives, with per-pipe flows and pipe-class statistics. One tracer
// quality per feed rides along a steady-state calculation; its callback
// seeds the tracers before the solver and follows them after it.
#pragma once

#include "SOURCE/tools/RoutClassStats.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

struct CCalcData;

// Qualities the calculation data can carry.
inline constexpr int MAXQUALCOUNT = 1024;

// A named array of doubles, zeroed when taken.
class CFarArr {
public:
    // Frees, then takes count zeroed entries: 0, or -1 after text 1311 when
    // memory runs out.
    int Alloc(const char* name, int32_t count);
    // Releases the entries; the name becomes "del".
    void Free();
    double* mData = nullptr;
    int32_t mCount = 0;
    std::string mName;

private:
    std::vector<double> mBlock;
};

// The state of one search of the paths of one quality.
struct CRoutPathCtx {
    // The paths into node along the flows of quality mQual, each entering
    // link split by the amounts it brings: pass 0 sums the flows per pipe
    // into mPipeFlow, pass 1 (each node once) protocols and counts the
    // links into mStats. The walk keeps its own stack, so a path of any
    // length is followed. 0.
    int Search(int32_t node, double flow, double share, int level, const char* path, int depth);

    CCalcData* mCd = nullptr;
    CRoutClassStats* mStats = nullptr;
    int mQual = 0;
    CFarArr* mPipeFlow = nullptr;
    int mPass = 0;
    int mDeepest = 0;
    long mSteps = 0;
    // The largest size the walk's own stack reached, in bytes.
    long mStackPeak = 0;
    // Nodes pass 1 has visited (by node number).
    std::vector<char> mVisited;
};

// Mode 2 of the routing dialog for every start node: 0, or the start-node
// marking's failure.
int RouteFlowPaths();
// Brings the view to the highlighted object, then runs the flow paths of
// the highlighted consumer or node alone: 0, or -1 when it is neither.
int RouteFromHiLiteObj();
// The calculation callback of the flow paths: phase 0 seeds one quality
// per feed, phase 1 follows them from the current start node. 0, or -1
// when a quality cannot be had or there would be more than 1023.
int RouteFlowPathsCalcCallback(CCalcData* cd, int phase);
// Points on the pipes where the supply areas of two feeds meet, on a
// layer the user gives: 0, or -1.
int CreateSupplyBoundaryPoints();
int SupplyBoundaryCalcCallback(CCalcData* cd, int phase);
