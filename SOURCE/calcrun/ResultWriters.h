// The result writers of the time-dependent simulation: the worker pool that
// writes the result tables of a time step, one thread per result type. The
// background reader of received result sets uses the same pool. The
// writer jobs are in ResultArchive.h.
#pragma once

#include "SOURCE/base/MultiThreader.h"

// The pool; without threads until StartResultWriters.
extern CMultiThreader gResultWriterPool;

// The number of result types (element types that name an owner type).
int CountResultTypes();
// Prepares a writer job of every result type (opening and sizing the
// result tables) and starts pool with one thread per result type: 0, or
// -1 when the pool could not be started.
int StartResultWriters(CMultiThreader& pool);
