// The sparse Cholesky factorisation of a sub-network's node matrix: the
// matrix of the ordinary nodes (those without prescribed pressure or
// inflow) is ordered and analysed once for its structure (a fill-reducing
// ordering, then the symbolic factorisation that fixes the fill pattern and
// sizes the factor's storage), and every iteration only factorises the new
// numbers over that pattern and solves. The structure is analysed again
// when the links in the entry lists change. Storage comes from the
// analysis, so neither the slots per link nor a node's degree limit it.
//
// The node equations of a looped water network are symmetric positive
// definite; the factor is an LDL' (CHOLMOD), which needs nonzero pivots
// only, so a matrix that is not positive definite (a link with a negative
// derivative) is solved too, as the list elimination solves it.
#pragma once

#include "calc/CCALC/BerMatrix.h"

#include <cstdint>
#include <memory>

class NetFactor {
public:
    NetFactor();
    ~NetFactor();
    NetFactor(const NetFactor&) = delete;
    NetFactor& operator=(const NetFactor&) = delete;

    // Replaces x (per node, from 1) of the ordinary nodes at positions
    // 1 .. o.nPrime by the solution of their system with the conductances
    // m.g of the entry lists; other nodes' x stay. status: 0; 3 a zero
    // pivot (text 15275 with the node); 5 the factor does not fit in memory
    // (text 15281).
    int32_t Solve(const NetOrdering& o, const NetMatrixArrays& m, double* x);

    // How many times the structure was analysed.
    int32_t Analyses() const;

    struct State;

private:
    std::unique_ptr<State> mState;
};
