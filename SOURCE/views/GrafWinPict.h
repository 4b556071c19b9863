// The main graphic window's picture cache and paint: a paint on the screen
// records the whole drawing as a kit picture, so that later paints of an
// unchanged view only replay it. Every change of what the window shows
// discards the picture (InvalidateGrafWin, FreePictCache).
#pragma once

#include "platform/kit/DrawPict.h"
#include "platform/kit/KitTypes.h"

#include <atomic>

// Paint options: erase first, or draw over what is there.
inline constexpr int d_Erase = 0;
inline constexpr int d_NotErase = 3;

// The cached picture of the last complete drawing (null: none), set while
// a paint records into a new picture, and the client rectangle it was
// recorded over.
extern PICTURE gGrafPict;
extern int gGrafPictRecording;
extern RCT gGrafPictRect;

// Set while a print job of the plan draws on the print thread with the
// program's drawing window and view: a paint asked for on the interface
// thread meanwhile draws nothing.
extern std::atomic<int> gPlanPrintRunning;

// Paints the graphic window with option 0 (erase first) or 3 (d_NotErase):
// replays the cached picture or records a new one, then draws the
// selection marks and the highlight on top. 0, or -1 for an invalid option
// (asserted, nothing drawn) or without a graphic window.
int PaintGrafWin(int option);
// Destroys the cached picture.
void FreePictCache();
// Erases the XOR rubber line and clears the window in the picture's
// background colour (white in the preview, where the sheet's printable
// border is framed).
void EraseGrafWin();
// Clipping of a drawing pass: part 0 the whole window (the sheet in the
// preview), 1 left of the legend column, 2 above the legend box. Set only
// on the printer and in the preview.
void SetGrafClip(int part);
void SetGrafClipDefault();
void ClearGrafWinClip();
// 1 while drawing goes to the screen, objects are selected, no picture is
// being recorded and no export runs; else 0.
int IsScreenDragState();
// Recomputes the objects' visibility when the window outgrew the picture.
void UpdateVisiblesIfGrown();
// Resets the online map, recomputes the visibility, invalidates the window
// and shows the default status text.
void RefreshGrafWin();
