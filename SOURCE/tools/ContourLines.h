// Contour lines: the values of one numeric field of an element type are
// gridded, the grid cells are cut at equidistant levels, and the segments
// of each level are kept in gContourLevels, which the network drawing
// draws right above the polygons with labels on every thick level.
#pragma once

#include "SOURCE/tools/ContourGrid.h"

#include <cstdint>
#include <string>
#include <vector>

class CFldRef;
class CStyle;

struct CContourVertex {
    double x = 0;
    double y = 0;
    double z = 0;
    double crossx = 0;
    double crossy = 0;
    int32_t crossing = 0;
};

// A grid cell (four vertices), a cell with crossings, or a line segment
// (two vertices whose crossings are its end points).
struct CContourPolygon {
    std::vector<CContourVertex> vertices;
    int32_t crossCount = 0;
};

struct CContourLevel {
    std::vector<CContourPolygon> segments;
    double level = 0;
    uint32_t color = 0;
};

// What the drawing reads: the levels, their interval and thick interval,
// the label format and the unit text of the field.
struct ContourState {
    std::vector<CContourLevel> levels;
    double interval = 0;
    double thickInterval = 0;
    std::string labelFormat;
    std::string unitText;
};
extern ContourState gContourLevels;

// The largest grid size per direction; a larger one asks for more storage
// than the drawing is worth and is cut back with a trace line.
inline constexpr int32_t CONTOUR_MAX_GRID = 600;

// The number of grid nodes per direction over an area of that width in
// device units: the grid spacing in millimetres on the device, divided by
// the export factor while exporting, at most CONTOUR_MAX_GRID (a trace
// line says when it was cut); 0 for a spacing that is not positive.
int32_t ContourGridSize(double areaWidth);
// The automatic interval for a value range (at most about 70 levels) and
// the thick interval that goes with it.
void ContourInterval(double range, double* step, double* thick);
// The levels from minval up to maxval: trunc(minval / step) * step and
// every step above it.
std::vector<double> ContourLevelValues(double minval, double maxval, double step);
// 1 when the level lies within thick / 50 of a multiple of the thick
// interval: drawn wide and labelled.
int IsThickContourLevel(double level, double thick);
// The label format of a value range; the old one for a range of 1 or less.
const char* ContourLabelFormat(double range, const char* old);

// The whole computation for manager m, field f and the style (or none);
// results only in gContourLevels.
void ComputeContours(int m, CFldRef& f, CStyle* style);
// The grid cells of the objects of m inside the drawing area: 0, or -1
// without field, grid or cells, or on a cancel.
int BuildContourCells(std::vector<CContourPolygon>& cells, int m, CFldRef& f);
// The cells the level runs through, with the crossing on each edge.
void FindLevelCrossings(double level, const std::vector<CContourPolygon>& cells,
                        std::vector<CContourPolygon>& crossings);
// The segments of the level from the crossings.
void JoinLevelCrossings(double level, const std::vector<CContourPolygon>& crossings,
                        std::vector<CContourPolygon>& segments);

// Draws gContourLevels on the output device.
void DrawContours();
void DrawContourLevel(const CContourLevel& level);
void ClearContours();

// The first active contour-map style of the style list works its contours
// out again: 1 when there was one.
int RecomputeContourStyle();
void RememberContourOptions();
// 1 when an option of the contours changed since they were last worked
// out: the active contour-map style is recomputed and the window redrawn.
int ContourOptionsChanged();
