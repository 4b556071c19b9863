// The DXF-file output device: the drawing operations of the output
// devices written as entities of the DXF export file, and the DXF and PDF
// export of the view.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <string>

// Kit (device) coordinates to world coordinates: the vertical coordinate
// taken from gApplWin.GSSyMax, then the inverse view transformation.
void DevToWorldExport(double x, double y, double* wx, double* wy);

// The DXF-file device. mStatus is the result of the last operation: 0 ok,
// 1 no file open, 2 file error. Every entity converts its kit coordinates
// to world coordinates and carries gGraphxState.ColorIdx as its colour.
class KYXOutputDeviceDXF {
public:
    // Opens the export file and writes its header: 0, or the export file's
    // error code (status 2; the device stays closed).
    int Open(const char* fileName);
    // Closes the export file (a failure: status 2) and forgets its name.
    void Close();
    void WriteHeader();
    // One polyline of at most 4096 points (further points are dropped); a
    // polygon is neither closed nor filled.
    void DrawPolyline(WINDOW win, const PNT* points, int count);
    void DrawPolygon(WINDOW win, const PNT* points, int count);
    // A closed five-point polyline through the corners.
    void DrawRect(WINDOW win, const RCT* rect);
    // A circle at the rectangle's centre, half its width as radius.
    void DrawOval(WINDOW win, const RCT* rect);
    // Pies and arcs are not written.
    void DrawPie(WINDOW, const RCT*, int, int, int, int) {}
    void DrawArc(WINDOW, const RCT*, int, int, int, int) {}
    // A text of height 10 and angle 0, its German OEM letters converted to
    // the Windows code page; len -1 takes the text up to its end.
    void DrawText(WINDOW win, int x, int y, const char* text, int len);
    // A text at the position with the angle; its height is divided by the
    // world scale and halved.
    void DrawWorldText(double x, double y, double height, const char* text, double angle, int flags);

    // The name of the open file; empty while none is open.
    std::string mFileName;
    int32_t mStatus = 0;

private:
    // Status 0, or 1 (false) without an open file.
    bool Ready();
};

// The DXF (pdf 0) or PDF (pdf 1) export of the view into fileName. The
// drawing of the view onto the export device is not available yet: the
// trace file says so, no file is written and the result is -1.
int DxfPdfExport(const char* fileName, int pdf);
