// The switches that tell the Calculate command which kind of calculation
// to run, whether calculations run synchronously, and the Calculate
// command as the calculation mode starts it.
#pragma once

// Six switches (0 or 1) selecting the kind of calculation; the
// calculation-parameter dialog clears them and sets at most two.
extern int CalcSwitch1;
extern int CalcSwitch2;
extern int CalcSwitch3;
extern int CalcSwitch4;
extern int CalcSwitch5;
extern int CalcSwitch6;
// 1 while calculations run synchronously (from the start of the program);
// the calculation mode is then a one-shot mode.
extern int gCalcSynchronous;

// The Calculate command: runs DoCalc under an undo lock, so that the
// calculation's writes to the tables are no undo step. Its result: 0, or
// -1 when the command refused to run.
int CalcCommand();
