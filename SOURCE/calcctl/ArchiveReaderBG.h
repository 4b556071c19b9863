// The background reader of result sets received from the dynamic
// simulation: the start of a read on the interface thread (the general
// parameters at once, the replaced tables copied), the worker jobs of the
// result-writer pool for the result rows and the messages, the waiter
// thread that notices their end, and the merge on the 500 ms timer.
//
// Reader state: 0 idle, 1 workers running, -1 workers done and the merge
// pending, -2 merge in progress. 1, -2 and 0 are set on the interface
// thread, -1 only by the waiter after the pool's jobs ended.
#pragma once

#include <filesystem>

// 1 while the reader state is not 0.
int IsBGArchiveReadBusy();
// The reader state.
int BGArchiveReadState();
// Waits, processing the interface's events, until the reader is idle. On
// the interface thread a pending merge runs at once (without waiting for
// the timer), and a call from inside the merge returns without waiting.
void WaitForBGArchiveRead();
// Starts reading the set in folder whose files begin with the pattern up to
// its '*': 0 started, 1 not now (incomplete, an import runs, the variant
// mode is on, no network is open), -1 error, -3 a table file could not be
// replaced.
int ReadVOSKResultFilesBG(const std::filesystem::path& folder, const char* pattern);
// The task window's timer events: 0 when timerId is not the reader's
// timer; else 1, after the merge when the workers have finished.
int OnArchiveUpdateTimer(long timerId);
// The id of the reader's timer (-1 before the first set).
long BGArchiveTimerId();
// The waiter: waits for the pool's jobs, then sets the state to -1. 0, or
// -1 when the state was not 1.
int BGArchiveWaiterThread();
// Waits until the last waiter thread has ended.
void JoinBGArchiveWaiter();
