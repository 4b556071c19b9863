// The chart: an x/y diagram of up to 128 lines on a drawing surface, with
// a title, two axis titles, an optional time x axis, a chart definition
// and a user range. It owns its lines and lays itself out anew on every
// Draw.
#pragma once

#include "SOURCE/charts/ChartDef.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/PortableGDI.h"

#include <array>
#include <cstdint>
#include <cstddef>
#include <ctime>
#include <memory>

inline constexpr int MAXCHARTS = 128;

class CCoreChart : public CPortableGDI {
public:
    // A chart without lines on the kit window win.
    explicit CCoreChart(WINDOW win);
    // A chart without lines on control ctlId of dialog dlg.
    CCoreChart(WINDOW dlg, int ctlId);
    ~CCoreChart() override { FreeCharts(); }

    // Every line dropped, the definition cleared (help lines on), switches,
    // titles and ranges back to their start.
    void Init();
    // Takes line and owns it: 0. A null line is an assertion ("newChart"),
    // and with 128 lines held the line is not taken (the caller keeps it):
    // -1 in both cases.
    int AddChart(CChartLine* line);
    // Line i, or null (an assertion) outside 0 .. mChartCount - 1.
    CChartLine* Line(int i) const;
    // Deletes line i, keeping the order of the others.
    void RemoveChart(int i);
    void FreeCharts();
    // Copies the definition and takes its stored user range.
    void SetDef(const CHARTDEF& def);
    // The definition's title.
    const char* GetTitle() const override { return mChartDef.Title; }
    // Lays out the area, draws the axes, the titles and each line.
    void Draw() override;

    // Label format of an axis from low to high: the format gains decimals
    // until at least two steps of its last digit fit into the range; *step
    // is that step.
    static void MakeAxisFormat(char* format, size_t size, double low, double high, double* step);
    // Tick and label steps of an axis with p pixels per unit, decimal
    // factor a and labels at least minSpace pixels apart; *start is moved
    // onto the label grid. timeAxis: x values are hours.
    static void CalcAxisSteps(double p, double a, char* format, size_t size, double minSpace, double* start,
                              double end, double unit, double* tickStep, double* labelStep, int timeAxis);

    // World range of the last Draw.
    float mWorldXMin = 0;
    float mWorldXMax = 0;
    float mWorldYMin = 0;
    float mWorldYMax = 0;
    // Pixels per x and per y unit, and the powers of ten of the ranges.
    double mXScale = 1;
    double mYScale = 1;
    double mXDecFactor = 1;
    double mYDecFactor = 1;
    // Drawing area of the last Draw in kit coordinates: left, bottom,
    // right, top.
    int32_t mxStart = 0;
    int32_t myStart = 0;
    int32_t mxEnd = 0;
    int32_t myEnd = 0;
    char mXFormat[255] = "%0.f";
    char mYFormat[255] = "%0.f";
    char mXTitle[255] = {};
    char mYTitle[255] = {};
    int32_t mChartCount = 0;
    int32_t mLogY = 0;
    // x values are hours: time-of-day labels, whole-hour steps.
    int32_t mTimeX = 0;
    // x and y minima are cut to whole numbers.
    int32_t mRoundStart = 0;
    // Date of hour 0 of a time axis; a day of 0 shows no dates.
    std::tm mStartDate{};
    std::tm mEndDate{};
    CHARTDEF mChartDef{};
    // User range; 0 = bound not set.
    float mZoomYMin = 0;
    float mZoomYMax = 0;
    float mZoomXMin = 0;
    float mZoomXMax = 0;

private:
    // Line scales and world range: 0, or 3 when no drawn line has a point.
    int CalcRanges();
    // The range of the data alone, the user range left out.
    int CalcDataRanges();
    // 0 ready to draw; 1 no lines, 2 area too small, 3 no points. noAxes
    // is set when a chart of the network plan keeps only the bare area.
    int CalcValues(int* noAxes);
    void ChooseReferenceLine();
    void SetScales(double top, double bottom);
    int AxisLabelWidth(const char* format, double low, double high, const char* name);
    int TitleFits(const char* text);
    void SetTitleFont();
    // Size unit in pixels and a multiple of it as whole pixels.
    int U(double k) const;
    double DoLog(double v) const;
    int XToPixel(double x) const;
    int YToPixel(double y) const;

    void DrawAxes();
    void DrawXAxisPieces();
    void DrawXAxis(int y, int fromX, int toX);
    void DrawXTicks(int y, int fromX, int toX, double start, double tickStep);
    void DrawXHelpLines(int fromX, int toX, double start, double labelStep);
    void DrawXLabels(int y, int fromX, int toX, const char* format, double start, double labelStep);
    void DrawYAxis(int x);
    void DrawYHelpLines(int x, double base, double labelStep);
    void DrawYLabels(int x, double base, const char* format, double labelStep);
    void DrawTitle();
    void DrawChartLine(const CChartLine& line);
    void DrawMessage(int rc);

    std::array<std::unique_ptr<CChartLine>, MAXCHARTS> mCharts;
    // Text height and width of "0" in the text font.
    int mH0 = 0;
    int mW0 = 0;
};
