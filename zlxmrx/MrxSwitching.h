// Transient gas simulation: the switching check SAENZU of the time loop.
// After a solution it compares the node pressures and flows with the
// limits of every feed node and element and writes the state each of them
// holds in the next solution; the node codes and set values follow from
// those states.
#pragma once

#include "zlxmrx/MrxData.h"

#include <span>

// The arrays SAENZU works on, indexed from 1: per feed node, per element,
// per node, and the two end nodes of element K at ELKN(2K-1), ELKN(2K).
struct SaenzuArgs {
    std::span<const int32_t> SZU, EZU;
    std::span<int32_t> SZUA, EZUA;
    std::span<const float> SPQN, SPQGR, SPP, SPPMIN;
    std::span<const float> ELQN, ELQGR, ELPH, ELPV, ELDP;
    std::span<const float> PKN, QKN, QEL, QKNALT, QELALT;
    std::span<const int32_t> ELKN;
    std::span<const float> QKNZF, PKNZF;
    std::span<const int32_t> KNPROF, KNZFN;
    std::span<int32_t> SPAEND, ELAEND, ELRICH;
};

// IAEND on entry: zero or positive applies every change found, negative
// only detects the first one and stores nothing. On return 1 when a state
// changed (or would change), else 0.
void SAENZU(const MrxData& d, int32_t& IAEND, const SaenzuArgs& a);
