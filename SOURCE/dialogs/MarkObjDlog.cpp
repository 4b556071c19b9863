// Marking objects: each criterion's text is enabled with its check box,
// and OK only while one criterion is chosen.
#include "SOURCE/dialogs/MarkObjDlog.h"

#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/elements/KyxMark.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

namespace {

// The three switches and the three texts of sub-network, zone and area.
constexpr int kMarkVars[] = {369, 370, 371, 372, 373, 374, -1};

} // namespace

CMarkObjectsDlog::CMarkObjectsDlog() : CVarMapDlog(RES_ID, 0, 0, 0, kMarkVars) {}

void CMarkObjectsDlog::UpdateCtls(WINDOW win)
{
    int anyTicked = 0;
    for (int i = 0; i < CRITERIA; ++i) {
        const WINDOW box = xvt_win_get_ctl(win, CTL_FIRST_CHECK + i);
        const int ticked = box && xvt_ctl_is_checked(box) ? 1 : 0;
        EnableCtls(win, ticked, {CTL_FIRST_TEXT + i});
        anyTicked |= ticked;
    }
    EnableCtls(win, anyTicked, {CTL_OK});
}

long CMarkObjectsDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        UpdateCtls(win);
        return result;
    }
    if (ev->type != E_CONTROL)
        return result;
    const int id = ev->v.ctl.id;
    if (id == CTL_OK) {
        gDlgData.Destroyed = 1;
        xvt_vobj_destroy(win);
        MarkByDialog();
    } else if (id >= CTL_FIRST_CHECK && id <= CTL_LAST_FOLLOWED) {
        UpdateCtls(win);
    }
    return result;
}
