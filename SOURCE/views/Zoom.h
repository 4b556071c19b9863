// Zoom, pan and view fitting of the graphic window. Objects keep their
// positions in view (GSS) coordinates, so every zoom or pan is a view
// change (a CViewTransform with no rotation) that the network manager
// applies to every stored position and composes into gWorldView;
// ReflowWorldView applies one with all its follow-ups. The print preview
// has a zoom of its own in gPreviewView, undone before any ordinary zoom.
#pragma once

#include "SOURCE/base/WRect.h"

// The zoom step factor.
inline constexpr double kZoomStep = 1.61803;

// Flags of ZoomToWorldRect.
inline constexpr int ZOOM_APPLY_DIRECT = 0x01;  // no follow-ups
inline constexpr int ZOOM_FIT_WINDOW = 0x08;    // fit into WinRect (print start)
inline constexpr int ZOOM_PREVIEW = 0x10;       // a preview zoom

// The change of the last fit into the window (ZOOM_FIT_WINDOW), undone
// when a print job ends (ZoomByKind 5).
extern CViewTransform gLastFitChange;

// Normalises and applies a view change with all follow-ups: equal scales
// with XtoY or in the preview, the 1:1 limit, the preview or world view,
// the dynamic configurations, the remembered points, every object, the
// online map, visibility, scroll bars, repaint and the recent views. A
// change that would leave no view (a scale of 0 or less, or not finite)
// is refused with a trace line and changes nothing: 0, or -1 then.
int ReflowWorldView(CViewTransform& change, int preview);
// Fits the GSS rectangle R into the use area (flags above): -1 when R has
// zero width or height, else 0.
int ZoomToWorldRect(const CWRect& R, int flags);
// R from two corners of the current view, normalised; the preview flag
// makes it a preview zoom.
int ZoomToWorldCoords(float x1, float y1, float x2, float y2, int preview);
// Refits or restores the view for print (1, 2, 5), preview (1) and export
// (3, 4); another kind is an internal error. Always ends with
// CalcViewTransform.
void ZoomByKind(int kind);
// Fits the whole network; applyDirectly skips the follow-ups and the
// recent views. 0, or -1 when no network is open.
int ZoomToBorder(int applyDirectly);
// One step around the centre of the use area, or around the mouse cursor.
int ZoomInStep();
int ZoomOutStep();
int ZoomInAtCursor();
int ZoomOutAtCursor();
// Shifts the view: 1 down, 2 up, 3 right, 4 and 5 left by half the use
// area, 11 to 14 the same by a tenth. Another kind is an internal error
// and the change is applied without shift.
int PanView(int kind, int preview);
int PanViewCmd(int kind);
// Shows the network at 1:N (nothing for N = 0 or the current scale), or at
// the user's print scale.
int ZoomToScale(double N);
int ZoomToUserScale();
// UseRect = GrafRect.
void ResetUseRect();
// SheetRect with x2 replaced by LegendLeft.
void GetSheetPlotRect(CWRect* out);
// The preview zoom: undone (1 when there was one to undo), reset, halved.
int UndoPreviewZoom();
void ResetPreviewZoom();
void PreviewZoomOut();

// The scale denominator of a world scale: device units per millimetre
// times 1000 (metre networks) or 1000000 (kilometre networks) divided by
// the scale, truncated and held inside the int range; 0 for a scale of 0
// or less or one that is not finite (no view).
int ScaleDenominatorOf(double worldScale);
// The current scale denominator of the graphic window, not rounded; 0
// without a view.
double CurrentScaleValue();

// The network's axis ratio (Scalx / Scaly of the world view when it was
// opened) and whether the network has been painted since: the opening
// and the first paint tell the zoom, which keeps the x scale at that
// ratio once the network has been painted.
void TakeOverAxisRatio();
void NoteNetPainted();
