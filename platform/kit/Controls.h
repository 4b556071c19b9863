// Controls of windows and dialogs by their id. So far the look-up: the
// control kinds themselves (xvt_ctl_create and the dialog resources) come
// with the dialog layer.
#pragma once

#include "platform/kit/KitTypes.h"

// The control with id `ctl_id` among the children of `win`; NULL_WIN when
// the window is not valid or holds no control of that id.
WINDOW xvt_win_get_ctl(WINDOW win, int ctl_id);
