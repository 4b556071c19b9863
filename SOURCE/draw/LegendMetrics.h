// The drawing state of the legends: the metrics of the legend window's
// rows and indents, and the print legend (the column of the sheet the
// legend of styles is printed into, with its cursor). The legend window
// and the plot decorations set them before they draw a legend; the style
// manager reads them while it draws the blocks of its styles.
#pragma once

#include <cstdint>

// The legend on the screen, in pixels.
struct LegendMetrics {
    int32_t LineUnit = 16;   // height of a heading line
    int32_t LeftIndent = 8;  // indent of a block in the plain legend
    int32_t LeftMargin = 2;  // left margin of the manager labels
};
inline LegendMetrics gLegendMetrics;

// The print legend, in device units with y growing upwards.
struct PrintLegend {
    // The area the legend may fill; rows outside it are not printed.
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    // The print position: the top left corner of the next block. The
    // legend moves PosY down as it prints.
    int32_t PosX = 0;
    int32_t PosY = 0;
    // The side of a block's square; a row is Size / 10 high.
    int32_t Size = 100;
    // The offsets of a block's rows from its top and its sides, the indent
    // of the manager headings and the gap below a block.
    int32_t TopOff = 0;
    int32_t SideOff = 0;
    int32_t Indent = 0;
    int32_t Gap = 0;
    // Character width of the legend text and the height of a text line.
    int32_t CharW = 1;
    int32_t LineH = 10;
    // Size of the legend text font in device units, and as a font size in
    // points (what the drawing context's font takes).
    float TextSize = 10.0f;
    float TextPoints = 10.0f;
};
inline PrintLegend gPrintLegend;
