// What the end of a calculation asks of the calculation front end: the
// pump operating-range check, the event handler of the calculation status
// dialog and the refresh of the time-dependent simulation's window.
#pragma once

// Status dialog events: show the run state's status text; the
// calculation ended.
inline constexpr int CALCSTATUS_SHOWTEXT = 20;
inline constexpr int CALCSTATUS_ENDED = 21;

// The pump operating-range check after a calculation: every switched-on
// pump whose flow lies outside QMIN .. QMAX or whose set speed exceeds its
// nominal speed is named in BER.TXT and as a warning. 0, or -1 when BER.TXT
// cannot be opened (then nothing is checked).
int CheckPumpOperatingRange();
// The calculation status dialog's handler for the two events above: the
// event and, for CALCSTATUS_SHOWTEXT, the run state's status text are
// traced (level 1), and that text is shown in the dialog. Gives the event.
long CalcStatusDlgHandler(void* Dlg, int Event);
