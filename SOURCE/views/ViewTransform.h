// The device geometry of the graphic window, the print preview, the
// printer and the exports: where the window, the sheet and the fitted
// network lie (gApplWin) and every size in device units (gSize), from the
// window size, the output device and the user's size options.
#pragma once

#include "SOURCE/base/WRect.h"

// The extra zoom of the print preview: scales and the GSS offsets through
// which the previewed sheet is laid out.
extern CViewTransform gPreviewView;

// The paper factor of a paper class (0 A0 .. 4 A4 and smaller); classes
// out of range take the factor of A4.
float PaperFactor(int paperClass);

// The print factor of a print scale in per cent: (scale - 5) / 100, and 1
// for a scale of 5 or less.
double PrintScaleFactor(float printScale);

// The scale denominator of a world scale scalx: gSize.PixPerMm * 1000
// (metre networks) or * 1000000 (kilometre networks) / scalx, truncated
// and held inside the int range, so that no zoom-out overflows it; 0 while
// there is no view (scalx 0 or less, or not a number).
int ViewScaleDenominator(double scalx);

// Symbols sized in millimetres at symbol scale s and the current density,
// in single precision: mini and symbol nodes, flags, fittings, hydrants,
// tanks, pumps, parallel-link spacing and arrows.
void CalcMmSymbolSizes(float s);
// Symbols sized in the world (elevation points and houses) at the world
// scale, each half size held to at most `limit` device units.
void CalcWorldSymbolSizes(double limit);
