// The layer window and the layer dialog's routines that other parts of the
// program use: refreshing the window, switching a project's group, and
// applying a changed project list.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

class CProjectMap;
struct CProjectRec;

// Refreshes the layer window from the network's project list (a trace
// line when none is open). 0.
int UpdateLayerWin();
// Refreshes the layer window after a calculation: its project list again.
int RefreshLayerWin();
// Gives every project of the open network that shares the project's group
// the project's visibility (Visible 1: shown, 0: hidden); nothing for a
// blank group. InMap 0 switches the layer dialog's working copy of the
// list instead.
void SwitchProjectGroup(CProjectRec* Project, int Visible, int InMap, WINDOW Dlg);
// Lets the user choose a layer of the open network's project list, sorted
// by full name, Layer preselected: non-zero when one was chosen (its number
// then in Layer). Mode is kept for the layer dialog that will show the
// tree; 0 without an open network.
int RunLayerDlog(int16_t* Layer, int Mode);
