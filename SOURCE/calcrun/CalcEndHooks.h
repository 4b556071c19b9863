// What the end of a calculation asks of the calculation front end: the
// pump operating-range check, the event handler of the calculation status
// dialog and the refresh of the time-dependent simulation's window.
#pragma once

#include "platform/kit/KitTypes.h"

// Status dialog events beside the kit's: show the run state's status text;
// the calculation ended; the balancing's totals changed.
inline constexpr int CALCSTATUS_SHOWTEXT = 20;
inline constexpr int CALCSTATUS_ENDED = 21;
inline constexpr int CALCSTATUS_TOTALS = 22;

// The pump operating-range check after a calculation: every switched-on
// pump whose flow lies outside QMIN .. QMAX or whose set speed exceeds its
// nominal speed is named in BER.TXT and as a warning. 0, or -1 when BER.TXT
// cannot be opened (then nothing is checked).
int CheckPumpOperatingRange();
// The event handler of the calculation status dialog 501 (control 107 the
// network and calculation time, 108 the time since the start, 109 the
// status text or, with a control file, the marker looked for):
// - creation and CALCSTATUS_TOTALS make the window the run state's
//   StatusDlg and fill 107; with a control file creation widens the dialog;
// - creation, a control event and CALCSTATUS_SHOWTEXT fill 109 and 108,
//   CALCSTATUS_ENDED 108 only;
// - Cancel (control 2) and closing set Abort, which ends the wait for the
//   outside program at the next tick of the end processing; destroying
//   clears StatusDlg.
// 0 for any event but creation while no status dialog is registered, else 1.
long CalcStatusDlgHandler(WINDOW win, EVENT* ev);
// The same for an event of one of the kinds above without further data.
long CalcStatusDlgHandler(void* Dlg, int Event);
