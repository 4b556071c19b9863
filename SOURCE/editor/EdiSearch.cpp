// The editor window's single search: the first line from a start line
// whose record matches the search settings (field, operator, text), the
// cell cursor moved to it, and the search again after the last match.
#include "SOURCE/editor/EdiSearch.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Validators.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiReplaceDef.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/RecordSearch.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/WinEventMask.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

namespace {

constexpr int kTxtNoEditor = 192;
constexpr int kTxtFldOutOfRange = 1648;
constexpr int kTxtSearching = 1649;
constexpr int kTxtNoMoreMatch = 1681;
constexpr long kBusyMask = 4;
constexpr int kBusyCursor = 4;

} // namespace

int32_t CEdiWin::FindFrom(int32_t first)
{
    CKyxDbObj* table = DB();
    if (!table || !mView || CheckObjType(ObjType(), __FILE__, __LINE__) != 0 ||
        CheckRecNoInRange(mView->LineCount(), first, __FILE__, __LINE__) != 0)
        return -1;
    const int16_t fld = table->SearchFld();
    if (fld < 1 || fld > table->FldCount()) {
        MessageDlog(GetStr1(kTxtFldOutOfRange), int(fld));
        return -1;
    }
    StatusBarText(3, GetStr1(kTxtSearching), table->FldLabel(fld), gOptnEdi.SearchOp, gOptnEdi.SearchStr);
    (void)SetAllWinsEventMask(kBusyMask, kBusyCursor);
    const int32_t line = FindRecord(table, fld, gOptnEdi.SearchStr, first, gOptnEdi.SearchOp, mView);
    if (line < 0) {
        ReportSearchNotFound(table);
    } else {
        StatusBarDefault();
        (void)EndCellEdit(0, 0);
        SetCurCell(line, -1);
        (void)ScrollToCurCell();
        if (mWin != NULL_WIN)
            xvt_dwin_invalidate_rect(mWin, nullptr);
    }
    (void)SetAllWinsEventMask(-1, 0);
    mLastFound = line;
    return line;
}

void CEdiWin::FindNext()
{
    if (mView && mLastFound != -1 && mLastFound + 1 < mView->LineCount()) {
        (void)FindFrom(mLastFound + 1);
        return;
    }
    MessageDlog(GetStr1(kTxtNoMoreMatch), int(mLastFound + 2));
}

void EdiFindNextCmd()
{
    CEdiWin* win = GetCurEdiWin();
    if (!win) {
        MessageDlogTxt(kTxtNoEditor);
        return;
    }
    win->FindNext();
}
