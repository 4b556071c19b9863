// Preparation of the solver's inputs before the hydraulic kernel runs:
// PrepareNodeInput turns the node data of the work arrays into absolute
// pressures, temperatures in kelvin, scaled external flows and the vapour
// and gas parts of moist gas, and checks the pressure nodes;
// PrepareLinkInput fills the defaults of the link data, prepares the heat
// generators and the regulators and rejects links the kernel cannot
// calculate. Both read the settings of the shared solver cells, write their
// messages to the log unit (nulog) and the text unit (nutxt), and give
// status 0 (prepared) or 3 (rejected, with the kernel's failure flag set).
//
// Every array is indexed from 1 (element 0 unused); the columns of the
// work record are indexed from 0 (node n at n-1, heat generator g at g-1).
#pragma once

#include <cstdint>

struct CCalcData;

struct NodeInputArrays {
    double* nodeExtFlow = nullptr;  // external flow, positive = fed in
    float* nodeVapFeed = nullptr;   // vapour part of the external flow
    float* nodeGasFeed = nullptr;   // dry-gas part of the external flow
    float* nodeMoist = nullptr;     // in: moisture %; out: fraction
    float* nodeCond = nullptr;      // condensate flow
    double* nodePress = nullptr;    // in: relative to ambient; out: absolute, bar
    float* t = nullptr;             // in: degC, 0 = not given; out: K
    float* gh = nullptr;            // geodetic height, m
    double* nodePressAbs = nullptr; // absolute pressure (time-dependent gas, estimation)
    int16_t* kni = nullptr;         // node state bits
    float* b = nullptr;
};

void PrepareNodeInput(NodeInputArrays& a, int32_t nodeCount, int32_t& status, CCalcData& cd);

struct LinkInputArrays {
    int16_t* sni = nullptr;      // link state bits
    int16_t* kni = nullptr;      // node state bits
    int32_t* knoa = nullptr;     // start node (0: none, regulators only)
    int32_t* knob = nullptr;     // end node
    float* rol = nullptr;        // length, m
    double* linkFlow = nullptr;
    float* fl = nullptr;         // area, m2
    float* dr = nullptr;         // diameter, mm
    float* pstat = nullptr;      // per pump
    float* pq2 = nullptr;        // per pump
    float* pq1 = nullptr;        // per pump
    float* regSetPress = nullptr; // per regulator
    float* regSetFlow = nullptr;  // per regulator
    double* nodePress = nullptr; // absolute, bar
    float* gh = nullptr;
    float* rh = nullptr;         // roughness
    float* ze = nullptr;         // loss coefficient
    double* nodeExtFlow = nullptr;
    float* wdz = nullptr;        // wall heat transfer coefficient
    float* qw = nullptr;         // heat flow
    float* linkCond = nullptr;   // condensate leaving the link
    float* nodeMoist = nullptr;  // steam moisture fraction of the nodes
};

void PrepareLinkInput(int32_t& status, LinkInputArrays& a, int32_t nodeCount, CCalcData& cd);

// The display name of an element kind in the link messages. The program
// installs the element descriptors' names at start-up; until then a kind is
// named by its number ("Typ 2").
using SolverKindNameFn = const char* (*)(int kind);
void SetSolverKindNameHook(SolverKindNameFn fn);
const char* SolverKindName(int kind);
