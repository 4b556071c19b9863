// What the table editors are told about records changed elsewhere.
#pragma once

#include <atomic>

#include <cstdint>

class CEdiWin;

// The table-editor column (0-based) a drop comes from, set by the editor
// for the duration of its drop; -1 otherwise.
extern int16_t gEdiDropCol;

// Record RecNo of manager MngrIndex changed or was added: the editors
// showing that manager redraw its line or scroll to it. No editor shows a
// manager yet; the call is traced (level 2).
void EdiRecordChanged(int MngrIndex, int32_t RecNo);
// Set while many objects change at once (the layer window's drop): they do
// not update the table editor windows one by one; the changer refreshes
// them all at its end.
extern std::atomic<int> gNoEdiUpdate;
// The table editors of type Typ re-read their table (flag: keep the
// position), or close. No editor shows a type yet; the calls are traced.
void RefreshEdiWinsForType(int Typ, int flag);
void CloseEdiWinsForType(int Typ);
// Closes manager Mngr's file in the table editor when an editor holds it
// open, so that the file can be read or replaced. No editor opens a
// manager's file yet, so there is nothing to close; the call is traced.
void ReleaseDbfOfMngr(int Mngr);
// After a calculation: every table editor re-reads its table, and re-applies
// its filters (Typ 0: all types). No editor shows a table yet; the calls are
// traced.
void RefreshEdiWins();
void ReapplyEdiFilters(int Typ);
// The table editor window showing element type Typ, the active one first;
// null when none. No editor window shows a type yet: always null.
CEdiWin* FindEdiObjWin(int Typ);
// Clears the row selection of win, or selects the line of record RecNo
// (0-based) in it. No editor window exists yet; the calls are traced.
void EdiClearRowSelection(CEdiWin* win);
void EdiSelectRow(CEdiWin* win, int32_t RecNo);
// After a new object of type Typ was created: the type's editor shows its
// new last record for input. No editor exists yet; the call is traced.
void EdiNewObjInput(int Typ);
// Opens record RecNo (0-based) of manager Mngr in the table editor. No
// editor window can be opened yet: the call is traced (level 1) and gives
// -1.
int OpenEdiWin(int Mngr, int32_t RecNo, int flag);
// Brings the check marks and enabled states of the menus up to date with
// the table editors' state. No menu entry takes its state from an editor
// yet, so there is nothing to refresh: the call is traced (level 2) and
// gives the number of entries refreshed, 0.
int UpdateEdiCheckMarks();
