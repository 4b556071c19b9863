// What the iterative load-flow methods share: the load a load node draws
// at its present voltage (constant power, current or admittance by the
// voltage exponents of P and Q), and the neighbour sums of the node matrix
// (sum over a node's off-diagonal entries of Y times the other node's
// voltage), found through an index of the entries by node so that a sum
// costs the node's degree, not the whole entry list.
#pragma once

#include "qzv32/calc/GS_Power.h"

#include <vector>

// P0 a^Wert3 + j Q0 a^Wert4 with a = |u| / Un; throws std::domain_error
// when a is 0 or not finite.
TKomplex SpannungsabhaengigeLast(const TKnotenPower& kp, const TKomplex& u);

class TKnotenEintraege {
public:
    // Indexes the entries 1..MPower of the store's matrix by node.
    explicit TKnotenEintraege(const TGS_Power& s);

    // The entry numbers of node k.
    const std::vector<int32_t>& Von(int32_t k) const { return mVon.at(size_t(k)); }
    // Sum over node k's entries of Y times the other node's value in v.
    TKomplex Summe(int32_t k, const std::vector<TKomplex>& v) const;
    // The node on the other side of entry i from node k.
    int32_t Anderer(int32_t i, int32_t k) const;

private:
    const TGS_Power& s;
    std::vector<std::vector<int32_t>> mVon;
};
