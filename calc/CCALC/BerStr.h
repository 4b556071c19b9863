// Link equations of the hydraulic iteration: for every link of one
// sub-network the derivative of the pressure loss by the flow and the link
// conductance, the residual of the pressure balance along the link, the
// flows of links driven by a heat power, the node flow balance and the
// per-link results. Arrays are indexed from 1 (element 0 unused); the
// characteristic-element arrays are indexed by i - n_p.
#pragma once

#include <cstdint>

struct LinkEqArrays {
    // Counts: pipes up to np, characteristic elements up to nc, fittings up
    // to nf, further links up to n.
    int32_t np = 0, nc = 0, nf = 0, n = 0;
    // Links in the order of the kernel's chains (gas and water), or null
    // for all links in increasing number.
    const int32_t* order = nullptr;
    int32_t orderCount = 0;

    // Per link.
    const int32_t* knoa = nullptr;
    const int32_t* knob = nullptr;
    double* q = nullptr;
    const float* len = nullptr;
    const float* d = nullptr;
    float* k = nullptr;
    const float* area = nullptr;
    const float* zeta = nullptr;
    float* power = nullptr;        // heat power of consumers and sources
    const float* retTemp = nullptr; // own return temperature of a consumer, degC (0: none)
    float* setTemp = nullptr;       // set temperature of a source, degC
    const int16_t* subnet = nullptr;
    float* condFlow = nullptr;      // condensate flow (gas with condensate)
    const int16_t* sni = nullptr;
    const int16_t* fitSwitch = nullptr; // fittings: the switch of the closing step
    // Per node.
    const double* press = nullptr;
    const float* temp = nullptr;    // K
    const float* height = nullptr;
    const float* rho = nullptr;
    const double* kfak = nullptr;
    int16_t* kni = nullptr;
    double* balance = nullptr;
    float* nodeCond = nullptr;      // condensate value of the node
    const float* setFlow = nullptr; // set flow at the to-node of a fitting
    const float* eta = nullptr;     // node viscosity (quality runs), 1e-6 Pa s
    // Characteristic elements (index i - np).
    const float* lin = nullptr;
    const float* quad = nullptr;
    const float* head0 = nullptr;
    const int32_t* nSet = nullptr;
    const int32_t* nAct = nullptr;

    // Outputs per link.
    double* deriv = nullptr;
    double* cond = nullptr;
    double* cap = nullptr;
    float* ploss = nullptr;
    float* re = nullptr;
    float* lambda = nullptr;
    float* vel = nullptr;
    float* sigma = nullptr;         // state estimation: standard deviation
    // State estimation: the node value whose mean over the end nodes
    // weighs the pressure work, and the two heat terms of each pipe
    // (dissipation and soil loss coefficient).
    const float* nodeDiss = nullptr;
    float* heatDiss = nullptr;
    float* heatSoil = nullptr;
};

// What one call leaves beside the arrays.
struct LinkEqStats {
    double resSum = 0.0;
    double maxRes = -1.0;
    int32_t maxResLink = 0;
    double uMin = 1e30;
    double uMax = 0.0;
    double reMin = 999999872.0;
    double reMax = 0.0;
};

// The pass of the state estimation (1: pressures left out of the balance).
struct LinkEqMode {
    int32_t subnet = 0;
    int32_t iteration = 0;  // 0 = first
    int32_t passMode = 0;
    bool roughness = false; // roughness sensitivity of the estimation
};

// 0, or -1 after a link failed (texts 15354, 15355, 15362, 15370, 15373;
// a characteristic element without coefficients fails without a text); on
// failure the kernel's failure flags are set.
int berstr(LinkEqArrays& a, const LinkEqMode& mode, LinkEqStats& stats);
