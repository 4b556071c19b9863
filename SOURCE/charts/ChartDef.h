// CHARTDEF: one chart definition as the chart-definition lists hold it, a
// 500-byte record with its fields in their stored order and sizes. A chart
// keeps a copy and reads its help lines, user range, legend and notes,
// fixed scales, title, break gaps and axis styles from it.
#pragma once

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
