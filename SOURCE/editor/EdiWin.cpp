// The table editor's menu actions while the editor cannot show tables yet.
#include "SOURCE/editor/EdiWin.h"

#include "SOURCE/base/Trace.h"

void OpenEdiForInputMenu(int type)
{
    TraceMsg(0, "OpenEdiForInputMenu %d: the table editor is not available yet\n", type);
}

void EdiAddClmnCmd(int fldNo)
{
    TraceMsg(0, "EdiAddClmnCmd %d: the table editor is not available yet\n", fldNo);
}

const char* CurEdiFldName(int /*fldNo*/)
{
    // No editor window shows a table yet.
    return nullptr;
}

int EdiWinShowsView(const CDbView* View)
{
    for (CKyxChildWin* w = gSubWinMgr.GetSub(EDIWIN, 1, 0); w; w = gSubWinMgr.GetNextSub(EDIWIN, 0, 0, 0))
        if (const auto* e = dynamic_cast<CEdiWin*>(w); e && e->mView == View)
            return 1;
    return 0;
}
