// Window metrics and the kit window of a handle: caption, frame and
// scroll-bar sizes from the kit's metric attributes (cached until the
// visual theme changes), the client rectangle inside an outer one, moving
// windows by offsets, and a small set of ints.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <span>

// The kit window of a handle when it is the task window or lies below it;
// NULL_WIN for windows of other programs and orphaned ones.
WINDOW HwndToXvtWin(WINDOW handle);
// 0 for null, else the kit's validity test.
int IsValidWin(WINDOW win);

// Fills the values asked for (any may be null): caption height, small
// caption height, frame width, frame height, vertical scroll-bar width,
// horizontal scroll-bar height, and the line height of the default font
// on the main graphic window (user-interface thread only: elsewhere the
// assertion "isMainThread()" and 0).
void GetWinMetrics(int* caption, int* smallCaption, int* frameW, int* frameH, int* vscrollW, int* hscrollH,
                   int* lineHeight);
void GetFrameMetrics(int* caption, int* frameW, int* frameH, int* vscrollW, int* hscrollH, int* lineHeight);
// Empties the cache; the next query reads the metrics anew.
void ForgetWinMetrics();

// Decoration flags of ClientRectFromOuter.
inline constexpr int DECO_SIZING_FRAME = 1;
inline constexpr int DECO_HSCROLL = 4;
inline constexpr int DECO_VSCROLL = 8;
// Turns an outer rectangle into the client rectangle: caption kind 128 (a
// tool window's small caption) or 1 (a document window's caption) takes
// that height off the top; a sizing frame insets every side; the scroll
// bars take their size off the right and the bottom.
void ClientRectFromOuter(RCT* rct, int decoFlags, int captionKind);
// The same with the window's flags, native style and kind.
void WinClientRectFromOuter(WINDOW win, RCT* rct);

// Moves a window within its parent by the offsets, by its client or its
// outer rectangle.
void MoveWinBy(WINDOW win, int dx, int dy);
void MoveWinOuterBy(WINDOW win, int dx, int dy);
// Moves a window to an outer rectangle (as the native move does) or to a
// client rectangle (as the kit's move does), writing the title and the
// rectangle to the trace file at level 1; the kit's move also dumps the
// call stack from level 2 on.
void MoveWindowTraced(WINDOW win, const RCT& outer);
void XvtMoveTraced(WINDOW win, const RCT& client);

// Whether key is one of the items of the set.
int IntSetContains(std::span<const int16_t> items, int key);
