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
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline constexpr int MAXCHARTS = 128;
// Scale groups of a chart.
inline constexpr int MAXGROUP = 12;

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
    // Lays out the area and draws the axes, the notes, the legend, each
    // line with its labels and name, and the value table, every group in
    // its own DXF layer; a chart that cannot be drawn shows why instead.
    void Draw() override;

    // The user range back to the definition's (in page preview, unless
    // chartOnly, the surface's zoom instead); out by a quarter of its width
    // each side; into the device-space rectangle (y up), held inside the
    // data; scrolled by the kit's scroll codes 1..6.
    void ResetZoom(int chartOnly);
    void ZoomOut();
    void ZoomRect(float x1, float y1, float x2, float y2);
    void HScroll(int code, int thumb, WINDOW sbar);
    void VScroll(int code, int thumb, WINDOW sbar);
    // Both scroll bars over the data range.
    void SetScrollBars(WINDOW h, WINDOW v);
    // The user range rounded to at most 100 steps of a power of ten (whole
    // hours on a time axis); up rounds the minima up.
    void RoundZoom(int x, int y, int up);
    // The world position under a device-space point (y up) as a text.
    void PosText(PNT point, char* text, size_t size) const;

    // The drawing of one line by its kind, and its pieces.
    void DrawChartLine(const CChartLine& line);
    void DrawPolyline(const CChartLine& line, int kind);
    void DrawBars(const CChartLine& line);
    void DrawBar(int x, int yValue, int xRight, int yBase, int pitch, COLOR color, int frame);
    void DrawPoints(const CChartLine& line);
    void DrawCross(int x, int y, COLOR color, int width);
    // The arms and width of a point's cross at unit n.
    static void CrossArms(int* arm1, int* arm2, int* width, int n, int preview);
    void DrawHatch(int x1, int y1, int x2, int y2, int xLeft, int xRight, COLOR color);
    // The window's pen and solid brush in the line's colour.
    void SetLinePen(WINDOW win, const CChartLine& line);
    void DrawValueLabels(const CChartLine& line);
    void DrawLineName(const CChartLine& line);

    // The legend column: a word-wrapped note from *y down (nothing on
    // native surfaces or for an empty text); the legend from *y down, or
    // with a point only the test which entry holds it: its line, or -1.
    void DrawNote(int* y, const char* text);
    int DrawLegend(int* y, const PNT* point, RCT* rect);
    // The legend entry under a kit point: its line, or -1 (also without a
    // legend).
    int LegendHit(PNT point, RCT* rect);
    // The value table: the row of line k below *last (-1 before the first
    // row); a cell's text position and a cell border's x.
    void DrawTable(int k, int* last);
    void TableCellPos(const CChartLine& line, int i, int* x, int* tw, int* th);
    int TableColumnX(const CChartLine& line, int i);
    // The table cell under a kit point among the rows of node lines: its
    // point index, or -1.
    int TableHit(PNT point, RCT* rect, int centred);
    // The nearest point of a drawn line within 20 pixels of the kit point:
    // its tip text ("" when none), the point moved onto it.
    std::string PointTip(PNT* point);
    // Line index drawn over itself in exclusive or, wide and in colour 8:
    // a second call with the same index restores the picture.
    void HilightLine(int index);
    // Clips to the drawing area (0) or the legend column (1).
    void ClipToArea(int legendColumn);
    // y of the first row of the value table.
    int TableTop();

    // Label format of an axis from low to high: the format gains decimals
    // until at least two steps of its last digit fit into the range; *step
    // is that step.
    static void MakeAxisFormat(std::string& format, double low, double high, double* step);
    // Tick and label steps of an axis with p pixels per unit, decimal
    // factor a and labels at least minSpace pixels apart; *start is moved
    // onto the label grid. timeAxis: x values are hours.
    static void CalcAxisSteps(double p, double a, std::string& format, double minSpace, double* start, double end,
                              double unit, double* tickStep, double* labelStep, int timeAxis);

    // The surface's client rectangle, its bottom above the plot title block
    // when the chart draws one.
    RCT ChartRect() const;
    // The drawing area: left mxStart, top myEnd - 2, right mxEnd, bottom
    // myStart.
    RCT AreaRect() const;
    // A strip of zero width at the table's right edge spanning the table
    // rows (without table lines the whole chart rectangle): 0.
    int TableRect(RCT* rect);
    // The world range as a world rectangle.
    void WorldRect(CWRect* rect) const;
    // The world range to 0.
    void ClearWorld();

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
    // x of the unit and of the name column of the value table.
    int32_t mTableUnitX = 0;
    int32_t mTableNameX = 0;
    // y at which the legend was last drawn.
    int32_t mLegendTop = 0;
    // printf formats of the x labels and of the common y labels.
    std::string mXFormat = "%0.f";
    std::string mYFormat = "%0.f";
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
    // On paper the chart draws the plot title block below itself.
    int32_t mDinLegend = 0;
    CHARTDEF mChartDef{};
    // User range; 0 = bound not set.
    float mZoomYMin = 0;
    float mZoomYMax = 0;
    float mZoomXMin = 0;
    float mZoomXMax = 0;

