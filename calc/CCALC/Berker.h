// The hydraulic kernel: splits the network into sub-networks, solves each by
// a Newton iteration on the node pressures, switches regulators and check
// valves whose state no longer fits the result, and writes its listing to
// the listing unit (BER.TXT) and the log unit (BER.LOG). Arrays are indexed
// from 1 (element 0 unused); regulator arrays run over the regulator
// entries 1 .. R, regulator r being link r plus the pumps' end.
#pragma once

#include <cstdint>

struct CCalcData;
struct GenFileParams;

// Return codes of the kernel.
inline constexpr int32_t kBerkerOk = 0;
inline constexpr int32_t kBerkerOverflow = -2;
inline constexpr int32_t kBerkerFatal = 1;     // cancel, a failed stage or a failed allocation
inline constexpr int32_t kBerkerNoBoundary = 4;
inline constexpr int32_t kBerkerCircuit = 10;
inline constexpr int32_t kBerkerIterLimit = 20;
inline constexpr int32_t kBerkerSwitching = 21;
inline constexpr int32_t kBerkerInflow = 22;

// The progress record that the kernel, the state estimation and the
// genetic optimisation hand to the status display on every report, members
// in the order the display reads them. The display answers in `Cancel`
// (1: the user asked to stop). StructSize holds sizeof of this record (the
// record holds a pointer, so its size follows the machine).
struct CalcStatusParams {
    int16_t StructSize = sizeof(CalcStatusParams);
    // Iteration report: iteration of the sub-network (1: its first), the
    // weight of one iteration per node, the sub-network and their number.
    int32_t Iter = 0;
    int32_t IterMax = 0;
    int32_t Teil = 0;
    int32_t TeilCount = 0;
    int32_t Cancel = 0;
    // Iteration report: two values shown with the network's flow unit.
    float Val1 = 0.0f;
    float Val2 = 0.0f;
    // Optimisation report: a third number of the progress line, the
    // running counter, 1 when the report carries a new best solution, the
    // counter's range, the average and the best value (both negated for
    // display).
    int32_t GaInfo = 0;
    int32_t GaCount = 0;
    int16_t NewBest = 0;
    int32_t GaCountMax = 0;
    float GaAvg = 0.0f;
    float GaBest = 0.0f;
    // State-estimation report when SeActive is not 0: position of maximum.
    int16_t SeActive = 0;
    int32_t SePos = 0;
    int32_t SeMax = 0;
    // Node count of every sub-network, by sub-network index.
    const int32_t* TeilSize = nullptr;
};

// The progress display and the status window of the program. Until the
// program installs them, progress is not shown (the run cannot be
// cancelled) and status lines go to the trace.
using KernelStatusFn = void (*)(CalcStatusParams& params);
using KernelStatusLogFn = void (*)(int32_t kind, int level, const char* text);
void SetKernelStatusHook(KernelStatusFn fn);
void SetKernelStatusLogHook(KernelStatusLogFn fn);
// Hands a progress record to the installed display (nothing without one).
void KernelShowStatus(CalcStatusParams& params);

// The kernel's arguments. Node arrays have N + 1 elements, link arrays
// L + 1, regulator arrays R + 1.
struct BerkerArgs {
    int32_t code = 0;   // return code
    int32_t nodes = 0;  // N
    int32_t links = 0;  // L
    double* balance = nullptr;     // out: node flow balance of the last iteration
    double* linkFlow = nullptr;    // io: positive from start to end node
    float* fl = nullptr;           // io: cross-section, m2
    float* rol = nullptr;          // length, m
    float* dr = nullptr;           // inner diameter, mm
    double* prevPress = nullptr;   // node pressures of the previous time step
    double* nodePress = nullptr;   // io: absolute, bar
    double* nodeExtFlow = nullptr; // io: positive = fed in
    float* gh = nullptr;           // node heights, m
    float* rh = nullptr;           // io: roughness, mm
    float* ze = nullptr;           // io: loss coefficients
    int16_t* sni = nullptr;        // io: link flag words
    int16_t* sni2 = nullptr;       // io: second link flag words (null: the kernel keeps its own)
    int32_t* knoa = nullptr;
    int32_t* knob = nullptr;
    int16_t* kni = nullptr;        // io: node flag words
    int32_t* linkCount = nullptr;  // work: links counted at each node (null: not kept)
    int16_t* isnum = nullptr;      // io: sub-network of each link
    int16_t* iknum = nullptr;      // io: sub-network of each node
    float* regSetPress = nullptr;  // per regulator: PS
    float* regSetFlow = nullptr;   // per regulator: QS
    float* regBand = nullptr;      // per regulator: B
    // Pumps 1 .. P: the pressure rise at zero flow and nominal speed (bar),
    // the linear and quadratic coefficients of its fall with the flow, the
    // nominal and the set speed (0: the pump runs at nominal speed).
    float* pumpHead = nullptr;
    float* pumpLin = nullptr;
    float* pumpQuad = nullptr;
    int32_t* pumpSpeedNominal = nullptr;
    int32_t* pumpSpeedSet = nullptr;
    float* t = nullptr;            // io: node temperatures, K
    float* qw = nullptr;           // link heat flow
    float* b = nullptr;            // io: first quality value
    float* nodeGasFeed = nullptr;
    float* nodeMoist = nullptr;
    float* nodeCond = nullptr;
    float* linkCond = nullptr;
    double* densityTerm = nullptr; // node density term of the storage calculation
    CCalcData* cd = nullptr;       // the work record (regulator marks per link)
    bool warnOption = false;       // the warning option of the network parameters
    bool endOfSeries = false;      // releases the quality block at the end
    // For the temperature stages: the wall heat transfer coefficient of
    // each link and the vapour part of each node's external flow (moist
    // gas). Null: no heat loss, no vapour fed.
    float* wdz = nullptr;
    float* nodeVapFeed = nullptr;
    // For the quality fronts of a time-dependent run: the network's
    // parameters (tolerances in, free shares of the batch pool out), the
    // node ages in hours (null: kept by the quality fronts) and the batch
    // count of each link (null: not handed back).
    GenFileParams* prefs = nullptr;
    double* nodeAge = nullptr;
    int32_t* linkBatches = nullptr;
    // Out, per link: the pressure loss of the link equation (bar), the
    // Reynolds number, the friction factor and the velocity (m/s) of the
    // last iteration; per node: the density the iteration used (kg/m3).
    // 0 where the iteration did not reach. Null: the kernel keeps them to
    // itself.
    float* ploss = nullptr;
    float* re = nullptr;
    float* lambda = nullptr;
    float* vel = nullptr;
    float* rho = nullptr;
};

void berker(BerkerArgs& a);

// The kernel's static state (first-call marker and counters); tests start
// from a fresh program run with it.
void ResetBerkerState();
