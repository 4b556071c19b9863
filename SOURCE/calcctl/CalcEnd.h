// The end of a calculation: the evaluation of the error files, the results
// brought into the objects and the views, the totals of an outside
// calculation program, the objects it names in Update.Txt, and the batch
// going on. A synchronous run calls CalcEnd(-1) once; an outside run is
// waited for by a 300 ms timer whose ticks call CalcEnd with the timer id.
#pragma once

// The period of the calculation timer (ms).
inline constexpr long CALC_TIMER_MS = 300;
// The id of the calculation timer, -1 when none.
extern long gCalcTimerId;
// How long CalcEnd waits for an outside program to remove Calc.Mem before
// it gives the run up as failed (kit clock, ms).
extern long long gCalcWaitLimitMs;
// Why a wait for an outside program that passed its time limit failed.
inline constexpr const char* CALC_WAIT_TIMED_OUT = "the calculation program did not end within the time limit";
// The largest HP of the nodes after an outside run.
extern double gMaxHP;

// One end of calculation step (see above).
void CalcEnd(long TimerId);
// The outside program (process id) whose run CalcEnd waits for: when it
// ends without removing Calc.Mem, or the wait passes gCalcWaitLimitMs, the
// run ends as failed (Fatal.Err is written). Also starts the wait's clock.
void WatchCalcProgram(int Pid);
// Why the last wait for an outside program was given up, or null when the
// program ended it by removing Calc.Mem.
const char* CalcWaitGivenUpReason();
// 1 when the calculation counts as failed (the highest status-message
// class is the error class), else 0; shows the state of the error files
// unless silent, and keeps the answer in LASTERRNO.
int CheckCalcErrors(int Silent);
// Stops the calculation timer; gCalcTimerId is -1 after it.
void StopCalcTimer();
// Re-reads the objects named in Update.Txt and deletes the file: 1 when it
// was processed, 0 when there is none or it cannot be read (left in place).
int ReadUpdateTxt();
// Every result point takes its value from its target field.
void RefreshResultPoints();
