// A script standing for the user at modal dialogs: every modal dialog made
// while it lives is remembered, a script runs on the one made last once it
// is open, and clicks reach its controls.
#pragma once

#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <functional>
#include <vector>

namespace zlxtest {

class ModalDialogScript {
public:
    ModalDialogScript()
    {
        mWatcher = kit::AddEventWatcher([](WINDOW win, const EVENT& ev) {
            if (ev.type == E_CREATE && xvt_vobj_get_type(win) == WD_MODAL)
                Dialogs().push_back(win);
        });
    }
    ~ModalDialogScript()
    {
        kit::RemoveEventWatcher(mWatcher);
        Dialogs().clear();
    }
    ModalDialogScript(const ModalDialogScript&) = delete;
    ModalDialogScript& operator=(const ModalDialogScript&) = delete;

    static std::vector<WINDOW>& Dialogs()
    {
        static std::vector<WINDOW> made;
        return made;
    }
    // Runs Script on the dialog made last once it is open.
    static void OnOpen(std::function<void(WINDOW)> script)
    {
        kit::PostToGuiThread([script] { script(Dialogs().back()); });
    }
    static WINDOW Ctl(WINDOW dlg, int id) { return xvt_win_get_ctl(dlg, id); }
    static void Click(WINDOW dlg, int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(dlg, &ev);
    }

private:
    int mWatcher = 0;
};

} // namespace zlxtest
