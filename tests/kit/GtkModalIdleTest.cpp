// The wait of a modal GTK dialog under a virtual X server, as the automatic
// test runs use it: the program's hook hears that the dialog waits only
// once its window is shown, and again each time the input it played has
// been handled; characters it injects into the focused field land in that
// field (the kit plays the dialog manager's part for them) and the native
// entry shows them; the OK it posts ends the dialog. An inner dialog's
// end lets the outer one wait again. A dialog whose handler is at work,
// pumping events, does not wait until the handler is done.
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kIdleOk = 1;
constexpr int kIdleField = 40;
constexpr int kIdleWork = 41;

struct IdleRun {
    WINDOW outer = NULL_WIN;
    WINDOW inner = NULL_WIN;
    std::vector<std::string> heard; // "outer"/"inner" and whether shown
    std::string typed;              // the field's kit text at OK
    std::string shown;              // what the entry showed at OK
    bool timedOut = false;
    bool working = false;
};
IdleRun gIdle;

// The GTK entry of the dialog's field, found among its widgets.
GtkWidget* FindEntry(GtkWidget* widget)
{
    if (GTK_IS_ENTRY(widget))
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* c = children; c && !found; c = c->next)
        found = FindEntry(GTK_WIDGET(c->data));
    g_list_free(children);
    return found;
}

GtkWidget* ShownToplevel()
{
    GList* tops = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* t = tops; t && !found; t = t->next)
        if (gtk_window_get_modal(GTK_WINDOW(t->data)) && gtk_widget_get_mapped(GTK_WIDGET(t->data)))
            found = GTK_WIDGET(t->data);
    g_list_free(tops);
    return found;
}

long IdleDialogHandler(WINDOW win, EVENT* ep)
{
    if (ep->type == E_CONTROL && ep->v.ctl.id == kIdleOk) {
        if (win == gIdle.outer) {
            char text[64] = {};
            gIdle.typed = xvt_vobj_get_title(xvt_win_get_ctl(win, kIdleField), text, sizeof text);
            GtkWidget* entry = ShownToplevel() ? FindEntry(ShownToplevel()) : nullptr;
            gIdle.shown = entry ? gtk_entry_get_text(GTK_ENTRY(entry)) : "";
        }
        xvt_vobj_destroy(win);
    } else if (ep->type == E_CONTROL && ep->v.ctl.id == kIdleWork) {
        // A long action that keeps the screen alive, as under a status
        // window.
        gIdle.working = true;
        for (int i = 0; i < 30; ++i) {
            xvt_app_process_pending_events();
            g_usleep(10000);
        }
        gIdle.working = false;
    } else if (ep->type == E_CLOSE) {
        xvt_vobj_destroy(win);
    }
    return 0;
}

WINDOW MakeIdleDialog(const char* title)
{
    const RCT rct{0, 0, 120, 300};
    const WINDOW dlg = xvt_win_create(WD_MODAL, &rct, title, 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    const RCT field{10, 10, 34, 290};
    const RCT ok{80, 200, 104, 290};
    EXPECT_NE(xvt_ctl_create(WC_EDIT, &field, "", dlg, 0, kIdleField), NULL_WIN);
    EXPECT_NE(xvt_ctl_create(WC_PUSHBUTTON, &ok, "OK", dlg, 0, kIdleOk), NULL_WIN);
    kit::SetEventHandler(dlg, &IdleDialogHandler);
    return dlg;
}

// The test's hook: the outer dialog, the first time it waits, runs an
// inner dialog (which is answered OK at once); the second time it starts
// its long action, the third time it gets "110" typed into its focused
// field, the fourth time OK.
int IdleHook(kit::RawMsg& msg, long* result)
{
    if (msg.kind != kit::RawKind::EnterIdle)
        return 1;
    const bool outer = msg.win == gIdle.outer;
    GtkWidget* top = ShownToplevel();
    *result = 1;
    if (gIdle.working) {
        gIdle.heard.push_back("outer at work");
        return 0;
    }
    gIdle.heard.push_back(std::string(outer ? "outer" : "inner") + (top ? " shown" : " hidden"));
    if (!outer) {
        kit::InjectEvent(msg.win, [] {
            EVENT ev{};
            ev.type = E_CONTROL;
            ev.v.ctl.id = kIdleOk;
            return ev;
        }());
        return 0;
    }
    const size_t outerWaits = std::count(gIdle.heard.begin(), gIdle.heard.end(), "outer shown");
    if (outerWaits == 1) {
        gIdle.inner = MakeIdleDialog("Innen");
        kit::RunModalDialog(gIdle.inner);
    } else if (outerWaits == 2) {
        EVENT ev{};
        ev.type = E_CONTROL;
        ev.v.ctl.id = kIdleWork;
        kit::InjectEvent(msg.win, ev);
    } else if (outerWaits == 3) {
        for (char ch : std::string("110"))
            kit::InjectChar(xvt_scr_get_focus_vobj(), ch);
    } else {
        EVENT ev{};
        ev.type = E_CONTROL;
        ev.v.ctl.id = kIdleOk;
        kit::InjectEvent(msg.win, ev);
    }
    return 0;
}

void RunIdleDialogs()
{
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(&IdleHook));
    gIdle.outer = MakeIdleDialog("Aussen");
    kit::RunModalDialog(gIdle.outer);
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
    xvt_app_destroy();
}

long IdleTaskHandler(WINDOW win, EVENT* ep)
{
    if (ep->type == E_CREATE) {
        kit::PostToGuiThread(&RunIdleDialogs);
        xvt_timer_create(win, 30000); // guard: end the run if nothing happens
    } else if (ep->type == E_TIMER) {
        gIdle.timedOut = true;
        xvt_app_destroy();
    }
    return 0;
}

TEST(GtkModalIdle, TheHookHearsTheWaitOnceTheDialogIsShownAndTypesIntoIt)
{
    ASSERT_TRUE(kit::UseGtkBackend()) << "no X display (run under Xvfb)";
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &IdleTaskHandler, &config));
    EXPECT_FALSE(gIdle.timedOut);
    // Every wait is heard with the dialog on the screen; the outer dialog
    // waits again after the inner one, after its action (never during it)
    // and after the typed text.
    const std::vector<std::string> heard = {"outer shown", "inner shown", "outer shown", "outer shown",
                                            "outer shown"};
    EXPECT_EQ(gIdle.heard, heard);
    EXPECT_EQ(gIdle.typed, "110");
    EXPECT_EQ(gIdle.shown, "110");
    EXPECT_FALSE(xvt_vobj_is_valid(gIdle.outer));
    EXPECT_FALSE(xvt_vobj_is_valid(gIdle.inner));
}

} // namespace
