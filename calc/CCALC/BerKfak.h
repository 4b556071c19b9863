// Real-gas factor of gas and superheated steam: the gas state cells, the
// factor K with its derivatives for one state (berkfak) and Koch's equation
// of superheated steam (berkoch).
#pragma once

#include <cstdint>

// The state berkfak evaluates and its results (32-bit floats).
struct GasState {
    float p = 0.0f;   // bar
    float t = 0.0f;   // degC
    float hs = 10.0f; // superior calorific value, kWh/m3
    float d = 0.0f;   // relative density
    float co2 = 1.503f;
    float n2 = 2.423f;
    float h2 = 0.01f;
    int32_t kfmethod = 0;
    float k = 1.0f;
    float dkdt = 0.0f;
    float dkdp = 0.0f;
};

extern GasState gGasState;

// K, dK/dT and dK/dp of gGasState after clamping its state into the
// plausible ranges (warnings on the log unit). The error code is always 0.
void berkfak(int32_t& err);
// Real-gas factor K = Z / Z_ref of natural gas after AGA NX-19 mod at t
// (degC) and p (bar) for calorific value hs (kWh/m3), relative density d and
// the CO2 and N2 contents (mol-%); with the correction switch the
// calorific-value correction is applied to both Z.
float bernx19(float t, float p, float hs, float d, float co2, float n2, int correction);
// Koch's real-gas factor of superheated steam at T (K) and p (bar); 1
// outside 273.15 K < T <= 647.3 K, 0 < p <= 221.287 bar.
float berkoch(float& T, float& p);
// The solver's build stamp.
const char* berstamp();
