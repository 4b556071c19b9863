// The list control of an edit list, looked up afresh on every call so that
// a closed dialog or a destroyed drop-down list gives null, never a stale
// handle.
#include "SOURCE/elemdlg/EditListReduceRLU.h"

#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

namespace {
constexpr int kDefaultListCtlId = 777;
}

CEditListReduceRLU::CEditListReduceRLU(int listCtlId) : mListCtlId(listCtlId != 0 ? listCtlId : kDefaultListCtlId)
{
}

WINDOW CEditListReduceRLU::ListCtl() const
{
    WINDOW win = mListWin;
    if (win == NULL_WIN)
        win = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    if (win == NULL_WIN || !xvt_vobj_is_valid(win))
        return NULL_WIN;
    return xvt_win_get_ctl(win, mListCtlId);
}
