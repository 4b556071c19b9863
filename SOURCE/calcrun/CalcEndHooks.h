// What the end of a calculation asks of the calculation front end: the
// pump operating-range check, the event handler of the calculation status
// dialog and the refresh of the time-dependent simulation's window.
#pragma once

// Status dialog events: show the run state's status text; the
// calculation ended.
inline constexpr int CALCSTATUS_SHOWTEXT = 20;
inline constexpr int CALCSTATUS_ENDED = 21;

// The pump operating-range check after a calculation: 0 when it ran, -1
// when it cannot run (the check of pump curves is not built yet; traced).
int CheckPumpOperatingRange();
// The calculation status dialog's handler for the two events above: the
// event and, for CALCSTATUS_SHOWTEXT, the run state's status text are
// traced (level 1), and that text is shown in the dialog. Gives the event.
long CalcStatusDlgHandler(void* Dlg, int Event);
// Updates the window of the time-dependent simulation: not built yet; the
// call is traced and -1 returned.
int RefreshQelaWin();
