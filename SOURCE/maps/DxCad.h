// A CAD drawing of a vector background picture: opened, drawn, measured
// and closed through the CAD reader (CadDrawing.h), with the layer
// visibility table that all CAD pictures share and that the network
// graphic file stores as its block "DXF_LAYERS".
#pragma once

#include "SOURCE/maps/CadDrawing.h"
#include "SOURCE/maps/PictInterface.h"

#include <cstdint>
#include <memory>
#include <string>

class CBinFile;
class CWRect;
class CWorldPoint;

// The layers of every CAD picture loaded since the start and of the
// network graphic file; entries go only when a file block replaces all.
extern DxfLayerTable gDxfLayers;

class CDxCad {
public:
    // Opens the drawing at path (progress maximum 0 = 100; rotated by
    // rotation degrees), then applies gDxfLayers: 0; -2 when the reader
    // reports an invalid handle, -1 for any other failure, which is shown
    // as "ERROR in "<file>": <reason>". A drawing still open is closed
    // first.
    int Load(const char* path, int32_t progressMax, float rotation);
    // Releases the drawing; without one an assertion.
    void Close();
    // Paints the drawing into the device rectangle left, top, right,
    // bottom of the current drawing window; nothing without a drawing.
    void Draw(const int* rect);
    // The drawing's extents as a world rectangle: 0.
    int GetExtents(CWRect& out);
    // The world point of the drawing nearest to the mouse position (x, y
    // in GSS units of the drawing window) in the picture's device
    // rectangle: 1 found, 0 not.
    int NearestPoint(double x, double y, const int* pictureRect, CWorldPoint& out);
    // The table's flag for every drawing layer the table names: 0.
    int ApplyLayerVisibility(const DxfLayerTable& table);
    // Every drawing layer into the table with its own state: 0.
    int CollectLayers(DxfLayerTable& table);

    std::unique_ptr<CCadDrawing> mCadDllHandle;
};

// Shows the reader's failure to open the file as "ERROR in "<file>":
// <text>" (a blank text: "Unknown Error reading CAD-File"): -2 when the text
// names an invalid handle, else -1.
int ReportCadLoadError(const char* fileName, std::string error);
// Shows that only a part of the drawing at path could be read, as
// "WARNING in "<file>": <text>", once per file in a run.
void ReportCadLoadWarning(const char* path, const char* fileName, const std::string& warning);
// The progress of a load: 0 to go on, -1 to stop.
int CadProgressProc(int percent);
// A device coordinate: truncated and clamped to -32768..32767 while the
// screen is drawn and no DXF export runs, else to the 32-bit range.
int32_t CadDevInt(double v);

// Reads (write 0) or writes the block "DXF_LAYERS" of the graphic file:
// 0, or -1 when a field cannot be read or written or the tag differs.
[[nodiscard]] int ReadWriteDXFLayers(int write, CBinFile& file);
