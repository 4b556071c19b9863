// The graphic window's sizes as the drawing code reads them: every size in
// device units for the current device (gSize, recomputed by the view
// transformation), the page-layout view flag, and the repaint requests of
// the graphic window (an area to invalidate, the recorded picture to drop).
#pragma once

#include <cstdint>

// Every size in device units for the current device.
struct SizeRec {
    int32_t UnitX = 1; // size of one drawing unit; always 1
    int32_t UnitY = 1;
    float PixPerMm = 3.7f;     // device units per millimetre
    float PrintPixPerMm = 0;   // the same while the sheet was laid out last
    float SymScalX = 1.0f;     // symbol scale with the user's factor
    float SymScalY = 1.0f;
    float DevScalX = 1.0f;     // device scale without the user's factor
    float DevScalY = 1.0f;
    int32_t LineUnitX = 1;     // thin-line width
    int32_t LineUnitY = 1;
    float LineUnitF = 1.0f;    // thin-line width before rounding
    int32_t LineWidth = 1;     // width of the normal pen, at least 1
    float LegendWidth = 0;     // width of the legend strip on the sheet
    int32_t LegTextS = 0;      // legend text heights
    int32_t LegTextM = 0;
    int32_t LegTextL = 0;
    int32_t CharWidth = 7;     // character width of the graphic window font
    int32_t LineHeight = 13;   // row height of the graphic window font
    int32_t PlotLineSp = 0;    // extra spacing between plot-text lines
    // The plot-text metrics of the text drawing: line height (character
    // height plus spacing), character width, character height without
    // spacing, the plot font's size and 1 when that size came from an
    // explicit scale.
    int32_t PlotLineH = 13;
    int32_t PlotCharW = 7;
    int32_t PlotTextH = 0;
    int32_t PlotTextSize = 0;
    int32_t PlotTextScaled = 0;
    int32_t NumTextW = 0;      // width of a number text
    int32_t NumCharW = 0;
    int32_t TextGap = 2;       // gap between a symbol and the texts below it
    // Node symbols and the plot-text blocks of nodes, house nodes and pipes.
    int32_t KnoSymW = 0;
    int32_t KnoSymH = 0;
    int32_t KnoTextW = 0;
    int32_t KnoTextH = 0;
    int32_t KnoTextOff = 0;
    int32_t HKnoTextW = 0;
    int32_t HKnoTextH = 0;
    int32_t HKnoTextOff = 0;
    int32_t PipeTextW = 0;
    int32_t PipeTextH = 0;
    int32_t MaxUnit = 1;
    int32_t ExtraOff = 0;
    // Symbols sized in millimetres on the device.
    int32_t MiniKnoX = 0;
    int32_t MiniKnoY = 0;
    int32_t SonderKno = 0;
    int32_t FlagOff = 0;
    int32_t HysRadius = 0;
    int32_t HydRadius = 0;
    int32_t BehX = 0;
    int32_t BehY = 0;
    int32_t MiniBehX = 0;
    int32_t MiniBehY = 0;
    int32_t PumRadius = 0;
    float PumRatio = 1.0f / 3.0f;
    float ParalOff = 0;
    int32_t Arrow = 0;
    // Symbols sized in the world: elevation points (half size, size and
    // the closed triangle as four x, y pairs) and houses.
    int32_t FixHalf = 0;
    int32_t FixSize = 0;
    int32_t FixTri[8] = {};
    float HausHalfF = 0;
    float HausQuarterF = 0;
    int32_t HausBox[4] = {};
    int32_t HausThird = 0;
    int32_t HausHalf = 0;
    int32_t HausSixth = 0;
    // 1 when electric switches are drawn at the current scale.
    int32_t ShowSwitches = 0;
    // Margins kept free around the fitted network.
    int32_t MarginX = 0;
    int32_t MarginY = 0;
    // Smallest distance of a point placed on a link from the link's ends
    // (an option variable, in device units).
    float MinOffsetOnStr = 5.0f;
};
extern SizeRec gSize;

// The symbol sizes for a drawing without the graphic window (a picture of
// the network): the node boxes of CalcKnoSymbolSizes, the millimetre
// symbols and the world-sized symbols at the screen's density and the
// screen symbol scale. The window is 0.3 times as wide as the largest
// world-sized symbol may be (winWidth 0: no limit).
void CalcSymbolSizes(double winWidth);

// Device units per millimetre of the output (the device factor of the
// view transformation); a 96-dpi screen until the view sets its own.
extern double gDeviceFactor;

// Set while the graphic window shows the page layout.
extern int gPageLayoutView;

// Invalidates the device rectangle (x1, y1, x2, y2) of the graphic window.
void InvalidateGrafWinRect(const int* rect);
// Drops the graphic window's recorded picture.
void FreePictCache();
