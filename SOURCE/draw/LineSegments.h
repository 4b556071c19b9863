// One segment drawn with a line type: dashes and gaps of up to twelve
// lengths in points walked from the segment's start along its direction,
// the phase carried on to the next segment of a polyline, and for marker
// lines a second pass that sets a point marker along the line.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

// What one segment hands on to the next of the same polyline: the pattern
// index, the part of the current dash already walked, and the run since
// the last marker.
struct LineTypeCarry {
    int phase = 0;
    float dash = 0;
    float markerRun = 0;
};

// Marker axes of the marker pass.
inline constexpr int kMarkerAxisNone = 0;
inline constexpr int kMarkerAxisX = 1;
inline constexpr int kMarkerAxisY = 2;

// Dash and gap lengths in points of line type n from the 12-byte pattern:
// for n above 8 a dash of 50 without gap (marker lines), for n below 0 3,
// 3; else the bytes (times the export factor during an export outside the
// preview), solid (32767, 0) when the first dash or gap is 0, else the
// pairs up to the first pair of zeros. The number of lengths (2 .. 12).
int LineTypePattern(const uint8_t* pattern, int* out, int n);

// The segment from points[0] to points[1] (GSS, h = x, v = y) with
// direction cosine c and sine s in line type n (0 solid); pattern null
// takes the line type's table entry. carry (may be null) comes from the
// previous segment and takes what this one hands on. With markerPass
// nothing but the markers of a marker line is drawn: along markerAxis
// (kMarkerAxisX or Y) every dash length, else one at each period start
// after the first piece. Lengths in points become device units at scale.
// Wide lines (width >= 2) use a pen of that width, or parallel thin lines
// with the own-wide-lines option of the output. 0, or -1 when something
// could not be drawn (no window).
int DrawSegmentLineType(WINDOW win, const PNT* points, const uint8_t* pattern, int n, int width, float c, float s,
                        LineTypeCarry* carry, int markerPass, int markerAxis, float scale);
// One segment at the screen scale; a marker line gets its marker pass.
int DrawSegmentWithLineType(WINDOW win, const PNT* points, int n, int width, float c, float s);
// One segment with an explicit pattern, no phase carried.
int DrawSegmentPattern(WINDOW win, const PNT* points, const uint8_t* pattern, int n, int width, float c, float s);
