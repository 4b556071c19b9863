// Driving the registered variable dialogs in tests: the dialog of a
// resource number, a look at it (and clicks) while it is open, and the
// state of its controls.
#pragma once

#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <functional>

namespace edidlg {

inline CVarMapDlog* Dlog(int res)
{
    for (int i = 0; i < gDlgData.VarDlogCount; ++i)
        if (gDlgData.VarDlogs[size_t(i)]->ResId() == res)
            return gDlgData.VarDlogs[size_t(i)];
    return nullptr;
}

// Runs `run` with `look` while the dialog is open.
inline void WhileOpen(int res, const std::function<void(WINDOW)>& look, const std::function<void()>& run)
{
    kit::PostToGuiThread([res, look] {
        CVarMapDlog* dlog = Dlog(res);
        ASSERT_NE(nullptr, dlog);
        ASSERT_NE(NULL_WIN, dlog->Win());
        look(dlog->Win());
    });
    run();
}

inline bool Visible(WINDOW dlg, int id) { return xvt_vobj_is_visible(xvt_win_get_ctl(dlg, id)); }
inline bool Enabled(WINDOW dlg, int id) { return xvt_vobj_is_enabled(xvt_win_get_ctl(dlg, id)); }

} // namespace edidlg
