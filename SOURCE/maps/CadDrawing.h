// The CAD reader behind the CAD pictures: a drawing opened from its file
// into shapes in drawing units (polylines, dots and texts, each on a layer
// with its colour), with its layer list, its extents, its rotation, its
// painting into a rectangle of a kit window and the point of its nearest
// shape. DXF drawings are read through the DXF library (blocks expanded);
// the other CAD formats cannot be read on this system and fail with a
// text that says so.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CadLayer {
    std::string Name;
    int32_t Color = 7; // colour number of the layer's shapes
    bool Off = false;  // switched off: its shapes are not drawn
};

struct CadPoint {
    double x = 0;
    double y = 0;
};

struct CadShape {
    int32_t Layer = 0;    // index into the layer list
    int32_t Color = 256;  // colour number; 256 the layer's
    bool Closed = false;  // the last point joins the first
    std::vector<CadPoint> Points;
    // A text: shown at Points[0] with its height in drawing units.
    std::string Text;
    double Height = 0;
};

// The progress callback: percent done; a non-zero answer stops loading.
using CadProgressFn = int (*)(int percent);

// Colour number 7 (and 0, by block): drawn in the default colour.
inline constexpr int32_t kCadDefaultColor = 7;

class CCadDrawing {
public:
    // The drawing of the file at path; null with the reason in error when
    // it cannot be read (an unknown format, a damaged file, a cancel).
    static std::unique_ptr<CCadDrawing> Open(const char* path, CadProgressFn progress, std::string& error);

    // Turns the drawing by degrees about the centre of its extents.
    void Rotate(double degrees);
    // The extents: x1, y1, z1, x2, y2, z2 (z 0).
    void Extents(double* out) const;

    int32_t LayerCount() const { return int32_t(mLayers.size()); }
    CadLayer& Layer(int32_t i) { return mLayers[size_t(i)]; }
    const std::vector<CadShape>& Shapes() const { return mShapes; }

    // Paints the shapes of the layers that are on, the extents fitted into
    // rect (kit pixels, y down): in their colours, or all in defaultColor
    // when monochrome; colour 7 always in defaultColor. Lines are
    // lineWidth pixels wide (at least 1).
    void Draw(WINDOW win, const RCT& rect, COLOR defaultColor, int32_t lineWidth, bool monochrome) const;
    // The point of a shape on a layer that is on nearest to the device
    // point (px, py) relative to rect's top left corner, within kPickRadius
    // pixels: true with it in drawing units.
    bool Nearest(const RCT& rect, int64_t px, int64_t py, double& wx, double& wy) const;

    // How near (device pixels) a shape must be to offer its point.
    static constexpr double kPickRadius = 10.0;

    std::vector<CadLayer> mLayers;
    std::vector<CadShape> mShapes;
    // Empty, or why only a part of the file's drawing could be read.
    std::string mWarning;

private:
    void ComputeExtents();
    double mExt[4] = {0, 0, 0, 0}; // x1, y1, x2, y2
};

// The colour of a colour number, as the kit's colour value.
COLOR CadColorValue(int32_t aci);
