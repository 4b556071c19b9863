// The Up and Down keys of the edit fields of dialogs, sent to the dialog.
#include "platform/kit/DlgKeys.h"

#include "platform/kit/Core.h"
#include "platform/kit/KitConst.h"

using namespace kit::detail;

bool kit::SendDlgUpDownKey(WINDOW ctl, short key)
{
    if (key != K_UP && key != K_DOWN)
        return false;
    const WinObj* w = Find(ctl);
    if (!w || w->kind != WC_EDIT || w->ctlId == 0)
        return false;
    const WinObj* dialog = Find(w->parent);
    if (!dialog || (dialog->kind != WD_MODAL && dialog->kind != WD_MODELESS))
        return false;
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = w->ctlId + DLG_KEY_CTL_OFFSET;
    ev.v.ctl.ci.type = WC_EDIT;
    ev.v.ctl.ci.win = ctl;
    ev.v.ctl.ci.v.scroll.what = key == K_UP ? SC_LINE_UP : SC_LINE_DOWN;
    Dispatch(dialog->handle, ev);
    return true;
}
