// Transient gas simulation: the network solution step INSTAB. Every pipe
// is cut into an even number of segments with flows and pressures
// alternating along it; the pipe points and the nodes give one nonlinear
// system that the step solves by Newton's method with the sparse
// factorisation of FWDSUB and BWDSUB. The layout, the coefficients, the
// unknowns and the factors are kept from call to call in MrxStep.
#pragma once

#include "zlxmrx/MrxData.h"
#include "zlxmrx/MrxLimits.h"
#include "zlxmrx/MrxOrdering.h"

#include <limits>
#include <span>
#include <vector>

// What the step keeps between calls and the call data the kernel sets.
struct MrxStep {
    // Call data: IVORB 0 asks for the set-up; IWDH is the call mode
    // (-2 steady or first step, -1 new step, -3 new step after changed
    // states, 1 repeated shorter step, 3 repeated step with new states).
    int32_t IVORB = 0, IWDH = -2;
    float DT = 0, DTALT = 0;
    // Gas content of the pipes (Nm3) of the last call and of the set-up.
    float VOLNET = 0, VANF = 0;
    // Slots of the matrix list: at least NZERX1, more when the network's
    // matrix and its factors need them, up to the most it may take.
    int32_t capacity = NZERX1;
    int32_t slotLimit = std::numeric_limits<int32_t>::max() - 2;

    // Layout and coefficients of the set-up: per pipe the first unknown
    // and the segment count at NXR(2L-1), NXR(2L); three coefficients per
    // pipe; per node the storage coefficient; per KNROHR word its sign.
    std::vector<int32_t> NXR;
    std::vector<float> ROKOEF, ROGRAV, KNKOEF, KNRVZ;
    int32_t NPRO = 0, NMAT = 0;
    float MYBEN = 1, MYKON = 1, ZNULL = 1;

    // Unknowns, new-level and old-level parts of the equations, the saved
    // unknowns and the substitution's work vector.
    std::vector<double> X, B, BALT, DVEK;
    std::vector<float> XSICH;

    // The matrix list (row, column, value per slot, with the row and
    // column chains), the factorisation's row arrays, and its work array
    // IMAT5 of five row-long slices.
    std::vector<int32_t> IZEIL, ISPAL, INZW3, INZW4;
    std::vector<double> AWERT;
    std::vector<int32_t> IMAT1, IMAT2, IMAT3, IMAT4, IMAT5, ICR;
    int32_t NNI = 0, NZ = 0, NNI1 = 0;
    // The row order of the factorisation and the assembled values kept for
    // a second factorisation with diagonal pivots.
    MrxOrdering ordering;
    std::vector<double> AKEEP;

    // Jacobian mode of the pass, new matrix in this iteration, first
    // iteration of the call, iterations of the pass.
    int32_t JACMOD = 0, JACNEU = 0, ERSTIT = 0, NRITER = 0;
};

// The node, element and pipe arrays of the call, indexed from 1.
struct MrxStepArrays {
    std::span<float> QKN, PKN, QRO1, QEL, QRO2;
    std::span<const float> QKNZF, KNSOLL, QKNALT, PKNALT, QELALT;
    std::span<const int32_t> KNKODE;
};

// Solves one call and returns its status: 0 done (or set-up), 1 too many
// unknowns, 2 matrix beyond its slots, 3 zero pivot, empty row or a node
// whose row cannot be formed, 4 negative compressibility in the set-up,
// 5 a value beyond 1E20 or a zero mean pressure, -1 no convergence with a
// new matrix in every iteration (the last iterate is stored).
int32_t INSTAB(MrxData& d, MrxStep& s, const MrxStepArrays& a);
