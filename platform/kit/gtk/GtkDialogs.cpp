// Dialog windows as GtkDialogs (see GtkDialogs.h). The dialog's own action
// area stays hidden: the buttons are controls of the layout like the rest.
#include "platform/kit/gtk/GtkDialogs.h"

#include "platform/kit/Cp1252.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kit::detail {

namespace {

// The empty action area of a GtkDialog would add a strip below the layout.
void HideEmptyActionArea(GtkWidget* content)
{
    GList* children = gtk_container_get_children(GTK_CONTAINER(content));
    for (GList* c = children; c; c = c->next) {
        GtkWidget* child = GTK_WIDGET(c->data);
        if (GTK_IS_BUTTON_BOX(child)) {
            gtk_widget_set_no_show_all(child, TRUE);
            gtk_widget_hide(child);
        }
    }
    g_list_free(children);
}

// GtkDialog binds Escape to its "close" signal, which would end in a
// delete event (the close box).
void OnEscape(GtkDialog* dialog, gpointer tag)
{
    const WINDOW win = static_cast<WINDOW>(tag);
    const WINDOW cancel = xvt_win_get_ctl(win, 2);
    const WinObj* c = Find(cancel);
    if (!c || c->destroying)
        return;
    g_signal_stop_emission_by_name(dialog, "close");
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = 2;
    ev.v.ctl.ci.type = c->kind;
    ev.v.ctl.ci.win = cancel;
    Dispatch(win, ev);
    RunQueue();
}

} // namespace

void ConnectEscape(GtkWidget* top, WINDOW win)
{
    g_signal_connect(top, "close", G_CALLBACK(&OnEscape), static_cast<gpointer>(win));
}

DialogNative MakeDialogWindow(GtkWidget* owner)
{
    DialogNative n;
    n.top = gtk_dialog_new();
    if (owner)
        gtk_window_set_transient_for(GTK_WINDOW(n.top), GTK_WINDOW(owner));
    gtk_window_set_resizable(GTK_WINDOW(n.top), FALSE);
    gtk_window_set_position(GTK_WINDOW(n.top), owner ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(n.top));
    gtk_container_set_border_width(GTK_CONTAINER(content), 0);
    gtk_box_set_spacing(GTK_BOX(content), 0);
    HideEmptyActionArea(content);
    n.fixed = gtk_fixed_new();
    gtk_box_pack_start(GTK_BOX(content), n.fixed, TRUE, TRUE, 0);
    n.scale = DialogScaleOf(n.fixed);
    return n;
}

// A transparent top-level window needs a compositing screen; without one
// GTK shows it opaque, and the trace file says so once. A child widget is
// blended by GTK itself.
void ShowOpacity(const WinObj& w, GtkWidget* top)
{
    if (gtk_widget_get_opacity(top) == w.opacity)
        return;
    gtk_widget_set_opacity(top, w.opacity);
    static bool sTold = false;
    if (w.opacity < 1.0 && !sTold && gtk_widget_is_toplevel(top) &&
        !gdk_screen_is_composited(gtk_widget_get_screen(top))) {
        sTold = true;
        char line[128];
        std::snprintf(line, sizeof line, "window opacity %.2f: the screen has no compositor, the window stays opaque",
                      w.opacity);
        LogSeamLine(line);
    }
}

void ShowDialogState(const WinObj& w, const DialogNative& n)
{
    gtk_window_set_title(GTK_WINDOW(n.top), Cp1252ToUtf8(w.title).c_str());
    ShowOpacity(w, n.top);
    gtk_widget_set_size_request(n.fixed, std::max(ScaleX(w.Width(), n.scale), 1),
                                std::max(ScaleY(w.Height(), n.scale), 1));
    // A modeless dialog the program placed (a palette beside the main
    // window) stands there instead of over the middle of its owner.
    // Its font may draw it wider than the program's pixels: it is kept on
    // the screen.
    if (w.placed && w.kind == WD_MODELESS) {
        PNT origin{0, 0};
        xvt_vobj_translate_points(w.handle, ScreenWindow(), &origin, 1);
        if (const WinObj* screen = Find(ScreenWindow())) {
            origin.h = std::min(origin.h, screen->client.right - ScaleX(w.Width(), n.scale));
            origin.v = std::min(origin.v, screen->client.bottom - ScaleY(w.Height(), n.scale));
        }
        gtk_window_set_position(GTK_WINDOW(n.top), GTK_WIN_POS_NONE);
        gtk_window_move(GTK_WINDOW(n.top), std::max(origin.h, 0), std::max(origin.v, 0));
    }
    if (w.visible) {
        gtk_widget_show(n.fixed);
        gtk_widget_show(n.top);
    } else {
        gtk_widget_hide(n.top);
    }
}

