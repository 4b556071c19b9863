// The calibration callback of the Calculate command: with the calculation
// kind 5 it feeds the measured nodes' fixing flags and the measurement
// devices into every solver run.
#pragma once

struct CCalcData;

// Called with phase 0 after the inputs are in the solver's arrays and with
// phase 1 after the solver. The exchange with the calibration is not built
// yet: at phase 0 it says so in the trace file and changes nothing.
void CalibrationCalcCallback(CCalcData* Cd, int Phase);