private:
    // Line scales and world range: 0, 3 when no drawn line has a point, -1
    // with more than MAXGROUP scale groups.
    int CalcRanges();
    // The automatic scale of every drawn line against the reference range,
    // shared within each scale group: 0, or -1 with too many groups.
    int ScaleGroups(float yMin, float yMax);
    // The range of the data alone, the user range left out.
    int CalcDataRanges();
    // Runs use with the world range of the data alone, then puts the
    // layout's range back.
    void WithDataRanges(const std::function<void()>& use);
    // Some drawn line has its own y axis.
    bool HasOwnAxis() const;
    // 0 ready to draw; 1 no lines, 2 area too small, 3 no points. noAxes
    // is set when a chart of the network plan keeps only the bare area.
    int CalcValues(int* noAxes);
    void ChooseReferenceLine();
    void SetScales(double top, double bottom);
    int AxisLabelWidth(const char* format, double low, double high, const char* name, const char* unit);
    // The widths of the own axes left (L) and right (R) of the area, each
    // line's axis position set; the number of own axes.
    int OwnAxisWidths(int* left, int* right);
    // 1 when the plot title block is drawn with the chart: on paper, when
    // the chart and the options ask for it.
    bool DinLegendShown() const;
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
    std::tm DateAtVisibleStart(int fromX, double tickStep);
    void DrawXTicks(int y, int fromX, int toX, double start, double tickStep, std::tm date);
    void DrawXHelpLines(int fromX, int toX, double start, double labelStep);
    void DrawXLabels(int y, int fromX, int toX, const char* format, double start, double labelStep);
    // The y axis at x in the units of line (an own axis) or of the chart.
    void DrawYAxis(int x, const CChartLine* line);
    // The lowest value the y ticks, help lines and labels count from.
    double YAxisBase(double s, double labelStep);
    void DrawYHelpLines(int x, double base, double labelStep, double s);
    struct YLabelPlace {
        int x = 0;
        int dir = 1;
        int lx = 0;
        int align = 4;
        double s = 1;
        bool unitShown = false;
    };
    void DrawYLabels(const YLabelPlace& at, double base, const std::string& format, double labelStep);
    void PlaceYLabels(YLabelPlace* at, const CChartLine* line, const std::string& format, const char* unit);
    // The axis line drawn in the line's colour, width and line type.
    void DrawStyledAxis(int x, const CChartLine& line);
    void DrawPointHelpLines();
    void DrawTitle();
    void DrawMessage(int rc);
    void TraceChart(int rc) const;
    struct TableSizes {
        int height = 0;
        int cellSize = 0;
        int nameWidth = 0;
        int unitWidth = 0;
    };
    TableSizes CalcTableSizes();
    int LegendWidth();
    // The world maxima that the definition's fixed scales give; the top of
    // the y scale after them.
    double ApplyFixedScales(double top);
    void DrawNotes(int* y);
    void DrawLegendSample(const CChartLine& line, int ty, int* rowHeight);
    void TableCell(const CChartLine& line, int i, int b, int last, int* prevBorder, bool* ended);
    // A multiple of the size unit, and a length, as whole device units.
    int Px(double v) const;
    int U0() const;
    bool KitMode() const;
    COLOR LineColor(const CChartLine& line) const;
    int LinePenWidth(const CChartLine& line) const;
    void StorePoint(std::vector<int32_t>& pts, int x, int y) const;
    void CloseArea(const CChartLine& line, std::vector<int32_t>& pts) const;
    void DrawKitPolyline(const CChartLine& line, const std::vector<int32_t>& pts, int penWidth);

    std::array<std::unique_ptr<CChartLine>, MAXCHARTS> mCharts;
    // Text height and width of "0" in the text font.
    int mH0 = 0;
    int mW0 = 0;
};
