// The portable drawing surface under charts and the small picture controls
// of dialogs. One set of drawing operations (lines, rectangles, polygons,
// texts, clipping, zoom, scrolling, printing) carried out on one of three
// targets:
// - a kit window (kit mode): chart windows, the main graphic window when a
//   chart is an object of the plan, the print window of a print job;
//   lines, rectangles, polygons and texts go through the output-device
//   manager, which draws them on the window;
// - a dialog control (native mode): drawn in client coordinates of the
//   control, with the control's 14-pixel Arial font during one repaint;
// - an export file (export mode): while a DXF or PDF export runs, the
//   lines, rectangles and polygons of a kit-mode surface reach the export
//   device; colour, width and line type are left to the device.
// Kit coordinates have y growing downward; the program's device space
// (GSS) has y growing upward, y_kit = turning height - y_GSS. Colours are
// kit colours (red, green and blue in the low three bytes).
#pragma once

#include "SOURCE/base/WRect.h"
#include "platform/kit/KitTypes.h"

#include <atomic>
#include <cstdint>

// Zoom and scroll of a surface: device x = x * sx + ox, likewise y; the
// last two values are carried along unchanged.
struct GdiTransform {
    double sx = 1;
    double sy = 1;
    double ox = 0;
    double oy = 0;
    double r1 = 0;
    double r2 = 0;
};

class CPortableGDI {
public:
    // Native mode on control ctlId of the dialog dlg; a dialog without that
    // control gives a surface with an empty rectangle that draws nothing.
    CPortableGDI(WINDOW dlg, int ctlId);
    // Kit mode on the window win, drawing into its client area.
    explicit CPortableGDI(WINDOW win);
    virtual ~CPortableGDI() = default;
    CPortableGDI(const CPortableGDI&) = delete;
    CPortableGDI& operator=(const CPortableGDI&) = delete;

    // The line-width unit: device units per 0.2 mm (1 on the screen).
    virtual float GetScale() { return mLineUnit; }
    // The title of a print job.
    virtual const char* GetTitle() const { return ""; }
    // Paints the contents; a subclass draws here with the operations below.
    virtual void Draw() {}

    // A full repaint: prepares the target, fills and frames the plot
    // rectangle, clips to it, calls Draw and cleans up. inPlan 1: the
    // surface is an object of the network plan.
    void Paint(int inPlan);
    // Sets the rectangles and sizes for the target: screen, plan, paper,
    // page preview or export.
    void PrepareDevice();

    // The pen position (kit or control coordinates) for LineTo.
    void MoveTo(int x, int y);
    // A line from the pen position, which stays where it was; lineType 0
    // is solid, else the 1-based user line type of the plan.
    void LineTo(int x, int y, COLOR color, int width, int lineType = 0);
    void DrawLine(int x1, int y1, int x2, int y2, COLOR color, int width, int lineType = 0);
    // The rectangle filled (fill 1) or framed (fill 0).
    void DrawRect(const RCT& rct, COLOR color, int fill);
    // The polygon through count points (x, y pairs: GSS in kit mode,
    // control coordinates in native mode), filled (fill 1) or as an open
    // polyline (fill 0). A filled polygon with gradient set is an area
    // under a curve closed by its last two points: on the screen it is
    // filled with a gradient from the colour at alpha (220 when 0) at its
    // top to a lighter colour at its bottom and outlined opaquely through
    // all points but those two; elsewhere it is filled plainly.
    void DrawPolygon(const int32_t* points, int count, COLOR color, int fill, int gradient = 0, int alpha = 0);

    // A text at (x, y), the baseline at y, written in the direction
    // (dx, dy); horizontal texts align 1 left of x, 2 centred on x, 3 with
    // their decimal point at x (right-aligned without one, or with an
    // exponent), 4 right of x. At most 255 characters are drawn.
    virtual void DrawText(int x, int y, float dx, float dy, int align, const char* text);
    // Horizontal DrawText.
    virtual void DrawText(int x, int y, int align, const char* text) { DrawText(x, y, 1.0f, 0.0f, align, text); }
    void DrawTextF(int x, int y, float dx, float dy, int align, const char* format, ...)
        __attribute__((format(printf, 7, 8)));
    void DrawTextAtF(int x, int y, int align, const char* format, ...) __attribute__((format(printf, 5, 6)));
    // Word-wrapped text in the rectangle; measureOnly 1 only measures. The
    // kit y below the last line.
    int DrawTextInRect(const RCT& rct, const char* text, int measureOnly);
    // Width and height of a one-line text in device units; the caller's
    // text is left as it is.
    void GetTextExtent(const char* text, int* width, int* height);
    // Ascent of the current font.
    int GetTextAscent();
    // The ordinary text font at mTextSize in the colour of the colour
    // table's index; nothing without a kit window.
    void SetTextFont(int colorIndex);
    // The kit's font at size points in color.
    void SetTextFont(int size, COLOR color);

