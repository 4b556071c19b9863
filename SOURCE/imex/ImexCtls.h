// The control work the import/export dialogs share: a control of a dialog
// by number, its check state, number and text, each doing nothing (or
// giving 0 and "") when the dialog does not hold the control.
#pragma once

#include "SOURCE/dialogs/CtlHelpers.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <string>

namespace imexctl {

inline WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

inline bool Checked(WINDOW Win, int Id)
{
    const WINDOW c = Ctl(Win, Id);
    return c != NULL_WIN && xvt_ctl_is_checked(c);
}

inline void SetCheck(WINDOW Win, int Id, bool On)
{
    if (const WINDOW c = Ctl(Win, Id); c != NULL_WIN)
        xvt_ctl_set_checked(c, On);
}

inline long Value(WINDOW Win, int Id)
{
    const WINDOW c = Ctl(Win, Id);
    return c != NULL_WIN ? GetCtlLong(c) : 0;
}

inline void SetValue(WINDOW Win, int Id, long V)
{
    if (const WINDOW c = Ctl(Win, Id); c != NULL_WIN)
        SetCtlLong(c, V);
}

inline std::string Text(WINDOW Win, int Id)
{
    const WINDOW c = Ctl(Win, Id);
    return c != NULL_WIN ? CtlText(c) : std::string();
}

inline void SetText(WINDOW Win, int Id, const std::string& T)
{
    if (const WINDOW c = Ctl(Win, Id); c != NULL_WIN)
        SetCtlText(c, T);
}

inline void Limit(WINDOW Win, int Id, int N)
{
    if (const WINDOW c = Ctl(Win, Id); c != NULL_WIN)
        SetEditTextLimit(c, N);
}

} // namespace imexctl
