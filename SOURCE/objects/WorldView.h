// The world view of the graphic window: the scale, offset and rotation that
// map network (world) coordinates to the program's view coordinates, and
// the two conversions through it.
#pragma once

#include "SOURCE/base/WRect.h"

// The world view; no rotation (cosine 1, sine 0) until a network sets one.
extern CViewTransform gWorldView;
// The view setting that suppresses the rotation unless a caller forces it.
extern int gSuppressViewRotation;

// World to view: rotated first (when forced or not suppressed), then
// scaled and offset.
void WorldToDev(double wx, double wy, double* vx, double* vy, int forceRotation);
// View to world: unscaled and unoffset, then rotated back (when forced or
// not suppressed). A zero scale passes the value through (assertion); a
// zero rotation leaves the outputs unwritten (assertion).
void DevToWorld(double vx, double vy, double* wx, double* wy, int forceRotation);
