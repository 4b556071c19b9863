// The hint window (tooltip) shown over windows and network objects. So far
// a request is remembered in gHintInfo; the tooltip itself needs a tooltip
// window of the kit, which does not exist yet, so no hint is drawn and each
// request says so in the trace file.
#pragma once

#include "platform/kit/KitTypes.h"

struct HintInfo {
    long TimerID = -1;          // pending hint timer; -1 none
    WINDOW Win = NULL_WIN;      // window of the pending request
    PNT Pos{};                  // its position in that window
    int PendingTextId = 0;      // text number of the pending request; 0 none
    int LastTextId = 0;         // text number last shown
};
extern HintInfo gHintInfo;

// Requests the hint with text `textId` at `pos` in `win`.
void StartHintId(WINDOW win, PNT pos, int textId);
// Closes the hint window and forgets every request.
void CloseHintWindow();
