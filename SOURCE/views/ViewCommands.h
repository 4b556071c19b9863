// What the task window's keys, timers and scroll events ask of the graphic
// window: step zooms, fitting the network, panning by half a window, the
// scroll actions, painting, the tooltip timer and the layout of the sub
// windows. The view changes and the painting come with the graphic window;
// until then each call says in the trace file that it is not available
// and changes nothing.
#pragma once

#include "platform/kit/KitTypes.h"

// Zooms in or out by one step around the centre of the view.
int ZoomInStep();
int ZoomOutStep();
// Fits the whole network into the window; applyDirectly 0 stores the new
// view among the recent views, 1 does not.
int ZoomToBorder(int applyDirectly);
// Pans by half a window: kind 1 down, 2 up, 3 right, 4 left.
int PanViewCmd(int kind);
// Scroll-bar actions of the graphic window (kit scroll code and position).
int OnHScroll(int action, int pos, int preview);
int OnVScroll(int action, int pos, int preview);
// Paints the graphic window (option 0 erases first).
int PaintGrafWin(int option);
// The tooltip timer's tick: 1 when TimerId is the tooltip's timer.
int ProcessHintTimer(long TimerId);
