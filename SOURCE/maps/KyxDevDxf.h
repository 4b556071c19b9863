// The DXF-file output device: the drawing operations of the output
// devices written as entities of the DXF export file, and the DXF and PDF
// export of the view.
#pragma once

#include "SOURCE/draw/OutputDevices.h"
#include "SOURCE/maps/DxfExport.h"
#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <string>

// Device coordinates of the drawing layer to drawing coordinates. The
// default, DxfDevToWorld, flips the vertical coordinate at
// gApplWin.GSSyMax and applies the inverse view transformation; a chart
// surface drawing outside the main graphic window puts its own conversion
// in gDxfDevToDrawing for its paint and DxfDevToWorld back afterwards.
void DxfDevToWorld(double x, double y, double* wx, double* wy);
using DxfDevToDrawingFn = void (*)(double x, double y, double* wx, double* wy);
extern DxfDevToDrawingFn gDxfDevToDrawing;
// One device point through gDxfDevToDrawing, z 0.
DxfPoint DxfDevToDrawing(double x, double y);

// The DXF-file device. mState is the result of the last operation: 0 in
// order, 1 no file open, 2 opening, writing or closing failed. Every entity
// converts its device coordinates through gDxfDevToDrawing, lies on the
// current DXF layer and carries the current pen colour
// (gGraphxState.ColorIdx). Nothing drawn is lost: the file format's limits
// are met by splitting or approximating shapes, never by dropping them.
class KYXOutputDeviceDXF : public KYXOutputDevice {
public:
    // Opens the export file and writes its header: 0, or the export file's
    // error code (state 2; the device stays closed).
    int Open(const char* fileName) override;
    // Closes the export file (a failure: state 2) and forgets its name.
    void Close() override;
    void WriteHeader() override;
    // Polylines of at most 4096 points each; a longer line continues in
    // the next polyline from the previous one's last point.
    void DrawPolyline(WINDOW win, const PNT* points, int count) override;
    // An open polyline through the points, outline only (split as above).
    void DrawPolygon(WINDOW win, const PNT* points, int count) override;
    // A five-point polyline through the corners.
    void DrawRect(WINDOW win, const RCT* rect) override;
    // A circle when the rectangle is square in drawing units, else a
    // closed polyline along the inscribed ellipse.
    void DrawOval(WINDOW win, const RCT* rect) override;
    // The part of the ellipse in the rectangle from the start point's
    // direction counter-clockwise (on the screen) to the stop point's: a
    // polyline, and for a pie a closed one through the centre.
    void DrawPie(WINDOW win, const RCT* rect, int startX, int startY, int stopX, int stopY) override;
    void DrawArc(WINDOW win, const RCT* rect, int startX, int startY, int stopX, int stopY) override;
    // A text of height 10 and angle 0, its German OEM letters converted to
    // the Windows code page in a copy; len -1 takes the text up to its end.
    void DrawText(WINDOW win, int x, int y, const char* text, int len) override;
    // A text at the position with the angle and the colour; its height is
    // divided by the world scale and halved.
    void DrawWorldText(double x, double y, double height, const char* text, double angle, int color) override;

    // The name of the open file; empty while none is open.
    std::string mFileName;
    int32_t mState = 0;

private:
    // State 0, or 1 (false) without an open file.
    bool Ready();
    void DrawCurve(const RCT* rect, int startX, int startY, int stopX, int stopY, bool pie);
};

// The export command (menu command 20215): asks for the file and writes
// the network plan, or the charts of an open chart window, as a DXF file;
// a name ending in ".pdf" gets the PDF export of the chart window
// instead. A cancelled dialog changes nothing; a failed export is reported
// and leaves no file behind.
void DoDxfExport();
// The export of DoDxfExport into a chosen path: 0, the open error of the
// export file (reported), or -1 when the file could not be written
// (reported; no file is left).
int DxfExportView(const char* fileName);
// The PDF export of the charts of the first open profile or time chart
// window on one page of the window's size: 0, or -1 (reported) without
// such a window or when the file could not be written.
int PdfChartExport(const char* fileName);
