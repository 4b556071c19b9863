// The changed state of the open network: set when element data changes, so
// that calculation results count as out of date and the windows show it,
// and cleared by a finished calculation.
#pragma once

// Stores the state in the network's general parameters (a non-zero one is
// also kept as the last non-zero state). Nothing when the network already
// has it, while a calculation or time-dependent simulation runs, or without
// a network. On the GUI thread the table editors re-read their tables, the
// chart objects drop their chart data and the status bar is redrawn. 1 when the state changed and the windows were
// told, else 0.
int SetNetChangedState(int State);
// The stored state; 0 without a network.
int NetChangedState();
// SetNetChangedState(1); the table editors are refreshed even when the
// state was already set; then RefreshNetViews.
void MarkNetChanged();
// The refresh of what shows network data, alone: the display styles
// re-read their field values, the legends are updated and the graphic
// window is redrawn.
void RefreshNetViews();
