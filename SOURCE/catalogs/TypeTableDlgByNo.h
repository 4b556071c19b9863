// Opening the list dialog of a catalogue table by its dialog number.
#pragma once

// Lets the first catalogue table whose record dialog is DlgNo (IsDlgRes)
// run its dialog: 1, or 0 when no catalogue table has that number.
int RunTypeTableDlgByNo(int DlgNo);
