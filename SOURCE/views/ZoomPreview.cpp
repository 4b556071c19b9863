// The print preview's own zoom, held in gPreviewView: undone before any
// ordinary zoom, reset, and halved around the centre.
#include "SOURCE/views/Zoom.h"

#include "SOURCE/edit/Modes.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/ViewTransform.h"

int UndoPreviewZoom()
{
    if (!gModes.OptnPreview)
        return 0;
    const auto unzoomed = [](double s) { return s >= 0.999 && s <= 1.001; };
    if (unzoomed(gPreviewView.Scalx) && unzoomed(gPreviewView.Scaly))
        return 0;
    ResetPreviewZoom();
    return 1;
}

void ResetPreviewZoom()
{
    if (!gModes.OptnPreview || gPreviewView.Scalx == 0 || gPreviewView.Scaly == 0)
        return;
    const double fx = 1 / gPreviewView.Scalx;
    const double fy = 1 / gPreviewView.Scaly;
    const double ox = -gPreviewView.AxisxOff;
    const double oy = -gPreviewView.AxisyOff;
    CalcViewTransform();
    const CWRect& graf = gApplWin.GrafRect;
    const CWRect& use = gApplWin.UseRect;
    CViewTransform c;
    c.Scalx = fx;
    c.Scaly = fy;
    c.AxisxOff = graf.x1 / fx + ox - use.x1 / fx;
    c.AxisyOff = graf.y1 / fy + oy - use.y1 / fy;
    ReflowWorldView(c, 1);
    InvalidateGrafWin();
}

void PreviewZoomOut()
{
    if (!gModes.OptnPreview)
        return;
    ResetUseRect();
    const CWRect& use = gApplWin.UseRect;
    CViewTransform c;
    c.Scalx = c.Scaly = 0.5;
    c.AxisxOff = use.xWidth() / 2 - use.x1;
    c.AxisyOff = use.yWidth() / 2 - use.y1;
    ReflowWorldView(c, 1);
}
