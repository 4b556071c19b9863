// The run of the fire-flow analysis with the options the fire-flow dialog
// set: hydrant by hydrant (or the selected hydrants together), or houses
// against the hydrants near them, with its tool-log record and the
// fire-flow protocol.
#pragma once

// Runs the analysis: 0 after a run, -1 when it did not run (no objects of
// a needed type, the check before the run declined, the hydrant run
// before the house check failed, or the first job could not be prepared).
// The batch-run flag and the fire-flow mode are as before afterwards.
int RunFireFlowStation();

// The key words of the tool-log record: the mode (0..3) and the selection
// (0..2); "?" outside the range.
const char* FireFlowModeKeyword(int Mode);
const char* FireFlowSelectionKeyword(int Selection);
