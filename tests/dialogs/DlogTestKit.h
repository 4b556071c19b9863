// Helpers the dialog tests share: a fixture in which a user answers the
// dialogs, the controls of an open dialog pressed, read and set as the
// kit's events and calls do it, and the registered dialogs found by their
// number.
#pragma once

#include "tests/objects/ClientIDFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitTypes.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dlgtest {

// The kit application runs, the scripts of a test stand for the user at the
// screen, and the trace takes level-1 lines; all is undone at the end.
class DlogFixture : public zlxtest::ClientIDFixture {
protected:
    void SetUp() override
    {
        ClientIDFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gTraceLevel = 1;
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        kit::SetUnattended(true);
        gTraceLevel = 0;
        xvt_app_destroy();
        ClientIDFixture::TearDown();
    }
};

// A press on control id of win.
inline void Press(WINDOW win, int id)
{
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(id);
    xvt_win_dispatch_event(win, &ev);
}

inline std::string CtlTitle(WINDOW win, int id)
{
    char text[512] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(win, id), text, sizeof text);
    return text;
}

inline void SetCtlTitle(WINDOW win, int id, const char* text)
{
    xvt_vobj_set_title(xvt_win_get_ctl(win, id), text);
}

inline bool Enabled(WINDOW win, int id)
{
    return xvt_vobj_is_enabled(xvt_win_get_ctl(win, id));
}

inline bool Checked(WINDOW win, int id)
{
    return xvt_ctl_is_checked(xvt_win_get_ctl(win, id));
}

// The registered dialog of number no, or null.
inline CVarMapDlog* Registered(int no)
{
    for (int i = 0; i < gDlgData.VarDlogCount; ++i)
        if (gDlgData.VarDlogs[size_t(i)]->ResId() == no)
            return gDlgData.VarDlogs[size_t(i)];
    return nullptr;
}

// Runs script on every dialog holding control marker once it has been
// created; the watcher's id for kit::RemoveEventWatcher.
inline int WhenCreated(int marker, std::function<void(WINDOW)> script)
{
    return kit::AddEventWatcher([marker, script](WINDOW win, const EVENT& ev) {
        if (ev.type == E_CREATE && xvt_win_get_ctl(win, marker) != NULL_WIN)
            kit::PostToGuiThread([win, script] {
                if (xvt_vobj_is_valid(win))
                    script(win);
            });
    });
}

// Runs script on registered dialog no once it is open; work done before
// the dialog opens may run the events queued so far, so the check is
// queued again up to tries times.
inline void WhenOpen(int no, std::function<void(WINDOW)> script, int tries = 3)
{
    kit::PostToGuiThread([no, script, tries] {
        if (CVarMapDlog* dlg = Registered(no); dlg && dlg->Win() != NULL_WIN)
            script(dlg->Win());
        else if (tries > 1)
            WhenOpen(no, script, tries - 1);
        else
            ADD_FAILURE() << "dialog " << no << " is not open";
    });
}

} // namespace dlgtest