    // Clips to rct; null clips to the whole client rectangle.
    void SetClip(const RCT* rct);
    const RCT& GetClientRect() const { return mClient; }
    void SetClientRect(const RCT& rct) { mClient = rct; }
    // 1 while the output cannot blend: gradient areas are filled plainly.
    void SetPlainFills(int on) { mPlainFills = on; }

    // Zoom: back to 1:1; out by 2 about the window centre; into the kit
    // rectangle, by at most 10.
    void ResetZoom();
    void ZoomOut();
    void ZoomToRect(float x1, float y1, float x2, float y2);
    // Scrolling by the kit's scroll codes 1..6 (line, page, thumb).
    void ScrollH(int code, int thumb, WINDOW sbar);
    void ScrollV(int code, int thumb, WINDOW sbar);
    // Both scroll bars of the surface's window after the zoom.
    void UpdateScrollBars(WINDOW hTarget, WINDOW vTarget);
    void SetTransform(const GdiTransform& t);
    // The transform of a running export; while one runs and the window is
    // not the main graphic window the text sizes shrink by max(sx, sy) *
    // 0.001 so that texts keep their size in the export's units.
    void SetExportTransform(const GdiTransform& t);
    static const GdiTransform& ExportTransform() { return sExportTransform; }

    // 1 shows the drawing as the printed page: 0 when no usable printer
    // record can be had (the mode stays), else on.
    int SetPagePreview(int on);
    // Prints the drawing on one page after the page set-up and a question:
    // 0 printed, -1 cancelled or failed.
    int Print();

    // The device integer of a coordinate or size: saturated to the 16-bit
    // range on the screen with no export running, else to 32 bits.
    int DevInt(double v) const;
    // 1 while the surface draws on the main graphic window.
    int OnGrafWin() const;
    // The height at which GSS y turns into kit y.
    int TurnHeight() const;

    CWRect mDevRect{GSS};
    CWRect mExtent{GSS};
    CWRect mPlotRect{GSS};
    CWRect mClientRct{XVT};
    float mPxPerMm = 3.7f;
    int mPagePreview = 0;
    std::atomic<int> mScreen = 1;
    int mInPlan = 0;
    float mTitleSize = 0;
    WINDOW mWin = NULL_WIN;
    RCT mClient{};
    int32_t mCurY = 0;
    int32_t mCurX = 0;
    float mLineUnit = 1.0f;
    int mNative = 0;
    float mTextSize = 0;
    GdiTransform mTransform;
    WINDOW mHwnd = NULL_WIN;

protected:
    // The window the operations draw on: the kit window or the control.
    WINDOW Target() const { return mWin != NULL_WIN ? mWin : mHwnd; }
    int mPlainFills = 0;

private:
    void PaintNative();
    void PaintKit();
    void PaperLayout();
    void ScreenLayout();
    void SetTextSizes(int paper);
    void DrawLineTypeNative(int x1, int y1, int x2, int y2, COLOR color, int width, int lineType);
    void DrawLineTypeKit(int x1, int y1, int x2, int y2, COLOR color, int width, int lineType);
    bool GradientAllowed() const;
    void DrawGradientArea(const PNT* pnts, int count, COLOR color, int alpha);
    void DrawTextCopy(int x, int y, float dx, float dy, int align, char* text);
    void ScrollBy(double* offset, int code, int thumb, WINDOW sbar, int size, int edge, int extent, bool vertical);
    static bool PrintJob(long data);
    // True on the thread that runs a print job of a surface.
    static bool& OnPrintThread();

    static GdiTransform sExportTransform;
    // Set while a print job paints this surface on the print thread: other
    // threads leave the surface alone until it has ended.
    std::atomic<bool> mPrinting = false;
};

// The values of a gradient area's fill: the top at topAlpha, the bottom
// colour (each channel + 128, at most 255) at bottomAlpha (topAlpha - 50,
// not below 0).
struct GdiGradient {
    int topAlpha;
    COLOR bottom;
    int bottomAlpha;
};
GdiGradient GradientOf(COLOR color, int alpha);
