// One data series of a chart: a growable array of points (x, y, a second
// y, a flag, an object number and a text each) with the display settings
// of the series (kind, colour, width, scale, formats, name, unit). Lines
// are built plainly or from a chart-line definition, filled point by
// point and handed to a chart, which owns them from then on. The chart
// reads the points through the accessors, which apply the line's scale,
// the absolute-value mode and the mirror mode.
#pragma once

#include "SOURCE/charts/ChartDef.h"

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

// Colour indexes of the drawing's colour table that chart lines name.
inline constexpr int d_Red = 2;
inline constexpr int d_Blue = 4;
inline constexpr int d_LtRed = 10;
inline constexpr int d_LtGreen = 11;
inline constexpr int d_LtBlue = 12;

// One point of a line.
struct CHARTLINETYPE {
    float x = 0;
    float y = 0;
    float y2 = 0;
    // 0 ordinary point, 1 break, 2 second point of a pair.
    int16_t IsBreak = 0;
    // The network object of the point, as its creator numbers it.
    uint32_t ArrNo = 0;
    char text[32] = {};
};

class CChartLine {
public:
    // A line of kind typ in colour index color, width in size units, with
    // the fixed scale 1.
    CChartLine(int typ, int color, int width = 1);
    // A line built from a definition, reading the table of element
    // manager mngr (0: the definition's ObjTyp): colour through the colour
    // table's order list, the field's formats, name and unit.
    explicit CChartLine(const CHARTLINEDEF& def, int mngr = 0);
    // The copy owns its own points, with room for 50 more.
    CChartLine(const CChartLine& other);
    CChartLine& operator=(const CChartLine& other);
    ~CChartLine() { Clear(); }

    // Drops every point and resets the ranges.
    void Clear();
    // x range 0..0 (so it always holds 0), y range empty.
    void ResetRanges();
    // Each gives 0, or -1 when the point is not added. AddPoint refuses
    // |x| above 1e20 and |y| above 1e36; its text is y formatted with the
    // value format. Only points with flag 0 widen the y range.
    int AddPoint(float x, float y, int flag, float y2);
    int AddTextPoint(float x, const char* text, float y, int flag, float y2, uint32_t arrNo);
    // A break at x: the polyline and the x axis are split there.
    int AddBreak(float x);
    // Room for one more point, 50 at a time: 0, or -1 (an internal error)
    // when the memory cannot be had.
    int Grow();

    int Count() const { return mCount; }
    // Points by index; an index outside 0 .. mCount - 1 is an assertion
    // and gives 0 or an empty text.
    int IsBreak(int i) const;
    const char* Text(int i) const;
    uint32_t ArrNo(int i) const;
    // x, with the second half of a mirrored line running back over the
    // first half's x values.
    float GetX(int i) const;
    // GetX, or the middle between the point and its paired next point.
    float GetXMid(int i) const;
    // y times the current scale (absolute with Absolute); raw: as stored.
    float GetY(int i, int raw = 0) const;
    float GetY2(int i) const;
    float GetXMin() const { return mXMin; }
    float GetXMax() const;
    float GetYMax() const;
    // The smallest y times the scale, 0 when that is positive and
    // notAboveZero is set.
    float GetYMin(int notAboveZero) const;
    // The current scale; 0 is an assertion and counts as 1.
    double CurScale() const;
    double InvScale() const { return 1.0 / CurScale(); }

    // Sorts the points by x; equal x values may change their order.
    void SortX();
    // The line has a name, takes part and is not kept out of the legend.
    int IsInLegend() const;
    // Decimals of the value format.
    int ValPrecision() const;
    // The axis format with the fewest decimals that still tells the steps
    // of a range from low to high apart.
    void SetAxisFormat(float low, float high);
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
    int32_t mAlloCount = 0;
    int32_t mTablePos = 0;
    int32_t mAxisPos = 0;
    // Area kinds: 0 fills plainly, else with a gradient of this alpha.
    int32_t mAreaAlpha = 0;
    CHARTLINEDEF mDef;
    char mValFormat[16] = "%f";
    char mAxisFormat[16] = "%f";
    char mName[128] = {};
    char mUnit[128] = {};

private:
    bool IndexOk(int i) const;
    void TakeIn(float x, float y, int flag);
    void ReadField(int mngr);
    int MirroredIndex(int i) const;
};
