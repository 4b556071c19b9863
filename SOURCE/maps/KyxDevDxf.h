// The DXF-file output device: the drawing operations of the output
// devices written as entities of the DXF export file, and the DXF and PDF
// export of the view.
#pragma once

#include "SOURCE/draw/OutputDevices.h"
#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <string>

// Kit (device) coordinates to world coordinates: the vertical coordinate
// taken from gApplWin.GSSyMax, then the inverse view transformation.
void DevToWorldExport(double x, double y, double* wx, double* wy);
// The point hook of the DXF writer: every kit point of an exported entity
// becomes world coordinates through it. DevToWorldExport unless a drawing
// surface that exports in its own units has put its own in for a paint.
using DxfPointHook = void (*)(double x, double y, double* wx, double* wy);
extern DxfPointHook DxfPointToWorld;

// The DXF-file device. mStatus is the result of the last operation: 0 ok,
// 1 no file open, 2 file error. Every entity converts its kit coordinates
// to world coordinates and carries gGraphxState.ColorIdx as its colour.
// Nothing drawn is lost: the file format's limits are met by splitting or
// approximating shapes, never by dropping them.
class KYXOutputDeviceDXF : public KYXOutputDevice {
public:
    // Opens the export file and writes its header: 0, or the export file's
    // error code (status 2; the device stays closed).
    int Open(const char* fileName) override;
    // Closes the export file (a failure: status 2) and forgets its name.
    void Close() override;
    void WriteHeader() override;
    // Polylines of at most 4096 points each; a longer line continues in
    // the next polyline from the previous one's last point.
    void DrawPolyline(WINDOW win, const PNT* points, int count) override;
    // A closed polyline through the points (not filled).
    void DrawPolygon(WINDOW win, const PNT* points, int count) override;
    // A closed five-point polyline through the corners.
    void DrawRect(WINDOW win, const RCT* rect) override;
    // A circle when the rectangle is square in world units, else a closed
    // polyline along the inscribed ellipse.
    void DrawOval(WINDOW win, const RCT* rect) override;
    // The part of the ellipse in the rectangle from the start point's
    // direction counter-clockwise (on the screen) to the stop point's: a
    // polyline, and for a pie a closed one through the centre.
    void DrawPie(WINDOW win, const RCT* rect, int startX, int startY, int stopX, int stopY) override;
    void DrawArc(WINDOW win, const RCT* rect, int startX, int startY, int stopX, int stopY) override;
    // A text of height 10 and angle 0, its German OEM letters converted to
    // the Windows code page in a copy; len -1 takes the text up to its end.
    void DrawText(WINDOW win, int x, int y, const char* text, int len) override;
    // A text at the position with the angle; its height is divided by the
    // world scale and halved.
    void DrawWorldText(double x, double y, double height, const char* text, double angle, int flags) override;

    // The name of the open file; empty while none is open.
    std::string mFileName;
    int32_t mStatus = 0;

private:
    // Status 0, or 1 (false) without an open file.
    bool Ready();
    void DrawCurve(const RCT* rect, int startX, int startY, int stopX, int stopY, bool pie);
};

// The DXF export (pdf 0) of the view into fileName: the DXF device is
// installed and opened (a failure is shown and its code returned; nothing
// is drawn), the drawing height and every device size grow by the export
// factor 65535 and the view is redone in the enlarged window, the network
// is drawn, the device closed, and screen, view and device are restored.
// With a profile or time chart window in front that shows a chart, its
// charts are drawn instead, on the window's size times the factor.
// 0, or -1 when a write failed (shown). The PDF export (pdf 1) draws the
// charts of the first open profile or time chart window on one page of
// the window's size, with the export factor 16; without such a window
// showing a chart it says so and gives -1, as for a failed write.
int DxfPdfExport(const char* fileName, int pdf);
