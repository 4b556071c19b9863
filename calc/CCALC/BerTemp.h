// The temperature calculation of the solver: the flow order of a node
// chain, the outlet state of one link (heat loss, condensation) and the
// temperature kernel with its quality, source-share and age tracking.
//
// The stages work on one set of arrays, every one indexed from 1 (element
// 0 unused). The hydraulic kernel binds its arrays once per call of the
// temperature coupling (BindTemperatureKernel) and then calls the short
// forms OrderNodesByFlow(mode, first, last) and bertem(mode, first, last)
// of BerSeams.h; tests call the full forms over arrays of their own.
#pragma once

#include <cstdint>
#include <vector>

struct CCalcData;
struct BerkerArgs;
struct SubnetArrays;

// Node state bits of the temperature stages.
inline constexpr int16_t kTempNodeFeed = 0x2;
inline constexpr int16_t kTempNodeOff = 0x4;
inline constexpr int16_t kTempNodeInI = 0x10;
inline constexpr int16_t kTempNodeInT = 0x20;
inline constexpr int16_t kTempNodeFollowFeed = 0x40;
inline constexpr int16_t kTempNodeSupply = 0x80;
inline constexpr int16_t kTempNodeForced = 0x400; // also: finished without flow
inline constexpr int16_t kTempNodeHeatGen = 0x800;
inline constexpr int16_t kTempNodeSeen = static_cast<int16_t>(0x8000);
// Link state bits.
inline constexpr int16_t kTempLinkOff = 0x1;
inline constexpr int16_t kTempLinkDone = 0x2;
inline constexpr int16_t kTempLinkClosing = 0x4;
inline constexpr int16_t kTempLinkRegA = 0x8;
inline constexpr int16_t kTempLinkRegB = 0x20;
inline constexpr int16_t kTempLinkNoLoss = 0x200;
inline constexpr int16_t kTempLinkHeatGen = 0x800;
inline constexpr int16_t kTempLinkHoldsReturn = 0x1000;

// The number of tracked quality columns the sweep can sum.
inline constexpr int32_t MAXQUALCOUNT = 1024;

// The arrays of the temperature stages. Pointers marked optional may be
// null: the stage then reads 0 and writes nothing there.
struct TempKernelArrays {
    int32_t nodes = 0; // N
    int32_t links = 0; // L; entry e > L is link e - L seen from its end node

    double* linkFlow = nullptr;    // signed, from knoa to knob
    double* nodeExtFlow = nullptr; // positive = fed in
    double* nodePress = nullptr;   // bar, absolute
    int32_t* nextNode = nullptr;   // node chains
    int32_t* prevNode = nullptr;
    int32_t* knoa = nullptr;
    int32_t* knob = nullptr;
    int32_t* firstEntry = nullptr;  // per node
    int32_t* nextEntry = nullptr;   // 2 L entries
    int32_t* linksPerNode = nullptr;
    int16_t* kni = nullptr;
    int16_t* sni = nullptr;
    int16_t* sni2 = nullptr;       // optional second link flag word
    float* t = nullptr;            // K
    float* gh = nullptr;
    float* rol = nullptr;
    float* dr = nullptr;
    float* wdz = nullptr;          // optional: no heat loss
    float* fl = nullptr;           // optional: no velocity, no age
    float* linkTempSet = nullptr;  // optional, degC, 0 = not given
    float* tmess = nullptr;        // optional, degC
    float* qw = nullptr;           // optional
    float* b = nullptr;            // optional
    float* linkCond = nullptr;     // optional
    float* linkMeanVap = nullptr;  // optional
    float* nodeCond = nullptr;     // optional
    float* nodeMoist = nullptr;    // optional
    float* nodeVapFeed = nullptr;  // optional
    float* nodeGasFeed = nullptr;  // optional
    CCalcData* cd = nullptr;       // optional: quality columns, sources, linkCondArr
};

// Flow order of the chain first .. last (through nextNode): status 0
// ordered, 2 no start node, 4 all waiting nodes blocked, 5 nothing
// ordered, 7 the finished list too long, 8 cancelled. The entry chains
// firstEntry/nextEntry/linksPerNode are rebuilt for the mode's links.
int OrderNodesByFlow(TempKernelArrays& a, int mode, int32_t& first, int32_t& last);

// The temperature sweep over the chain starting at `first` (in flow
// order, entry chains built): 0 done, 2 empty order or a failed steam
// low-flow balance (both temperature failure flags set).
int bertem(TempKernelArrays& a, int mode, int32_t first);

// What leaves link j at its downstream end cur, fed from up: q (absolute
// flow, in/out), T (in: upstream temperature, out: outlet temperature in
// K), the dry gas flow Wg and the vapour flow Wv. status: 2 no heat loss
// coefficient, 1 a section balance failed, otherwise unchanged.
void CalcLinkOutletState(TempKernelArrays& a, int32_t up, int32_t cur, int32_t j, double& q, double& T,
                         double& Wg, double& Wv, bool tp, bool noLoss, int& status);

// The hydraulic kernel's arrays for the short forms: the kernel's node
// chain, its node, link and work-record arrays; entry chains and the
// arrays the kernel does not carry are kept here. Unbind drops them.
void BindTemperatureKernel(BerkerArgs& a, SubnetArrays& sa);
void UnbindTemperatureKernel();

// Tests: the process-wide first-call marker of the link model (smallFlow
// is raised to 0.001 on the first call) and the step counter of the
// flow order's progress display.
void ResetTemperatureStageState();
