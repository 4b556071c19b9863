// The portable drawing surface under charts and the small picture controls
// of dialogs, on a kit window (kit mode) or on a dialog control (native
// mode). On a control it draws into the control's client rectangle, inset
// by 2 pixels (7 at the top), in client coordinates of the control (y
// down), with the control's native device context and its 14-pixel Arial
// font during a repaint; on a window into the client rectangle the owner
// sets, in kit coordinates. Colours are kit colours (red, green and blue in
// the low three bytes).
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

class CPortableGDI {
public:
    // The surface on control ctlId of the dialog dlg; a dialog without that
    // control gives a surface with an empty rectangle that draws nothing.
    CPortableGDI(WINDOW dlg, int ctlId);
    // The surface on the kit window win, drawing into its client area.
    explicit CPortableGDI(WINDOW win);
    virtual ~CPortableGDI() = default;
    CPortableGDI(const CPortableGDI&) = delete;
    CPortableGDI& operator=(const CPortableGDI&) = delete;

    // Paints the contents; a subclass draws here with the operations below.
    virtual void Draw() {}
    // Clips to the drawing area, draws the contents and lifts the clip
    // again; inPlan tells that the surface is an object of the network plan.
    // On a control the drawing area is first filled white, and the contents
    // draw with the font "Arial" 14 pixels high selected into the control's
    // native context, aligned at the bottom (the font is dropped after).
    void Paint(int inPlan);

    // The drawing area (top, left, bottom, right).
    const RCT& GetClientRect() const { return mClient; }
    void SetClientRect(const RCT& rct) { mClient = rct; }
    // 1 while the output cannot blend (forced 32-bit coordinates, printing
    // or export): gradient areas are then filled plainly.
    void SetPlainFills(int on) { mPlainFills = on; }
    // Clips to rct; null clips to the whole drawing area.
    void SetClip(const RCT* rct);
    // The rectangle filled (fill 1) or framed one pixel wide (fill 0).
    void DrawRect(const RCT& rct, COLOR color, int fill);
    // A line from (x1, y1) to (x2, y2): solid (lineType 0), or in user line
    // type lineType (1 .. 8: the dashes of the options' line-type table as
    // they stand when it is drawn).
    void DrawLine(int x1, int y1, int x2, int y2, COLOR color, int width, int lineType = 0);
    // The polygon through count kit points, filled (fill 1) or as an open
    // polyline (fill 0). A filled polygon with gradient set is an area under
    // a curve whose last two points close it: it is filled with a gradient
    // from color at alpha (220 when 0) at its top to a lighter colour at
    // alpha - 50 at its bottom, and outlined opaquely through all points
    // but those two; with mPlainFills it is filled plainly.
    void DrawPolygon(const PNT* pnts, int count, COLOR color, int fill, int gradient = 0, int alpha = 0);
    // Horizontal text at (x, y), the baseline at y; align 1 left of x,
    // 2 centred on x, 3 with its decimal point (or its end when it has
    // none) at x, 4 right of x.
    virtual void DrawText(int x, int y, int align, const char* text);
    // Width and height of a one-line text.
    void GetTextExtent(const char* text, int* width, int* height);
    // Ascent of the current font.
    int GetTextAscent();
    // Sets the text font: the kit's family at size points, in color.
    void SetTextFont(int size, COLOR color);

private:
    void PaintNative();
    void DrawLineTypeNative(int x1, int y1, int x2, int y2, COLOR color, int width, int lineType);
    void DrawLineTypeKit(int x1, int y1, int x2, int y2, COLOR color, int width, int lineType);
    void DrawGradientArea(const PNT* pnts, int count, COLOR color, int alpha);

protected:
    // The window the operations draw on: the kit window or the control.
    WINDOW Target() const { return mWin != NULL_WIN ? mWin : mHwnd; }

    RCT mClient{};
    // 1 while painted as an object of the network plan.
    int mInPlan = 0;
    int mPlainFills = 0;
    // The kit window of kit mode.
    WINDOW mWin = NULL_WIN;
    // The control drawn on.
    WINDOW mHwnd = NULL_WIN;
};
