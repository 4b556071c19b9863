// Controls by id: a control is a child window that carries its id.
#include "platform/kit/Controls.h"

#include "platform/kit/Core.h"
#include "platform/kit/Window.h"

using namespace kit::detail;

WINDOW xvt_win_get_ctl(WINDOW win, int ctl_id)
{
    if (!xvt_vobj_is_valid(win) || ctl_id <= 0)
        return NULL_WIN;
    for (WINDOW child : Children(win)) {
        const WinObj* w = Find(child);
        if (w && !w->destroying && w->ctlId == ctl_id)
            return child;
    }
    return NULL_WIN;
}
