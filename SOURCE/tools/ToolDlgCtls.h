// The check boxes of the tool dialogs: read and set by control number.
#pragma once

#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"

namespace tools {

inline bool Checked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN && xvt_ctl_is_checked(ctl);
}

inline void SetChecked(WINDOW win, int id, bool on)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id); ctl != NULL_WIN)
        xvt_ctl_set_checked(ctl, on);
}

} // namespace tools
