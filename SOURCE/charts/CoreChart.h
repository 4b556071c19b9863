// The chart: an x/y diagram of up to 128 lines on a drawing surface, with
// a title, two axis titles, an optional time x axis and a user x range. It
// owns its lines and lays itself out anew on every Draw.
#pragma once

#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/PortableGDI.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>

inline constexpr int MAXCHARTS = 128;

class CCoreChart : public CPortableGDI {
public:
    // A chart without lines on the kit window win.
    explicit CCoreChart(WINDOW win);
    ~CCoreChart() override { FreeCharts(); }

    // Every line dropped, switches, titles and ranges back to their start.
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
    const char* GetTitle() const { return mTitle; }
    // Lays out the area, draws the axes, the titles and each line.
    void Draw() override;

    // World range of the last Draw.
    float mWorldXMin = 0;
    float mWorldXMax = 0;
    float mWorldYMin = 0;
    float mWorldYMax = 0;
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
    char mTitle[128] = {};
    int32_t mChartCount = 0;
    int32_t mLogY = 0;
    // x values are hours: the x labels show days and times of day.
    int32_t mTimeX = 0;
    std::tm mStartDate{};
    // User range; 0 = bound not set.
    float mZoomYMin = 0;
    float mZoomYMax = 0;
    float mZoomXMin = 0;
    float mZoomXMax = 0;

private:
    // 0 ready to draw; 1 no lines, 2 area too small, 3 no points.
    int CalcValues();
    void ScaleLines();
    void DrawAxes();
    void DrawChartLine(const CChartLine& line);
    void DrawMessage(int rc);
    int PixX(float x) const;
    int PixY(float y) const;
    // Label text of an x value: hours as day and time with mTimeX.
    void XLabel(float x, char* out, size_t size) const;

    std::array<std::unique_ptr<CChartLine>, MAXCHARTS> mCharts;
    int mTextH = 0;
};
