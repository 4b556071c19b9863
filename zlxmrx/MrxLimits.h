// Transient gas simulation: the eleven array limits, their names and the
// run-parameter defaults, each number in this one place.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The limits, by their place in the limit table NGRENZ.
enum MrxLimit : int {
    LIM_NRMAX1 = 1,
    LIM_NKMAX1,
    LIM_NEMAX1,
    LIM_NOSIX1,
    LIM_NOMIX1,
    LIM_NMATX1,
    LIM_NZERX1,
    LIM_NWFUX1,
    LIM_NIFUX1,
    LIM_NZMAX1,
    LIM_NSMAX1,
};
inline constexpr int MRX_LIMIT_COUNT = 11;

inline constexpr int32_t NRMAX1 = 32767;   // pipes
inline constexpr int32_t NKMAX1 = 32767;   // nodes of all blocks
inline constexpr int32_t NEMAX1 = 500;     // regulators, compressors and valves
inline constexpr int32_t NOSIX1 = 150;     // norm profiles
inline constexpr int32_t NOMIX1 = 32767;   // hourly node profiles
inline constexpr int32_t NMATX1 = 262136;  // rows of the solver's sparse matrix
inline constexpr int32_t NZERX1 = 2621360; // stored entries of that matrix
inline constexpr int32_t NWFUX1 = 1500;    // points of all node time functions
inline constexpr int32_t NIFUX1 = 30;      // node time functions
inline constexpr int32_t NZMAX1 = 10;      // pipes meeting at one node
inline constexpr int32_t NSMAX1 = 200;     // feed nodes

struct MrxLimitEntry {
    int32_t value;
    std::string_view name;   // six characters, as the limit line prints it
};

// Index 0 is unused, so that the table is indexed by MrxLimit.
inline constexpr std::array<MrxLimitEntry, MRX_LIMIT_COUNT + 1> MRX_LIMITS{{
    {0, "      "},
    {NRMAX1, "NRMAX1"},
    {NKMAX1, "NKMAX1"},
    {NEMAX1, "NEMAX1"},
    {NOSIX1, "NOSIX1"},
    {NOMIX1, "NOMIX1"},
    {NMATX1, "NMATX1"},
    {NZERX1, "NZERX1"},
    {NWFUX1, "NWFUX1"},
    {NIFUX1, "NIFUX1"},
    {NZMAX1, "NZMAX1"},
    {NSMAX1, "NSMAX1"},
}};

// Defaults of the gas data, in the units of the cards.
inline constexpr float DEF_RHON = 0.84f;     // kg/m3 at norm conditions
inline constexpr float DEF_AKOM = 1.00216f;
inline constexpr float DEF_BKOM = -2.16f;    // per 1000 bar
inline constexpr float DEF_TEMP = 12.0f;     // degrees Celsius
inline constexpr float DEF_PATM = 1.0f;      // bar
inline constexpr float DEF_ETA = 11.0f;      // 1e-6 Pa s
inline constexpr double DEF_CALO = 10.0;
inline constexpr double DEF_H2 = 1.0;
inline constexpr double DEF_C2 = 1.5;
inline constexpr double DEF_N2 = 0.5;

// Defaults of the calculation data, in the units of the cards.
inline constexpr float DEF_TEND = 86400.0f;  // s
inline constexpr float DEF_DELX = 10000.0f;
inline constexpr float DEF_DELT = 3600.0f;   // s
inline constexpr float DEF_ZEPS = 0.01f;     // bar
inline constexpr int32_t DEF_ITER = 6;
inline constexpr int32_t DEF_PIVO = 1;
inline constexpr float DEF_MYNE = 1.0f;
inline constexpr int32_t DEF_KANF = 25;

// Conversions from card units to the units held.
inline constexpr float BAR_TO_PA = 1.0e5f;
inline constexpr float CELSIUS_TO_K = 273.15f;
inline constexpr float BKOM_FACTOR = 5.0e-9f;
inline constexpr float ETA_FACTOR = 1.0e-6f;
inline constexpr float RT_NORM = 370.95f;    // norm pressure / (norm density x 273.15 K)

// Fixed values of the time loop and the tables.
inline constexpr float DEF_PMINDF = -9.0e6f; // Pa
inline constexpr float DEF_PMAXDF = 2.0e7f;  // Pa
inline constexpr float DEF_QUNBEG = 1.0e10f; // kg/s
inline constexpr float DEF_DTPROF = 10.0f;   // s, shift of the hourly-profile look-up
inline constexpr int32_t MRX_NDTFAK = 16;    // time-step ramp factors
