// Scroll bars of the graphic window. The window's own bars show which part
// of the network (or, in the print preview, of the sheet) the window
// shows; in the print preview two scroll-bar controls along the sheet's
// lower and right edge (1001 horizontal, 1002 vertical) move the network
// within the sheet. Every bar has the range 0 .. 32767; scroll actions
// become view changes through the zoom.
#pragma once

#include "SOURCE/base/WRect.h"

#include "platform/kit/KitTypes.h"

// Control numbers of the sheet's scroll-bar controls.
inline constexpr int kScrollCtlH = 1001;
inline constexpr int kScrollCtlV = 1002;
// Bar kinds of SetScrollBars: a window's horizontal or vertical bar, or a
// scroll-bar control.
inline constexpr int kBarWinH = 0;
inline constexpr int kBarWinV = 1;
inline constexpr int kBarCtl = 2;

// Thumb and position of one bar on the 0 .. 32767 scale from the visible
// centre c, the total T and the visible size V.
struct ScrollBarPlace {
    int thumb = 0;
    int pos = 0;
};
ScrollBarPlace CalcScrollBarPlace(float c, float T, float V, bool vertical);

// Sets range, thumb and position of the two bars; a null window skips its
// bar.
void SetScrollBars(float hCentre, float hTotal, float hVisible, float vCentre, float vTotal, float vVisible,
                   WINDOW hWin, int hKind, WINDOW vWin, int vKind);
// Flag 0: the graphic window's own bars; 1: the sheet's controls. Then the
// overview map follows.
void UpdateGrafScrollBars(int controls);
// Kit rectangles of the two controls for sheet S and, when given, the part
// G of the window it lies in; off the window when not visible.
void CalcScrollCtlRects(RCT* hRect, RCT* vRect, const CWRect& S, const CWRect* G, int visible);
// The controls' places for the current sheet: shown in the print preview
// without a cadastre sheet.
void GetScrollCtlRects(RCT* hRect, RCT* vRect);
// Moves the existing controls to their places.
void PlaceScrollCtls();
// Creates the two controls in win; a control that cannot be created is the
// assertion "Cant Create Scroll" (the other is still tried).
void CreateScrollCtls(WINDOW win, WINDOW* hCtl, WINDOW* vCtl, const CWRect& S, const CWRect* G, int visible);
// The controls of the graphic window, made once at start.
void CreateSheetScrollCtls();
// The graphic window's sheet controls (NULL_WIN until made).
WINDOW SheetScrollCtlH();
WINDOW SheetScrollCtlV();
// Scroll actions (1 line up or left, 2 line down or right, 3 page up or
// left, 4 page down or right, 5 thumb position, 6 thumb track) with the
// bar's position; preview: the window's own bars in the print preview.
// 0, or -1 when nothing was moved.
int OnHScroll(int action, int pos, int preview);
int OnVScroll(int action, int pos, int preview);
// Set while a thumb is dragged (restored after each action).
extern int gThumbTracking;
// 1 while a scroll action moves the view; another one arriving meanwhile
// is dropped.
extern int gScrollInProgress;
