// The empty program window: the start picture in the main graphic window,
// the graphic window's reset when a network closes, and the redraw of the
// whole main window.
#pragma once

// Paints the start picture (bitmap "ZOLVEX") into the empty graphic window.
void ShowStartPicture();
// Erases the rubber line and restores the graphic window's background.
void ResetGrafWin();
// Invalidates the whole main window.
void InvalidateMainWin();
