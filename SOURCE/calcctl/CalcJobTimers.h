// What the task window's timer and busy rule ask of the calculation
// driver besides the end of a run (CalcEnd.h): the state of the
// calculation job and the timer of the background reader of dynamic
// simulation result archives. The background reader is not part of this
// build yet: no reader timer exists.
#pragma once

// 1 while a calculation job is under way, 2 after it was aborted, 0
// otherwise.
extern int gCalcJobState;

// 1 when TimerId is the background archive reader's timer and the reader
// took its next step; 0 for every other id. No reader runs yet: always 0.
int ProcessArchiveTimer(long TimerId);
