// What the table editors are told about records changed elsewhere.
#pragma once

#include <atomic>
#include <cstdint>

class CEdiWin;

// The table-editor column (0-based) a drop comes from, set by the editor
// for the duration of its drop; -1 otherwise.
extern int16_t gEdiDropCol;

// Record RecNo of manager MngrIndex changed or was appended: the editors
// of that type go toward an appended record or repaint the record's line
// (or redraw once when their groups turn out of date), editors whose
// columns refer to the type repaint their data area. Ignored while the
// condensate-trap tool works.
void EdiRecordChanged(int MngrIndex, int32_t RecNo);
// Set while many objects change at once (the layer window's drop): they do
// not update the table editor windows one by one; the changer refreshes
// them all at its end.
extern std::atomic<int> gNoEdiUpdate;
// The editors of type Typ, and those referring to it, re-read their table
// (flag: their groups marked out of date first).
void RefreshEdiWinsForType(int Typ, int flag);
// The editors of type Typ with a filter switch it off and lay out again
// (after the table's files were deleted); 1 when one was refreshed.
int RefreshFilteredEdiWins(int Typ);
// Closes every editor window (hidden ones too) of type Typ.
void CloseEdiWinsForType(int Typ);
// Closes manager Mngr's file in the table editor when the table opened
// directly holds it (status text 2207), with its editor windows, so that
// the file can be read or replaced: 1 when it did, else 0.
int ReleaseDbfOfMngr(int Mngr);
// Every editor window re-reads its table.
void RefreshEdiWins();
// The record views of every type (or of type Typ): groups out of date,
// which redraws the windows of views whose groups were current.
void InvalidateAllGroups();
void InvalidateGroupsOfType(int Typ);
// Every record view remembers whether its filter and groups are on.
void SaveViewStates();
// The record views of type Typ (0: all) run their filter and groups
// again; with useSaved also those that were on at SaveViewStates.
void ReapplyEdiFilters(int Typ, int useSaved = 0);
// The editor window showing element type Typ: the current one when it
// does, else the first, hidden ones included; null when none.
CEdiWin* FindEdiObjWin(int Typ);
// Clears the row selection of win, or selects the line of record RecNo
// (0-based) in it.
void EdiClearRowSelection(CEdiWin* win);
void EdiSelectRow(CEdiWin* win, int32_t RecNo);
// After a new object of type Typ was created: the type's editor shows its
// new last record for input.
void EdiNewObjInput(int Typ);
// Opens or activates the editor of element type Mngr at record RecNo
// (0-based): the window of that type, else one of the same data kind
// (not `skip`), else a new one (always with forceNew). The table must be
// open (texts 1610, 1611). 0, or -1 when nothing was opened.
int OpenEdiWinEx(int Mngr, int32_t RecNo, int flag, int forceNew, CEdiWin* skip);
int OpenEdiWinNew(int Mngr, int32_t RecNo, int flag, int forceNew);
int OpenEdiWin(int Mngr, int32_t RecNo, int flag);
// The element type of an input-menu argument (above 1000: a new window).
int MapInputMenuType(int arg);
// Brings the check marks and enabled states of the menu entries that
// depend on the table editors up to date; 0.
int UpdateEdiCheckMarks();
