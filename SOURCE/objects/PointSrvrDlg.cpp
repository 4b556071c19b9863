// The element dialog of a point server: its world position in two edit
// fields; OK or apply moves the point (and with it that corner of its
// figure) to the position typed.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPointDlg = 521;
constexpr int kCtlX = 11;
constexpr int kCtlY = 12;

void SetCtlNumber(WINDOW win, int id, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    xvt_vobj_set_title(xvt_win_get_ctl(win, id), OemUmlautsToAnsi(text));
}

// The number typed into control id, rounded to a 32-bit float.
float CtlNumber(WINDOW win, int id)
{
    char text[64] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(win, id), text, sizeof text);
    return float(std::strtod(AnsiUmlautsToOem(text), nullptr));
}

} // namespace

int CPointSrvrObj::OpenEditDlg()
{
    return CCorePntObj::OpenEditDlg();
}

long CPointSrvrObj::EditDlgDispatch(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        char title[128];
        std::snprintf(title, sizeof title, "%s %ld", TypeName(), long(ArrNo()));
        xvt_vobj_set_title(win, title);
        SetCtlNumber(win, kCtlX, mPos.WorldX());
        SetCtlNumber(win, kCtlY, mPos.WorldY());
        return 1;
    }
    if (ev->type == E_CONTROL && (ev->v.ctl.id == DLG_OK || ev->v.ctl.id == DLG_APPLY)) {
        const int close = ev->v.ctl.id == DLG_OK;
        CWorldPoint target;
        target.SetRaw(mPos.IsRaw());
        target.SetWorld(CtlNumber(win, kCtlX), CtlNumber(win, kCtlY));
        MoveBy(target - mPos);
        if (close)
            xvt_vobj_destroy(win);
        return 1;
    }
    if ((ev->type == E_CONTROL && ev->v.ctl.id == DLG_CANCEL) || ev->type == E_CLOSE)
        xvt_vobj_destroy(win);
    return 1;
}
