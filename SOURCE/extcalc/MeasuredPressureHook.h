// The calculation callback of a run with measured values: the nodes of the
// usable pressure measurements take the measured pressure as their given
// pressure for the solver, and get their own pressure conditions back
// afterwards.
#pragma once

struct CCalcData;

// Phase 0 (inputs in place, solver not yet run): for every measuring point
// in table order that measures a node's pressure ("P..."), comes from the
// data (FROMDATA true) and is active (AKTIVSTAT blank or true), the node
// gets both pressure-condition bits of its flag word and the point's VALUE
// as its pressure; the first such point of a node wins. Phase 1 (before
// the results go back): every node with both bits takes its bits from its
// own conditions again and its run inflow becomes 0.
void MeasuredPressureHook(CCalcData* Cd, int Phase);
