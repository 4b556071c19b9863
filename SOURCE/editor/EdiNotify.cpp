// Notifying the table editors of changed records.
#include "SOURCE/editor/EdiNotify.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/EdiWin.h"
#include "platform/kit/Draw.h"

int16_t gEdiDropCol = -1;

std::atomic<int> gNoEdiUpdate{0};

void EdiClearRowSelection(CEdiWin* win)
{
    if (!win || win->mMarkLine < 0)
        return;
    win->mMarkLine = -1;
    if (win->mWin != NULL_WIN)
        xvt_dwin_invalidate_rect(win->mWin, nullptr);
}

void EdiSelectRow(CEdiWin* win, int32_t RecNo)
{
    if (!win || !win->mView)
        return;
    const int32_t line = win->mView->RecNoToLine(RecNo);
    if (line >= 0)
        (void)win->MarkLine(line, 0);
}

int UpdateEdiCheckMarks()
{
    TraceMsg(2, "UpdateEdiCheckMarks\n");
    CEdiWin::UpdateMenuMarks();
    return 0;
}
