// Whether calculations run synchronously, whether fire-flow jobs run, and
// the Calculate command as the calculation mode starts it. The kind of
// calculation is held by the kind flags of the calculation run state
// (CalcRunState.h).
#pragma once

// 1 while calculations run synchronously (from the start of the program);
// the calculation mode is then a one-shot mode.
extern int gCalcSynchronous;

// The run state of the fire-flow analysis: 0 idle, 1 while its cluster
// jobs run (no go-on question is asked then); other values belong to the
// fire-flow calculation itself.
extern int gFireFlowJobState;

// The Calculate command: runs DoCalc under an undo lock, so that the
// calculation's writes to the tables are no undo step. Its result: 0, or
// -1 when the command refused to run.
int CalcCommand();
