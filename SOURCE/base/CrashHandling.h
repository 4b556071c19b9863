// Call-stack dumps into the trace file.
#pragma once

// Dumps the call stack from the current frame into the trace file.
void DumpCallStackNow();
