// The chart window (window types 10, 12 and 14): up to 128 charts stacked
// in bands, the panel that works chart 0 and edits its definition (types
// 12 and 14), the mouse that zooms, picks values and objects, removes
// objects and jumps to them; and the chart services that other windows
// and menus ask for.
#pragma once

#include "SOURCE/charts/ChartDef.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/views/ChildWin.h"

#include <array>
#include <memory>
#include <vector>

class CChartDefList;
class CChartLineList;
class CGraficObjwDB;

// Control ids of the panel.
namespace chartctl {
inline constexpr int CloseBtn = 10, PrintBtn = 11, ZoomOut = 12, Whole = 13, Archive = 15, Preview = 16, Value = 17,
                     Options = 18, Wide = 20, EditLines = 21, EditDef = 22, Defaults = 23, WideGroup = 24,
                     RemoveAll = 41, Reverse = 42, LineType = 50, LineFld = 51, LineKind = 53, Hidden55 = 55,
                     LineStyle = 56, Hidden57 = 57, LineColor = 58, TypeLine = 59, LineFlag = 60, LineGroup = 61,
                     SaveDef = 71, DefaultDef = 72, Selections = 73, DefGroup = 74, Prev = 80, Add = 81, Delete = 82,
                     Next = 83, HScroll = 1001, VScroll = 1002;
}

// The width the panel column takes at the right of the chart area.
inline constexpr int kChartPanelWidth = 118;
// A drag that moves no more than this many units is a click.
inline constexpr int kChartClickSlop = 5;

class CChartWin : public CKyxChildWin {
public:
    // Title text 2370, a document window with flags 131; no charts, line
    // 0, no scroll bars.
    explicit CChartWin(int type);
    ~CChartWin() override;

    int WinType() const override { return mTyp; }
    // The tooltip text number of a panel control (0: none).
    int ShowCtlHint(int ctlId, PNT where) override;
    // The object pick: whether the object can go onto the chart (commit
    // 0) and adding it (commit 1); a point outside the chart area gives 1
    // and takes nothing.
    int MoveObjTo(void* obj, WINDOW grafWin, PNT where, int commit) override;
    long EventHandler(EVENT* ev, WINDOW win) override;
    void Paint(EVENT* ev) override;
    void Close() override;
    void SetDefaultRect(int keepSize) override;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseDouble(const CWorldPoint& pnt, EVENT* ev) override;
    int UpdateWin() override;

    // Chart No, or null (an assertion) outside 0 .. mChartCount - 1.
    CCoreChart* Chart(int No) const;
    // Takes and appends the chart: the chart, or null (an assertion) for a
    // missing chart or with MAXCHARTS charts held.
    CCoreChart* AddChart(std::unique_ptr<CCoreChart> newChart);
    void FreeCharts();
    // Line j of chart i, or null.
    CChartLine* ChartLine(int i, int j) const;
    // The definition list and the index of the window's definition; false
    // when the window has none.
    bool GetChartDef(CChartDefList** list, int* index) const;
    // The lines of the window's definition (null without a definition).
    CChartLineList* DefLines() const;
    // The definition's line at mCurLine into *line (when it has lines);
    // the number of lines.
    int GetCurLineDef(CHARTLINEDEF* line) const;
    // The client rectangle; for types 12 and 14 less the two control rows
    // at the bottom and the panel column at the right.
    RCT GetChartArea() const;
    // Paints the charts into rect, one band of rect.bottom / mChartCount
    // each from y = 0: 0, or -1 when there is no chart.
    int PaintCharts(const RCT& rect);
    void InvalidateCharts();
    // Rebuilds chart 0 from its definition; keep 1 leaves the chart's copy
    // of the definition. The user's zoom and page preview survive.
    void RefreshChart(int keep);
    void RemoveAllObjects();
    // The legend entry (time charts) or table cell (spatial charts) under
    // the point, its rectangle into *rect; -1 when none.
    int HitTest(PNT point, RCT* rect, int flag);
    // The object of a hit index (see HitTest); *pos gets the profile
    // path position of a spatial chart's object.
    CGraficObjwDB* GetLineObject(int index, int* pos);
    // The zoom changed by the user: the flag that keeps it over a rebuild,
    // the charts repainted and the scroll bars set.
    void UserZoomed(int zoomed);
    void UpdateScrollBars();

    int mTyp;
    std::array<std::unique_ptr<CCoreChart>, MAXCHARTS> mCharts;
    int mChartCount = 0;
    WINDOW mHScroll = NULL_WIN;
    WINDOW mVScroll = NULL_WIN;
    int mCurLine = 0;
    int mPanelWide = 0;
    // The result type a time chart window shows.
    int mObjTyp = 0;
    // 1 while chart 0 shows a range the user zoomed to.
    int mUserZoom = 0;
    // The pick of this window: 0 none, 1 zoom rectangle, 2 a picked entry
    // (mPickIndex) with its rectangle.
    int mPickMode = 0;
    int mPickIndex = -1;
    RCT mPickRect{};
    PNT mPickStart{};
    // The element type of each row of the type list 50.
    std::vector<int> mTypeRows;

private:
    // Panel of types 12 and 14.
    void BuildPanel();
    void LayoutPanel();
    void FillLinePanel();
    // The enabled, shown and caption states of the panel's controls.
    void UpdateLinePanel();
    void SaveChartDef();
    void RestoreDefaultDef();
    void OnControl(int id, EVENT* ev);
    void OnLineControl(int id);
    void OnLineButton(int id);
    void LinePanelToDef(int id);
    void EditChartDefOf(int id);
    void ApplyPagePreview();
    void DrawMessage(const RCT& area, const char* text);
    const char* EmptyMessage(char* buf, size_t size);
    int PickObject(CGraficObjwDB* obj, PNT where, int commit);
    void RemovePicked(CGraficObjwDB* obj);
    // The insert mark of a profile pick at table position pos (-1: the
    // table's edge) in the hit cell.
    void DrawInsertBar(int pos, RCT cell);
    // The tip of the chart area outside chart 0's drawing (text 3655).
    void ShowAreaTip(PNT p);
    bool HasPanel() const { return mTyp != OPTICHARTWIN; }
};

// The result table's manager of an element type (the descriptor whose
// link names that type); 0 when none.
int GetMngrNoOfTyp(int typ);

// The arm lengths of a chart marker of a size index: the chart markers'
// size table is not held yet, so both arms are 0, the trace file says so
// and the result is -1.
int GetChartMarkerArms(int* arms, int sizeIndex);

// Every open time chart window's chart 0 set to the archive range, then
// rebuilt.
void RefreshAllTimeChartWins();

// Makes window types 10, 12 and 14 chart windows.
void RegisterChartWins();
