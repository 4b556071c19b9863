// Transient gas simulation: the set value of every node whose row of the
// network equations prescribes a quantity (SKOVOR), chosen by the control
// mode and current state of each feed node and element, with the
// time-dependent node values and the switch state of the off-take nodes.
#pragma once

#include "zlxmrx/MrxData.h"

#include <span>

// The arrays SKOVOR works on, indexed from 1: per feed node, per element,
// per node, and the two end nodes of element K at ELKN(2K-1), ELKN(2K).
struct SkovorArgs {
    std::span<const int32_t> SZU, EZU, SZUA, EZUA;
    std::span<float> QKNZF;
    std::span<const float> PKNZF, SPQN, SPQGR, SPP, SPPMIN;
    std::span<const float> ELQN, ELQGR, ELPH, ELPV, ELDP;
    std::span<const int32_t> ELKN, KNZFN, KNPROF;
    std::span<float> KNSOLL;
    std::span<const int32_t> ELRICH, KNSCHA;
};

// Writes KNSOLL in three passes, later ones winning at a shared node: the
// feed nodes (group 1) by mode and state, the nodes after them (the
// off-take nodes of group 2 take their time-dependent flow, set to 0 for
// every node switched off), then both end nodes of every element up to
// state 10 by its state. Entries not written keep their values.
void SKOVOR(const MrxData& d, const SkovorArgs& a);
