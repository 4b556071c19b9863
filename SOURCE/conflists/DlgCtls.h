// The control look-ups the dialogs of this library share: a control of a
// dialog by number, its check state, and enabling or showing it when the
// dialog holds it.
#pragma once

#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

namespace dlgctl {

inline WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

inline bool Checked(WINDOW win, int id)
{
    return xvt_ctl_is_checked(Ctl(win, id));
}

inline void Toggle(WINDOW win, int id)
{
    xvt_ctl_set_checked(Ctl(win, id), !Checked(win, id));
}

inline void Enable(WINDOW win, int id, bool on)
{
    if (const WINDOW c = Ctl(win, id))
        xvt_vobj_set_enabled(c, on);
}

inline void Show(WINDOW win, int id, bool on)
{
    if (const WINDOW c = Ctl(win, id))
        xvt_vobj_set_visible(c, on);
}

} // namespace dlgctl
