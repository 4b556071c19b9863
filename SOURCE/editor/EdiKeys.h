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
// Hands a key to the current table-editor window (cell movement and
// editing); 0 when there is none or it did not take the key.
int EdiWinCharEvent(EVENT* ev);
