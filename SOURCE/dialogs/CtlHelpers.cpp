// Control helpers of the dialogs over the kit.
#include "SOURCE/dialogs/CtlHelpers.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

void SetEditTextLimit(WINDOW ctl, int n)
{
    kit::SetEditTextLimit(ctl, n);
}

void LimitCtlToFldLen(CDbObj* theDB, WINDOW ctl, int16_t FldNo)
{
    if (!theDB) {
        AssertFailed("theDB", __FILE__, __LINE__);
        return;
    }
    if (!theDB->HasFile()) {
        AssertFailed("theDB->HasFile()", __FILE__, __LINE__);
        return;
    }
    if (!theDB->FldNoValid(FldNo, 1))
        return;
    SetEditTextLimit(ctl, theDB->FldLen(FldNo, 0));
}

void ShowCtls(WINDOW win, int visible, std::initializer_list<int> ids)
{
    for (int id : ids)
        if (WINDOW ctl = xvt_win_get_ctl(win, id))
            xvt_vobj_set_visible(ctl, visible != 0);
}

void EnableCtls(WINDOW win, int enabled, std::initializer_list<int> ids)
{
    for (int id : ids)
        if (WINDOW ctl = xvt_win_get_ctl(win, id))
            xvt_vobj_set_enabled(ctl, enabled != 0);
}
