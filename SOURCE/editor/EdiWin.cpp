// The table editor's menu actions while the editor cannot show tables yet.
#include "SOURCE/editor/EdiWin.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>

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

void GetEdiRowHeights(const CKyxChildWin& win, int* headerRow, int* row)
{
    const WINDOW on = win.mWin != NULL_WIN ? win.mWin : WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(on, &leading, &ascent, &descent);
    const int line = leading + ascent + descent + 2;
    if (headerRow != nullptr)
        *headerRow = line;
    if (row != nullptr)
        *row = line;
}

void CEdiWin::SetCurCell(int32_t line, int clmn)
{
    if (mView)
        mView->mCurLine = line;
    mCurClmn = clmn;
    ClampCurCell();
}

void CEdiWin::ClampCurCell()
{
    if (!mView)
        return;
    const int32_t lines = TotalLines();
    mView->mCurLine = lines > 0 ? std::clamp(mView->mCurLine, int32_t(0), lines - 1) : -1;
    const int clmns = DB() ? DB()->EdiFlds().Count() : 0;
    mCurClmn = clmns > 0 ? std::clamp(mCurClmn, 0, clmns - 1) : 0;
}

void CEdiWin::UpdateTitle()
{
    std::snprintf(mTitle, sizeof mTitle, "%s", GetElementListName(ObjType()));
    if (mWin != NULL_WIN)
        xvt_vobj_set_title(mWin, mTitle);
}

int EdiWinShowsView(const CDbView* View)
{
    for (CKyxChildWin* w = gSubWinMgr.GetSub(EDIWIN, 1, 0); w; w = gSubWinMgr.GetNextSub(EDIWIN, 0, 0, 0))
        if (const auto* e = dynamic_cast<CEdiWin*>(w); e && e->mView == View)
            return 1;
    return 0;
}
