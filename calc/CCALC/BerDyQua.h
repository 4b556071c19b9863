// Dynamic quality fronts of a time-dependent run: every link holds a chain
// of batches (parcels of fluid with a length, quality values, temperature
// and age) in the quality block of the work-array table. Per hydraulic
// step the batches move downstream, leave a link at its downstream end,
// mix at the node and enter the outgoing links with the mixed node state.
//
// The chains live in the quality-block entries of gCalcArrTable (1-based
// batch numbers, one quality type): pl, c, tim, tem, iuf, iqu, lqu, lastq,
// nbat, nbatq, ktomessq and tolqua; lqu is the batch at a link's downstream
// end, lastq the one at its upstream end, iqu the next batch upstream.
// Node and link arrays below are indexed from 1 (element 0 unused).
#pragma once

#include <cstdint>

struct BerkerArgs;
struct GenFileParams;

// Node flag bits the quality fronts use.
inline constexpr int16_t kDyqNodeOff = 0x4;
inline constexpr int16_t kDyqNodeNewBatch = 0x10;
inline constexpr int16_t kDyqNodeFixedTransport = 0x40;
inline constexpr int16_t kDyqNodeSupply = 0x80;
// Link flag bits: closed, heat consumer, closed regulator, fixed flow and
// heat source. The first four keep a link out of the node chains.
inline constexpr int16_t kDyqLinkClosed = 0x1;
inline constexpr int16_t kDyqLinkConsumer = 0x4;
inline constexpr int16_t kDyqLinkRegClosed = 0x20;
inline constexpr int16_t kDyqLinkFixedFlow = 0x200;
inline constexpr int16_t kDyqLinkSource = 0x800;

// Return codes of berdyqua.
inline constexpr int32_t kDyqOk = 0;
inline constexpr int32_t kDyqFailed = 2;

// The network arrays of one call. Pointers marked optional may be null.
struct DyQuaArrays {
    int32_t nodes = 0;         // N
    int32_t links = 0;         // n
    int32_t step = 0;          // hydraulic step number nq (0: set-up)
    double stepSeconds = 0.0;  // length of the hydraulic step, s

    // Links.
    double* linkFlow = nullptr;       // signed, from knoa to knob
    const float* vel = nullptr;       // m/s (sign ignored)
    const float* rol = nullptr;       // length, m
    const float* dr = nullptr;        // diameter, mm
    const float* wdz = nullptr;       // optional: heat transfer coefficient
    const float* linkAmbient = nullptr; // optional: ambient temperature, degC (0: ground)
    const float* linkTempSet = nullptr; // optional: set temperature of heat consumers, degC
    const int16_t* sni = nullptr;
    const int32_t* knoa = nullptr;
    const int32_t* knob = nullptr;
    int32_t* linkBatches = nullptr;   // optional result: batches per link

    // Nodes.
    int16_t* kni = nullptr;
    float* b = nullptr;               // quality
    float* t = nullptr;               // temperature, K
    double* age = nullptr;            // hours
    const float* rho = nullptr;       // optional: density (the normal density when null)
    const float* nodeTempSet = nullptr; // optional: set temperature, degC (0: none)
    const double* nodeExtFlow = nullptr; // positive = fed in
    // Gas networks: the node's gas quality and the further gas values
    // carried in the batch slots 1 to 3 (optional; slot 0 falls back to b).
    double* gasValue[4] = {nullptr, nullptr, nullptr, nullptr};
    // Optional: the current value of each measured-quality series (by the
    // series number that ktomessq gives a node).
    const float* seriesValue = nullptr;
    int32_t seriesCount = 0;

    GenFileParams* prefs = nullptr;   // tolerances in, free shares of the pool out
};

// One hydraulic step of the quality fronts (step 0 sets up the pool and
// fills every link with one batch). code: 0, or 2 after a failure (the
// kernel's failure flag set).
void berdyqua(int32_t& code, DyQuaArrays& q);

// The kernel's form: its arrays, the link velocities and node densities of
// its last iteration, the step number and length from the solver cells.
void berdyqua(int32_t& code, BerkerArgs& a, const float* vel, const float* rho);

// Takes a free batch, fills it with the state of `node` and appends it at
// the upstream end of the link's chain. code 1 when the free chain is
// empty (calculation-log message, failure flag).
void berdyqua_newseg(int32_t& code, int32_t link, double length, int32_t node, int32_t type, DyQuaArrays& q);

// Consistency of one quality type's chains: every link chain and the free
// chain are walked; code 1 on a circle or when used plus free batches
// differ from the pool.
void berdyqua_check(int32_t type, int32_t& code);

// The state kept between the hydraulic steps of a series beside the
// quality block: the last non-zero flow of each link, node ages when the
// caller keeps none, and the time processed so far (s).
double DyQuaProcessedSeconds();
void ResetDyQuaState();
