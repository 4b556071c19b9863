// The flag of bulk reading, which the element classes consult.
#pragma once

#include <atomic>

// Set while data are read in bulk; the element classes then leave out
// their per-object repaints.
extern std::atomic<int> gBulkRead;
