// The message window (window type 1): the one-line status bar along the
// bottom of the task window. While it is open it is the bar's window
// (gStatusBarWin); it lays the fields out and draws them on every paint,
// and a double click runs the action of the field under the mouse.
#pragma once

#include "SOURCE/views/SubWinMgr.h"

class CMessWin : public CKyxChildWin {
public:
    // Title text 1527, a window without border, no flags, the arrow cursor.
    CMessWin();
    ~CMessWin() override;
    int WinType() const override { return MESSWIN; }
    // Opening and activating make it the bar's window; closing ends that.
    // An opened bar keeps the main graphic window above it.
    void Open() override;
    void Close() override;
    void Activate() override;
    // Along the bottom of the task window's client area, one line of the
    // window's font high.
    void SetDefaultRect(int keepSize) override;
    long EventHandler(EVENT* ev, WINDOW win) override;
    // Lays the fields out and draws all of them, unless an export draws.
    void Paint(EVENT* ev) override;
    // The rightmost visible field that begins left of the click runs its
    // action, if it has one.
    int MouseDouble(const CWorldPoint& pnt, EVENT* ev) override;
};

// Lets the sub-window manager make message windows (at start).
void RegisterMessWin();
// The height of the bar: one line of the font of `win` (ascent, descent
// and one pixel).
int StatusBarHeight(WINDOW win);
