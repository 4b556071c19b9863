// The docked layout of the task window's client area: tool bar on top,
// status bar at the bottom, the main graphic window in the middle, the
// panel column (map, layer window, legends) on the right and the table
// editors below the graphic window or beside it. All rectangles are the
// windows' mRect in task-window client pixels, y down.
#pragma once

#include "SOURCE/views/ChildWin.h"

#include "platform/kit/KitTypes.h"

// The metrics every layout operation starts from, computed afresh.
struct LayoutMetrics {
    RCT Client{};           // task window client rectangle
    int ToolBarHeight = 24;
    int StatusBarHeight = 0;
    int PanelWidth = 0;     // W
    CKyxChildWin* FirstEditor = nullptr;
    CKyxChildWin* LastEditor = nullptr;
    CKyxChildWin* LastLegend = nullptr;
    CKyxChildWin* Map = nullptr;
    CKyxChildWin* Layer = nullptr;
    CKyxChildWin* Graf = nullptr;
    int MainTop = 0;
    int MainBottom = 0;
    int EditorsTop = 0;
    int MainLeft = 0;
    int MainRight = 0;
    int EditorsRight = 0;
    int GrafBottom = 0;
    int EditorHeight = 10;
};

// The metrics for placing `placing` (may be null), with the keep-size flag.
LayoutMetrics ComputeLayoutMetrics(CKyxChildWin* placing, int keepSize);
// The default rectangle of the window's type into its mRect.
void DockDefaultRect(CKyxChildWin& win, int keepSize);
// Moves the docked window's mRect so that it fits around the changed one.
void DockArrange(CKyxChildWin& win, CKyxChildWin* changed);
// Once start-up has finished and docking is on: the docked windows are
// arranged around a docked window that was opened, sized or closed.
void ArrangeAround(CKyxChildWin* win);
// Stacks the table editors, each keeping its height where possible and
// every editor still to come at least 100 pixels; the edge where the stack
// ends.
int StackEditors();

// The limits while the user drags `edge` (kit::EDGE_...) of a docked window:
// the proposed screen rectangle is clamped; 0 for a window that is not
// docked, else 1.
int LimitSizing(CKyxChildWin* win, int edge, RCT* screenRect);
// The same in task-window client coordinates.
void LimitDockedRect(CKyxChildWin& win, int edge, RCT& r);
// The docked window's place in screen coordinates replaces the proposed
// rectangle (docked windows stay put); 1 then, 0 for other windows.
int GetDockedScreenRect(CKyxChildWin* win, RCT* screenRect);

// Set while the task window is minimised and restored: no arrangement.
extern int gSuppressArrange;
