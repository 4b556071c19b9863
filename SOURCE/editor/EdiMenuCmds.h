// The table editor menu's commands on the records of the current editor
// window: going to a record, deleting or restoring one, appending one,
// packing a DBF file opened directly or importing records into it, the
// column widths and the layout.
// Without a current editor window every command shows text 192.
#pragma once

class CCoreGraficObj;

// Asks for a record number and shows that record at the top.
void GotoRecNo();
// Asks for a record number and deletes that record, or restores it after
// a question.
void ToggleDeleteRec();
// Appends an empty record to the window's table after a question and
// shows the last page.
void AppendRecord();
// Removes the deleted records of the DBF file opened directly.
void PackExternalDbf();
// Appends the records of a dBASE file the user chooses to the DBF file
// opened directly, and shows them.
void ImportIntoExternalDbf();
// Fits the columns of the current window to their contents.
void FitCurEdiColumns();
// Switches the current window's layout; to the transposed layout; back
// from the transposed layout.
void ToggleCurEdiTransposed();
void SetCurEdiTransposed();
void ResetCurEdiTransposed();
// The graphic object of the current window's current line; null without
// a current window or object.
CCoreGraficObj* CurEdiObject();
