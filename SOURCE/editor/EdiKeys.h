// Keys for the table editor: the editor window that takes the keys the
// graphic window does not, and its key handling.
#pragma once

#include "platform/kit/KitTypes.h"

class CEdiWin;

// The active table-editor window: the one that last had the focus (set by
// the window itself), else the frontmost open one; null when none.
CEdiWin* GetCurEdiWin();
void SetCurEdiWin(CEdiWin* win);
// The window is no longer the active one (closed, destroyed or hidden).
void ForgetCurEdiWin(const CEdiWin* win);
// Handles a key in a table-editor window (cell movement and editing). The
// editor's cells are not built yet: the key is traced and 0 returned.
int EdiWinCharEvent(EVENT* ev);
