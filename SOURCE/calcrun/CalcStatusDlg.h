// The status dialog 501 of a calculation by an outside program: it shows
// the run state's status text while the program runs, and its Cancel ends
// the wait for the program.
#pragma once

// Creates the modeless dialog and keeps it in the run state's StatusDlg:
// 0, or -1 after the error "Unable to create Dialog!".
int OpenCalcStatusDlg();
// Destroys the dialog; StatusDlg is null afterwards.
void CloseCalcStatusDlg();
// Text textNo becomes the run state's status text and the dialog shows it.
void ShowCalcStatus(int textNo);
