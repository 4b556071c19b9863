// The table editor's share of the keyboard and the active editor window.
#include "SOURCE/editor/EdiKeys.h"

#include "SOURCE/editor/EdiWin.h"

namespace {
// The editor window that last had the focus; null when none.
CEdiWin* sCurEdiWin = nullptr;
} // namespace

CEdiWin* GetCurEdiWin()
{
    // Before any editor window had the focus, the frontmost one.
    return sCurEdiWin ? sCurEdiWin : dynamic_cast<CEdiWin*>(gSubWinMgr.GetSub(EDIWIN));
}

void SetCurEdiWin(CEdiWin* win)
{
    sCurEdiWin = win;
}

void ForgetCurEdiWin(const CEdiWin* win)
{
    if (sCurEdiWin == win)
        sCurEdiWin = nullptr;
}

int EdiWinCharEvent(EVENT* ev)
{
    CEdiWin* win = GetCurEdiWin();
    return win ? win->OnChar(ev) : 0;
}
