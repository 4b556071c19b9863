// Whether calculations run synchronously, and the Calculate command as the
// calculation mode starts it. The kind of calculation is held by the kind
// flags of the calculation run state (CalcRunState.h).
#pragma once

// 1 while calculations run synchronously (from the start of the program);
// the calculation mode is then a one-shot mode.
extern int gCalcSynchronous;

// The Calculate command: runs DoCalc under an undo lock, so that the
// calculation's writes to the tables are no undo step. Its result: 0, or
// -1 when the command refused to run.
int CalcCommand();
