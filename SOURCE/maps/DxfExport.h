// The DXF export file: what the program draws written as an ASCII DXF file
// of drawing version AC1009 through the program's DXF library. One export
// file is open at a time; its header holds the version and the code page,
// its layer table one layer (and its "_TEXT" twin) per element type with
// objects, or per chart line of the chart window being exported. Entities
// lie on the current layer (CurrentDxfLayer) and carry the AutoCAD colour
// of a standard colour. The library writes beside the final name and puts
// the file in place only when it was closed without error, so a failed
// export leaves no half-written file under that name.
#pragma once

#include "SOURCE/maps/dxf/DxfFile.h"

#include <span>
#include <string>

// A point in drawing units.
struct DxfPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The open export file, null while none is open.
extern dxf_file* gDxfExportFile;
// The element type whose objects the plan's drawing draws now (0: none).
extern int gDxfLayerType;
// The layer name the chart drawing sets for its groups of items; it
// empties it (gDxfLayerName.clear()) when the chart is drawn.
extern std::string gDxfLayerName;

namespace DXF_EXPORT {
// Opens the export file for ASCII writing: 0, -4 when a file is open
// already, -3 when it cannot be created.
int FileOpen(const char* path);
// Completes and closes the export file: 0, -1 without an open file, -2
// when the file could not be completed (it is then removed).
int FileClose();
// Why the last export file failed to open or to be written: the system's
// reason when it gave one, else that the drawing could not be completed.
std::string FailureReason();
} // namespace DXF_EXPORT

// The header, the LAYER and LTYPE tables and the start of the entities:
// 0, or -1 when a step failed or no file is open.
int DxfWriteHeader();

// The entity writers: 1 when the entity was written, 0 when not. Colours
// are standard colour indices. The forms without a file write to
// gDxfExportFile.
int DxfWriteText(dxf_file* file, double x, double y, double z, double height, const char* text, double rotation,
                 int color);
int DxfWriteText(double x, double y, double z, double height, const char* text, double rotation, int color);
// A polyline through the points in their order (a closed figure repeats
// its first point); -1 for no points.
int DxfWritePolyline(dxf_file* file, std::span<const DxfPoint> points, int color);
int DxfWritePolyline(std::span<const DxfPoint> points, int color);
int DxfWriteCircle(dxf_file* file, double x, double y, double z, double radius, int color);
int DxfWriteCircle(double x, double y, double z, double radius, int color);
// The polyline (x0, y0), (x0, y1), (x1, y1), (x1, y0), (x0, y0).
int DxfWriteRect(double x0, double y0, double z0, double x1, double y1, double z1, int color);

// Layer `index` of the export: -1 past the last layer; otherwise 0 (no
// layer of its own in the table) or a positive value, with its name in
// `name`. Point-server types give 0 and leave `name` unchanged.
int GetDxfLayerName(int index, std::string& name);
// Sets gDxfLayerName from a printf format (at most 255 characters).
void SetDxfLayerName(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The layer of the next entity; a text goes to the "_TEXT" twin.
std::string CurrentDxfLayer(bool textLayer);
// The AutoCAD colour index of a standard colour (7 for any other value).
int StdColorToAci(int stdColor);
// The message of an export error code.
std::string DxfErrorText(int code);

class CChartWin;
// The chart window an export draws instead of the plan: the first profile
// chart window, else the first time chart window; null when none is open.
CChartWin* DxfExportChartWin();
