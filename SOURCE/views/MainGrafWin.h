// The main graphic window: the one child window of type GRAFSUBWIN, made
// once at start and kept for the whole run. It paints through the event
// processing of the graphic window (PaintGrafWin) and takes dropped free
// objects.
#pragma once

#include "SOURCE/views/SubWinMgr.h"

#include <memory>

class CCoreGraficObj;

class CMainGrafWin : public CKyxChildWin {
public:
    // No title, a document window, flags 143 (sizeable, close box, both
    // scroll bars, the kit's further flag), the arrow cursor.
    CMainGrafWin();
    // Moves or attaches a dragged free object: `where` in kit coordinates;
    // commit 0 while dragging (1 when a target lies under the point),
    // commit 1 on the drop (1 when attached, 0 when moved, -1 without a
    // position).
    int MoveObjTo(void* obj, WINDOW grafWin, PNT where, int commit) override;
    long EventHandler(EVENT* ev, WINDOW win) override;
    // Painting runs through the graphic window's event processing.
    void Paint(EVENT*) override {}
    int WinType() const override { return GRAFSUBWIN; }

private:
    int Drop(CCoreGraficObj* obj, PNT gss);
    CCoreGraficObj* mLastTarget = nullptr;
};

// Creates and opens the main graphic window as a child of the task window,
// filling its client area; null when the kit cannot create it.
std::unique_ptr<CMainGrafWin> CreateMainGrafWin();
