// One data series of a chart: its points (x, y, a second y, a flag and a
// text each) and the display settings of the series (kind, colour, width,
// scale). Lines are filled point by point and handed to a chart, which
// owns them from then on.
#pragma once

#include <cstdint>
#include <vector>

// Line kinds.
inline constexpr int LINECHART = 1;
inline constexpr int BARCHART = 2;
inline constexpr int POINTCHART = 3;
inline constexpr int AREACHART = 4;
inline constexpr int HATCHCHART = 5;
inline constexpr int STEPCHART = 6;
inline constexpr int DOUBLECHART = 7;
inline constexpr int STEPAREACHART = 8;
inline constexpr int NOCHART = 99;

// One point of a line.
struct CHARTLINETYPE {
    float x = 0;
    float y = 0;
    float y2 = 0;
    // 0 ordinary point, 1 break, 2 second point of a pair.
    int16_t IsBreak = 0;
    uint32_t ArrNo = 0;
    char text[32] = {};
};

// The settings of a line that the chart reads.
struct CHARTLINEDEF {
    int32_t Typ = LINECHART;
    // Colour index 0..15 of the colour table.
    int32_t Color = 0;
    int32_t Width = 1;
    // Fixed scale factor; 0 lets the chart scale the line against the
    // others.
    float FixScale = 1.0f;
    int32_t Do = 1;
};

class CChartLine {
public:
    // A line of kind typ in colour index color, width in size units.
    CChartLine(int typ, int color, int width = 1);
    ~CChartLine() { Clear(); }
    CChartLine(const CChartLine&) = default;
    CChartLine& operator=(const CChartLine&) = default;

    // Drops every point and resets the ranges.
    void Clear();
    // x range 0..0 (so it always holds 0), y range empty.
    void ResetRanges();
    // Adds the point (x, y) with its flag and second value: -1 when |x| is
    // above 1e20 or |y| above 1e36 (not added), else 0. The point's text is
    // y formatted with the value format; only points with flag 0 widen the
    // y range.
    int AddPoint(float x, float y, int flag, float y2);

    int Count() const { return mCount; }
    int IsBreak(int i) const;
    const char* Text(int i) const;
    float GetX(int i) const;
    // y times the current scale (raw: as stored).
    float GetY(int i, int raw = 0) const;
    float GetXMin() const { return mXMin; }
    float GetXMax() const { return mXMax; }
    float GetYMax() const { return float(mYMax * CurScale()); }
    // The smallest y times the scale, 0 when that is positive and
    // notAboveZero is set.
    float GetYMin(int notAboveZero) const;
    // The current scale; 0 is an assertion and counts as 1.
    double CurScale() const;
    // With no fixed scale: the power of ten that brings the line's range
    // near the reference range (a top 1.5 times the reference maximum).
    void AutoScale(float refMin, float refMax);

    int Kind() const { return mDef.Typ; }

    std::vector<CHARTLINETYPE> mVals;
    float mXMin = 0;
    float mXMax = 0;
    float mYMin = 1e20f;
    float mYMax = 0;
    double mCurScale = 1.0;
    int32_t mCount = 0;
    // Area kinds: 0 fills plainly, else with a gradient of this alpha.
    int32_t mAreaAlpha = 0;
    CHARTLINEDEF mDef;
    char mValFormat[16] = "%f";
    char mAxisFormat[16] = "%f";
    char mName[128] = {};
    char mUnit[128] = {};
};
