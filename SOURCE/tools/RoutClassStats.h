// Pipe-class statistics of the routing tools: the pipes a path passes are
// summed per diameter class (length, cost and count), the other links
// counted, and the table of classes written to the routing protocol. The
// class limits and cost factors are the routing options.
#pragma once

#include "SOURCE/shell/OptionVarsTool.h"

#include <cstdint>

struct CCalcData;
class CCoreGraficObj;

struct CRoutClassStats {
    // The classes of the limits plus the one below the smallest limit.
    static constexpr int kSlots = ROUTCLASSCOUNT + 1;

    // Everything 0, the class count from the routing options' limits.
    CRoutClassStats();
    // Sums and the two link counters to 0; the class count stays.
    void Clear();
    // Adds another record per class, and its pipe and link counters.
    void Add(const CRoutClassStats& other);
    // The first class i below the class count whose limit is at most the
    // diameter; the class count when none is.
    int ClassOf(double diameter) const;
    float ClassLength(int i) const { return i >= 0 && i < kSlots ? mLength[i] : 0.0f; }
    float TotalLength() const;
    float TotalCost() const;
    // Lower diameter limit of class i in the routing options.
    static int Limit(int i);

    float mLength[kSlots] = {};
    float mCost[kSlots] = {};
    int32_t mCount[kSlots] = {};
    int32_t mClassCount = 0;
    int32_t mPipeCount = 0;
    int32_t mOtherCount = 0;
};

// The number of leading non-zero class limits of the routing options, at
// most 12.
int RoutClassCount();
// The unit text of flows in the routing protocol.
const char* RoutFlowUnit();
// Counts one link into stats: a pipe into its class with its length,
// cost (length / 1000 x flow x the class's cost factor) and count, any
// other link as other link. Length and diameter come from the calculation
// data when given, else from the pipe's RORL and DM. With details the
// link's line goes to the routing protocol. 0.
int LogPipeStep(CRoutClassStats* stats, CCalcData* cd, CCoreGraficObj* link, float flow, const char* indent,
                int details);
// The table of classes of stats, with costs or without, when the routing
// options ask for the pipe usage.
void LogClassStats(const CRoutClassStats* stats, const char* indent, int withCost);
// One line into the routing protocol (the current second protocol).
void RoutLogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
