// The discrete calibration, pipe by pipe: one calibrating steady-state
// calculation per pipe that asks how well the measured values are
// explained when only this pipe changes. In roughness mode the pipe forms
// a roughness zone of its own and gets the calibrated roughness and loss
// coefficient (RAUDISC, ZETADISC); in closed-pipe mode the pipe is closed
// for the calculation. Both modes write the error sum of the fit (ERRSUM).
// Between pipes the network parameters, the pipe's zone and the
// calculation's per-pipe marks and flags are put back, so the runs are
// independent of each other.
#pragma once

struct CCalcData;

// Zone numbers a pipe's own zone is searched among, from the top down.
inline constexpr int kDiscreteCalibTopZone = 999;

// The menu command: dialog 217, then the series with the steady-state
// calculation when the dialog ended with OK.
void RunDiscreteCalibration();

// The series over the pipes taking part, with the options of gOptnTool,
// each pipe calculated by Calc (0 for a successful run). 0 when every pipe
// ran or the user cancelled; -1 when no zone was free ("useRauClass > 0")
// or a calculation failed (message 2118).
int DiscreteCalibrate(int (*Calc)());

// The free zone of the series: the largest number from 999 downward that
// no pipe taking part uses; 0 when all are taken.
int DiscreteCalibFreeZone();

// The calculation callback of the series (phase 0 before the solver, 1
// after it): with KeepOtherRoughs only the current pipe's roughness is
// calibrated; in closed-pipe mode the current pipe is closed. 0.
int DiscreteCalibCallback(CCalcData* Cd, int Phase);
