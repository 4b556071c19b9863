// The window of the time-dependent simulation: a small child window that
// holds only the navigator's time field.
#pragma once

#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/views/ChildWin.h"
#include "SOURCE/views/WinTypes.h"

class CQelaWin : public CKyxChildWin {
public:
    CQelaWin();
    // Create and size place the time field at (4, 4); Enter activates the
    // window; every other event goes to the navigator, then to the base.
    long EventHandler(EVENT* Ev, WINDOW Win) override;
    // The client area in the button-face colour, framed in colour 9.
    void Paint(EVENT* Ev) override;
    int WinType() const override { return QELAWIN; }

    // The end of the simulated time range, as an outside simulation run
    // reports it (cleared: none yet). It holds for the whole program run,
    // whether a window is open or not.
    static void SetTimeRangeEnd(const CTTime& End);
    static const CTTime& TimeRangeEnd();

private:
    static CTTime sTimeRangeEnd;
};

// Lets the sub-window manager create the simulation window.
void RegisterQelaWin();
