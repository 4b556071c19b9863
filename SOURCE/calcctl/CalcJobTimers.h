// What the task window's timer and busy rule ask of the calculation
// driver besides the end of a run (CalcEnd.h) and the timer of the
// background reader of received result sets (ArchiveReaderBG.h): the state
// of the calculation job.
#pragma once

// 1 while a calculation job is under way, 2 after it was aborted, 0
// otherwise.
extern int gCalcJobState;