namespace {

// A modal dialog whose loop runs; armed while an announcement of its wait
// is pending or running. depth is the main-loop depth at which the loop's
// own sources run.
struct ModalLoopEntry {
    WINDOW win;
    bool armed;
    int depth;
};

// The modal dialogs whose loops run, the innermost last: only that one
// waits for input.
std::vector<ModalLoopEntry>& ModalDialogStack()
{
    static std::vector<ModalLoopEntry> stack;
    return stack;
}

ModalLoopEntry* EntryOf(WINDOW win)
{
    for (ModalLoopEntry& e : ModalDialogStack())
        if (e.win == win)
            return &e;
    return nullptr;
}

gboolean AnnounceWhenIdle(gpointer tag);

// A dialog whose handler is still at work (it pumps events, say, under a
// status window) does not wait: its wait is told once the handler is back
// in the dialog's loop. A timer, not an idle source, so that the pumping
// does not spin on it.
constexpr guint kBusyRetryMs = 50;

gboolean RetryAnnounce(gpointer tag)
{
    g_idle_add_full(G_PRIORITY_LOW, &AnnounceWhenIdle, tag, nullptr);
    return G_SOURCE_REMOVE;
}

// Runs when the loop has nothing else to do: the innermost dialog waits.
// Input played into it is handled first, and then it waits again.
gboolean AnnounceWhenIdle(gpointer tag)
{
    const auto win = static_cast<WINDOW>(tag);
    const std::vector<ModalLoopEntry>& stack = ModalDialogStack();
    const bool innermost = !stack.empty() && stack.back().win == win && xvt_vobj_is_valid(win);
    if (innermost && g_main_depth() > stack.back().depth) {
        g_timeout_add(kBusyRetryMs, &RetryAnnounce, tag);
        return G_SOURCE_REMOVE;
    }
    const bool again = innermost && AnnounceModalIdle(win);
    if (ModalLoopEntry* e = EntryOf(win); e && !again)
        e->armed = false;
    return again ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

void AnnounceLater(WINDOW win)
{
    ModalLoopEntry* e = EntryOf(win);
    if (!e || e->armed)
        return;
    e->armed = true;
    g_idle_add_full(G_PRIORITY_LOW, &AnnounceWhenIdle, win, nullptr);
}

gboolean OnModalMapped(GtkWidget* top, GdkEvent*, gpointer tag)
{
    g_signal_handlers_disconnect_by_func(top, reinterpret_cast<gpointer>(&OnModalMapped), tag);
    AnnounceLater(static_cast<WINDOW>(tag));
    return FALSE;
}

} // namespace

void RunModalLoop(WINDOW win, const DialogNative& n, GMainLoop* loop)
{
    std::vector<ModalLoopEntry>& stack = ModalDialogStack();
    // The loop's own sources run one dispatch deeper than this call.
    stack.push_back({win, false, g_main_depth() + 1});
    gtk_window_set_modal(GTK_WINDOW(n.top), TRUE);
    if (gtk_widget_get_mapped(n.top))
        AnnounceLater(win);
    else
        g_signal_connect(n.top, "map-event", G_CALLBACK(&OnModalMapped), win);
    gtk_window_present(GTK_WINDOW(n.top));
    g_main_loop_run(loop);
    stack.erase(std::find_if(stack.begin(), stack.end(), [win](const ModalLoopEntry& e) { return e.win == win; }));
    if (!stack.empty())
        AnnounceLater(stack.back().win);
}

gint RunCountedDialog(GtkDialog* dialog)
{
    const ModalRun run;
    return gtk_dialog_run(dialog);
}

} // namespace kit::detail
