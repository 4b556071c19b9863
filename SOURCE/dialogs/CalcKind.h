// The calculation kind of pipe networks (1 .. 10), held as the kind flags
// Qela, Optimise, TransientGas, Calibrate, StateEst and WaterQuality of
// the calculation run state, which the Calculate command and the drivers
// read, with the two parameter fields it sets: RAUBER (kinds 8 and 10) and
// OPTIDIA (kind 3).
#pragma once

class CParamHolder;

// Kind 4 is the transient gas simulation and kind 7 the water-quality run;
// both decide which medium definition is in force.
inline constexpr int CALCKIND_TRANSIENTGAS = 4;
inline constexpr int CALCKIND_WATERQUALITY = 7;
inline constexpr int CALCKIND_COUNT = 10;

// Clears the six flags and sets those of Kind; writes RAUBER and
// OPTIDIA into the holder's record when it has the fields (a null holder
// sets the flags only). The record is not written back here.
void SetCalcKind(CParamHolder* Holder, int Kind);
// The kind the flags hold; kinds 9 and 6 read as 10 and 8 while the
// open network's RAUBER is set.
int GetCalcKind();
// SetCalcKind on a holder of its own, whose record is written back: 0, or
// -1 when the record could not be opened or written (the flags are set
// all the same).
int SetCalcKindParams(int Kind);
// The time-dependent kinds 2, 4, 7, 9, 10 and the kinds that use
// measurement data 6, 8, 9, 10.
int IsDynamicKind(int Kind);
int IsMeasureKind(int Kind);
