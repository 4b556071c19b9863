// The world view of the graphic window: the scale, offset and rotation that
// map network (world) coordinates to the program's view coordinates, the
// conversions through it, and the settings that points read when they
// snap to the grid or are re-mapped after a zoom.
#pragma once

#include "SOURCE/base/WRect.h"

// The world view; no rotation (cosine 1, sine 0) until a network sets one.
// Cos and Sin are the network rotation and need not be normalised.
extern CViewTransform gWorldView;
// The option that keeps pictures from turning with the network: the
// rotation is skipped unless a caller forces it.
extern int gSuppressViewRotation;

// The current view record: origin and extent of the view area in view units.
struct CViewArea {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};
extern CViewArea gCurViewArea;
// The grid width in metres (user size, default 100) and the switch that a
// network tool sets while it inserts objects by itself (no snapping then).
extern float gGridWidth;
extern int gAutoInsert;
// The user's snapping switches: dragged objects snap to the grid, and to
// the nearest snap point of a background picture.
extern int gGridSnap;
extern int gPictSnap;

double WorldToDevX(double wx);
double WorldToDevY(double wy);
// x' = c x - s y, y' = s x + c y with the network rotation.
void RotatePoint(double x, double y, double* rx, double* ry);
// The inverse, divided by c^2 + s^2; internal error "hyp != 0.0" (outputs
// unchanged) when both are 0.
void UnrotatePoint(double rx, double ry, double* x, double* y);
// World to view: rotated first (when forced or not suppressed), then
// scaled and offset.
void WorldToDev(double wx, double wy, double* vx, double* vy, int forceRotation);
void WorldToDevF(float wx, float wy, float* vx, float* vy, int forceRotation);
// View to world; a zero scale reports "gWorldView.Scalx != d_f0" (or
// Scaly) and passes the value through.
double DevToWorldX(double vx);
double DevToWorldY(double vy);
// View to world: unscaled and unoffset, then rotated back (when forced or
// not suppressed).
void DevToWorld(double vx, double vy, double* wx, double* wy, int forceRotation);
void DevToWorldF(float vx, float vy, float* wx, float* wy, int forceRotation);
