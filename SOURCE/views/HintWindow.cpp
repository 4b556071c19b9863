// Hint requests and the closing of the hint window.
#include "SOURCE/views/HintWindow.h"

#include "SOURCE/base/Trace.h"

HintInfo gHintInfo;

void StartHintId(WINDOW win, PNT pos, int textId)
{
    gHintInfo.PendingTextId = textId;
    if (textId != 0 && textId == gHintInfo.LastTextId)
        return; // the same hint stays
    gHintInfo.Win = win;
    gHintInfo.Pos = pos;
    TraceMsg(1, "StartHintId %d: no tooltip window available, hint not shown\n", textId);
}

void CloseHintWindow()
{
    gHintInfo = HintInfo{};
}
