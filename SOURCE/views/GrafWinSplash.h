// The start picture of the empty graphic window: the bitmap "ZOLVEX"
// centred on white, with the version and memory lines at the bottom left
// while tracing.
#pragma once

// Set while the start bitmap is loaded.
extern int gSplashLoaded;

// Loads the start bitmap and draws the start picture; 0 when the bitmap
// cannot be read (the window is left white), else 1.
int LoadSplash();
// Draws the start picture into the graphic window.
void DrawSplash();
// Releases the start bitmap.
void FreeSplash();
