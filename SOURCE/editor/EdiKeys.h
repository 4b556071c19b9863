// Keys for the table editor: the editor window that takes the keys the
// graphic window does not, and its key handling.
#pragma once

#include "platform/kit/KitTypes.h"

class CEdiWin;

// The active table-editor window (the frontmost open one), or null.
CEdiWin* GetCurEdiWin();
// Handles a key in a table-editor window (cell movement and editing). The
// editor's cells are not built yet: the key is traced and 0 returned.
int EdiWinCharEvent(EVENT* ev);
