// Dialog 223: what happens to the elements of deleted projects and of
// projects whose parent was deleted. Its answers are kept in globals that
// the re-evaluation of the project list reads and that keep their values
// between runs.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

// Resource number and controls of the dialog.
inline constexpr int DELPROJ_DLG_RES = 223;
inline constexpr int DELPROJ_CTL_TEXT = 61;
inline constexpr int DELPROJ_CTL_LIST = 62;
inline constexpr int DELPROJ_CTL_CLEAR = 6001;
inline constexpr int DELPROJ_CTL_MOVE = 6002;
inline constexpr int DELPROJ_CTL_DELETE = 6003;

// 0 keep the old list, 1 clear the layer of the affected elements, 2 move
// them to gDelProjTarget, 3 delete them.
extern int gDelProjChoice;
extern uint16_t gDelProjTarget;
// Elements on deleted projects and on orphaned projects, as the last
// counting pass found them.
extern int gDelProjObjCount;
extern int gOrphanObjCount;

// The dialog's event handler; 1 for every event.
long DelProjDlgHandler(WINDOW win, EVENT* ev);
// The open dialog, NULL_WIN when none is open.
WINDOW DelProjDlgWin();
// Opens the dialog modally and returns when it closed. When it cannot be
// made, "Unable to create Dialog!" is shown and the choice stays; when
// nobody can answer it (batch, unattended or headless runs), it closes
// through its first button with the remembered choice.
void RunDelProjDlg();
