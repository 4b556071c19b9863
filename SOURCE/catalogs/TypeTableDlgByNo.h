// Opening the list dialog of a catalogue table by its dialog number.
#pragma once

// Lets the first catalogue table whose dialog number is DlgNo open its
// table dialog: 1, or 0 when no catalogue table has that number. The
// catalogue definitions carry no dialog numbers yet, so none matches: 0,
// with a trace line.
int RunTypeTableDlgByNo(int DlgNo);
