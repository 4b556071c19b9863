// The layout and the assembled system of one estimation call, shared by
// the assembly, the passes and the scatter.
#pragma once

#include "calc/CCALC/BerSE.h"

#include <cstdint>
#include <vector>

struct CCalcData;
struct GenFileParams;

namespace se_detail {

// Block offsets: rows R_P, R_N, R_F, R_G, R_L, then the unknowns X_P, X_Q,
// X_C, X_G; position = offset + number.
struct Layout {
    int32_t m = 0, n = 0, kF = 0, G = 0, L = 0, C = 0;
    int32_t rN = 0, rF = 0, rG = 0, rL = 0, d1 = 0, xP = 0, xQ = 0, xC = 0, xG = 0, d0 = 0;

    void Set(int32_t m_, int32_t n_, int32_t kF_, int32_t G_, int32_t L_, int32_t C_);
};

struct Weights {
    double sigmaP = 0.02, sigmaF = 0.02, gp = 0, fq = 0, phi = 0, seregul = 0, eps = 0.001;
};

// One call's system: its weights, layout, triplets and the per-call maps.
struct System {
    Layout lay;
    Weights w;
    std::vector<double> val;
    std::vector<int32_t> row, col;
    std::vector<int32_t> refNode;   // R_P row -> solver node
    std::vector<int32_t> refStation; // R_P row -> station (0 offline, -1 mark)
    std::vector<double> refWeight;
    std::vector<int32_t> fRow;      // link estimation number -> R_F row (0 none)
    std::vector<int32_t> estNodeOf; // estimation number -> solver node
    std::vector<int32_t> linkOf;    // link estimation number -> solver link

    void Add(int32_t r, int32_t c, double v);
};

// The constants of a call from the parameters.
Weights MakeWeights(const GenFileParams& g, int32_t n);
// The weight of a station (1 / SIGMAMESS, or the default).
double StationWeight(const SEStations& st, int32_t s, double fallback);
// Assembles the matrix: 0, or error 20 / 21 after its message.
int32_t Assemble(System& sys, const SESubnet& s, SEState& st, CCalcArrTable& t, CCalcData& cd,
                 const SEStations& stations);
// Rebuilds the right-hand side (positions 1 .. D0) in b.
void RightHandSide(const System& sys, const SESubnet& s, SEState& st, CCalcArrTable& t, CCalcData& cd,
                   const SEStations& stations, const GenFileParams& g);
// The layout of the current sub-network from the cells.
Layout CurrentLayout(const SEState& st);
// Names the variable at which the factorisation failed by the block rule
// m, n, L, n, L, G and logs it: the result code 15 .. 19.
int32_t ClassifyFailure(const System& sys, const SEState& st, int32_t k);
// Raises or clears the residual alarm of every pressure station (limit
// five standard deviations); a station in alarm stops anchoring its node,
// one back within the limit anchors it again. Then the pressure
// references are selected anew.
void ResidualAlarms(const SESubnet& s, CCalcArrTable& t, CCalcData& cd, const SEStations& st, double sigmaP);

// The standard deviation from a variance; a negative variance (rounding
// at an unknown that the system fixes) gives 0 and a log line instead of
// NaN in the result column.
double ScatterDeviation(double variance, const char* kind, int32_t obj);

} // namespace se_detail
