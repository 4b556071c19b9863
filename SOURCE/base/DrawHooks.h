// What the base services may use of the drawing code and the world view:
// the device-integer rule of the current output, polylines and plot texts
// on the current output device, the standard picture colours, and the
// conversion between world and view coordinates. The output devices and
// the world view live above base; the program installs them at start-up.
// Until then nothing can be drawn: the drawing calls trace at level 2 and
// give -1, device integers follow the 32-bit rule of a non-screen output,
// and a coordinate conversion is an internal error that leaves the values
// unconverted (there is no view to convert with).
#pragma once

#include "platform/kit/KitTypes.h"

struct DrawHooks {
    // The device integer of a coordinate on the current output.
    int (*DevInt)(double v) = nullptr;
    // A polyline of view points on the current output device; 0 or -1.
    int (*Polyline)(WINDOW win, int count, const PNT* points) = nullptr;
    // Places a plot text block; 0 or -1.
    int (*TextPlace)(int x, int y, float dirX, float dirY, int offset, int position, int symbolSize,
                     float maxWidth) = nullptr;
    // Draws a text at the placed position; 0 or -1.
    int (*TextDraw)(const char* text) = nullptr;
    // Sets the drawing colours of the current window to the picture colours.
    void (*StdDrawColors)() = nullptr;
    // World to view and back; forceRotation as the world view takes it.
    void (*WorldToDev)(double wx, double wy, double* vx, double* vy, int forceRotation) = nullptr;
    void (*DevToWorld)(double vx, double vy, double* wx, double* wy, int forceRotation) = nullptr;
};

// Installs `hooks`; a null member takes its default. Gives the hooks that
// were installed before (tests put them back).
DrawHooks SetDrawHooks(const DrawHooks& hooks);
const DrawHooks& CurDrawHooks();

// `v` truncated toward zero and clamped to [lo, hi]; NaN gives 0. The rule
// every device integer follows, whatever its range.
int ClampDevInt(double v, double lo, double hi);
