// The chart window (window types 10, 12 and 14) and the chart services
// that other windows and menus ask for.
#pragma once

#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/views/ChildWin.h"

#include <memory>
#include <vector>

class CChartWin : public CKyxChildWin {
public:
    // Title text 2370, a document window with flags 131, the standard
    // cursor; no charts yet.
    explicit CChartWin(int type);

    int WinType() const override { return mType; }
    // The hint of a chart control: the window has no controls of its own
    // yet, so no control has a hint (0).
    int ShowCtlHint(int ctlId, PNT where) override;
    // The object pick: whether a dragged object can go onto the chart
    // (commit 0) and adding it (commit 1). The profile chart (window type
    // SPATIALCHARTWIN) takes nodes: each is appended to the profile path
    // after the profile check accepts it (1); a refused node ends the pick
    // with 0. The other chart windows keep no lines of objects yet, so none
    // can (0), and a drop says so in the trace file.
    int MoveObjTo(void* obj, WINDOW grafWin, PNT where, int commit) override;

    // Paints the window's charts into rect, one horizontal band each (the
    // DXF and PDF export give an enlarged rectangle): 0, or -1 (with a
    // trace line) when the window holds no chart.
    int PaintCharts(const RCT& rect);
    // A repaint draws the charts into the client area.
    void Paint(EVENT* ev) override;

    // Takes the chart and owns it: its index (0 for the first).
    int AddChart(std::unique_ptr<CCoreChart> chart);
    // Chart i, or null outside 0 .. mChartCount - 1.
    CCoreChart* Chart(int i) const;

    // Number of charts the window holds.
    int mChartCount = 0;
    // The element type whose values the window charts.
    int mObjTyp = 0;
    int mCurLine = 0;

private:
    int mType;
    std::vector<std::unique_ptr<CCoreChart>> mCharts;
};

// Makes the sub-window manager create chart windows for the optimisation
// chart (window type 10).
void RegisterChartWins();

// The element manager whose type key is the given type (the manager of
// that element type's result table); 0 when none.
int GetMngrNoOfTyp(int typ);

// The arm lengths of a chart marker of a size index: the chart markers'
// size table is not held yet, so both arms are 0, the trace file says so
// and the result is -1.
int GetChartMarkerArms(int* arms, int sizeIndex);

// 1 when a time-chart window shows element type typ. The time-chart
// windows are not built yet, so none is open: 0.
int IsTimeChartOpen(int typ);
// Opens the windows of the time-chart definitions (all, or by option)
// and redraws every open time-chart window. No time-chart definitions
// are held yet: nothing is opened or redrawn, the trace file says so.
void OpenTimeChartWins(int all, int option);
void RefreshTimeCharts();
