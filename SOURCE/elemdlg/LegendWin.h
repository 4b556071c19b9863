// The legend window (window type 3): the legend of the active display
// styles, paged by its vertical scroll bar one style or one element type
// at a time, with the style menu and the window commands on the right
// button and a style's edit dialog on a double click. Also the legend text
// metrics that every legend drawing uses.
#pragma once

#include "SOURCE/views/SubWinMgr.h"

class CLegendWin : public CKyxChildWin {
public:
    CLegendWin();

    // The right button opens the legend's popup menu (-1); others 0.
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint&, EVENT*) override { return 0; }
    // Opens the style edit dialog on the style under the mouse.
    int MouseDouble(const CWorldPoint& pnt, EVENT* ev) override;
    long EventHandler(EVENT* ev, WINDOW win) override;
    // The background in the interface grey and, with a network open and
    // not being read, the legend of the active styles from the first one
    // shown.
    void Paint(EVENT* ev) override;
    int WinType() const override { return LEGENDWIN; }
    // The scroll bar anew, then a repaint.
    int UpdateWin() override;

    // The entry index of the style whose legend lies under the window y
    // (counted from the top); -1 when none.
    int StyleAt(int y) const;

    int mFirstStyle = 0;
};

// Measures the legend and sets the window's vertical scroll bar: one step
// per shown style while the legend is taller than the window; otherwise
// the legend starts at the top.
void UpdateScrollBar(CLegendWin& win);
// The standard font on the drawing window and the legend metrics from it
// (MeasureGrafWinFont): the character unit (the width of "KW1000" / 6),
// the line height and the width of the value column (twice that of
// "888888.88").
void SetLegendMetrics(WINDOW win);
// Makes window type 3 a legend window.
void RegisterLegendWin();
