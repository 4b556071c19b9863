// The table editor's share of the keyboard.
#include "SOURCE/editor/EdiKeys.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/EdiWin.h"

CEdiWin* GetCurEdiWin()
{
    return dynamic_cast<CEdiWin*>(gSubWinMgr.GetSub(EDIWIN));
}

int EdiWinCharEvent(EVENT* ev)
{
    TraceMsg(1, "EdiWinCharEvent: key %d: the editor's cells are not available yet\n", int(ev->v.chr.ch));
    return 0;
}
