// The changed state of the open network: set when element data changes, so
// that calculation results count as out of date and the windows show it.
#pragma once

// Stores a changed state in the network manager's data (the last non-zero
// one is kept) and notes a change in the trace; nothing without a network
// manager.
void SetNetChangedState(int State);
// The stored state; 0 without a network manager.
int NetChangedState();
