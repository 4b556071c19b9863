// CHARTDEF: one chart definition as the chart-definition lists hold it, a
// 500-byte record with its fields in their stored order and sizes. A chart
// keeps a copy and reads its help lines, user range, legend and notes,
// fixed scales, title, break gaps and axis styles from it.
#pragma once

#include "SOURCE/tables/CFldRef.h"

#include <cstddef>
#include <cstdint>

struct CHARTDEF {
    char Name[32];
    // Slot of the reference to the definition's line list; the lines are
    // held by the list itself, charts do not read it.
    uint32_t LineList;
    int16_t XHelpLines;
    int16_t YHelpLines;
    // User y range; 0 = automatic.
    float YMin;
    float YMax;
    int32_t Legend;
    // User x range; 0 = automatic.
    float XMin;
    float XMax;
    char Comment[256];
    int32_t ShowNetName;
    int32_t ShowNetText;
    int16_t Mirror;
    uint8_t Reserved1[2];
    float XFixScale;
    float YFixScale;
    float XHelpFirst;
    float YHelpFirst;
    float XHelpStep;
    float YHelpStep;
    char Title[128];
    // Gap before a break and width of a paired element, in thousandths of
    // an x unit.
    float BreakGap;
    float ElemWidth;
    int32_t YNoZero;
    int16_t AxisInLineStyle;
    int16_t NamesOnLines;
    uint8_t Reserved2[4];
};

static_assert(sizeof(CHARTDEF) == 500, "a chart definition is a 500-byte record");
static_assert(offsetof(CHARTDEF, Comment) == 60 && offsetof(CHARTDEF, Mirror) == 324 &&
                  offsetof(CHARTDEF, Title) == 352 && offsetof(CHARTDEF, NamesOnLines) == 494,
              "the fields lie where the stored record has them");

// The stored definition record (500 bytes, little-endian) to the memory
// form and back; writing keeps the record's line-list slot.
void ReadChartDef(const uint8_t* rec, CHARTDEF& def);
void WriteChartDef(const CHARTDEF& def, uint8_t* rec);

// CHARTLINEDEF: one line of a chart definition's line list, held in memory
// with its fields in their stored order; the stored record is 324 bytes
// (ReadChartLineDef, WriteChartLineDef). The words that charts do not read
// are kept as they were stored.
struct CHARTLINEDEF {
    // Element manager number of the table the line reads, and its IDTag.
    int16_t ObjTyp = 0;
    char MngrTag[32] = {};
    // The plotted field, by name (with its cached number), and its stored
    // 34 bytes, written back as they were while the name is unchanged.
    CFldRef FldRef;
    uint8_t FldRefStored[34] = {};
    // 0: the line is left out of ranges, layout, drawing and legend.
    int16_t Do = 0;
    // Fixed scale factor; 0 lets the chart scale the line.
    float FixScale = 0;
    // Colour number 0..15 (a position of the colour table's order list);
    // a built line holds the colour index.
    int16_t Color = 0;
    // Line kind (LINECHART .. STEPAREACHART, NOCHART).
    int16_t Typ = 0;
    int16_t Width = 0;
    // With LineStyle the polyline takes user line type LineType + 1.
    int16_t LineStyle = 0;
    int16_t LineType = 0;
    int16_t Table = 0;
    int16_t TableVert = 0;
    int16_t Centered = 0;
    int16_t Labels = 0;
    int16_t LabelsVert = 0;
    // The label-text options and their field reference, kept as stored.
    uint8_t LabelFld[36] = {};
    int16_t OwnAxis = 0;
    int16_t PointLines = 0;
    int16_t OwnName = 0;
    char NameText[128] = {};
    int16_t NameOnLine = 0;
    int16_t Mirror = 0;
    int16_t RangeBars = 0;
    // A time chart adds a line for the element type as a whole.
    int16_t TypeLine = 0;
    int16_t Group = 0;
    // The object a time chart's line shows, by its 1-based record number
    // in its element table (0: a whole type or the network).
    int32_t RecNo = 0;
    int16_t Absolute = 0;
    int16_t NoLegend = 0;
    // The companion type's field reference, kept as stored.
    uint8_t CompanionFld[34] = {};
    int16_t MirrorNo = 0;
    // The further flag of a line that the chart window's line panel edits.
    int16_t ExtraFlag = 0;
    int16_t Kept320[2] = {};
};

// Size of the stored line record.
inline constexpr size_t kChartLineRecSize = 324;

// The stored record (324 bytes, little-endian) to the memory form and
// back; the field reference's number is stored after its 32-byte name.
void ReadChartLineDef(const uint8_t* rec, CHARTLINEDEF& def);
void WriteChartLineDef(const CHARTLINEDEF& def, uint8_t* rec);
