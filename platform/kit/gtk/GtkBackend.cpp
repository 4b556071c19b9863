// The GTK 3 backend (see GtkBackend.h). Each kit window gets a GtkDrawingArea:
// a top-level window in its own GtkWindow, a child window placed in its
// parent's GtkFixed. Over each area lies a GtkFixed of its own that holds the
// window's controls and child windows. The draw handler first lets the
// program paint a pending update (E_UPDATE) into the window's image, then
// copies the image. Dialogs and every control are GTK widgets (GtkDialogs.h,
// GtkControls.h).
#include "platform/kit/gtk/GtkBackend.h"
#include "platform/kit/gtk/GtkClipPicture.h"
#include "platform/kit/gtk/GtkDialogs.h"
#include "platform/kit/gtk/GtkFileDialogs.h"
#include "platform/kit/gtk/GtkNativeHook.h"
#include "platform/kit/gtk/GtkPrint.h"
#include "platform/kit/gtk/GtkMenus.h"
#include "platform/kit/gtk/GtkOwnerRows.h"
#include "platform/kit/gtk/GtkScrollBars.h"
#include "platform/kit/gtk/GtkToolTip.h"
#include "platform/kit/gtk/GtkSlider.h"
#include "platform/kit/gtk/GtkWinState.h"

#include "platform/kit/App.h"
#include "platform/kit/Clipboard.h"
#include "platform/kit/Core.h"
#include "platform/kit/Cp1252.h"
#include "platform/kit/gtk/GtkKeys.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <gdk/gdkx.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <map>
#include <memory>

using namespace kit::detail;

namespace {

gpointer Tag(WINDOW win) { return static_cast<gpointer>(win); }
WINDOW Handle(gpointer tag) { return static_cast<WINDOW>(tag); }

struct Native {
    GtkWidget* top = nullptr;    // GtkWindow of a top-level or the task window, GtkDialog of a dialog
    GtkWidget* area = nullptr;   // drawing area (none for the task window and dialogs)
    GtkWidget* frame = nullptr;  // child window: its area with native scroll bars, or the area
    GtkWidget* fixed = nullptr;  // container of child windows and controls: a dialog's, or a layer over the area
    GtkWidget* ctl = nullptr;    // widget of a control
    GtkWidget* bar = nullptr;    // scroll-bar control of a drawing window
    GtkWidget* box = nullptr;    // task window: the menu bar above the client area
    GtkMenuBarState menu;        // task window: its menu bar
    bool dialog = false;
    DlgScale scale;              // dialogs: layout pixels to screen pixels
    GMainLoop* modal = nullptr;  // modal dialogs: the loop that runs them
};

bool IsDialogKind(WIN_TYPE kind) { return kind == WD_MODAL || kind == WD_MODELESS; }
bool IsControlKind(WIN_TYPE kind) { return kind >= WC_PUSHBUTTON && kind <= WC_SLIDER; }

short ButtonOf(guint gdkButton)
{
    switch (gdkButton) {
    case 1: return MOUSE_BUTTON_PRIMARY;
    case 3: return MOUSE_BUTTON_SECONDARY;
    default: return MOUSE_BUTTON_MIDDLE;
    }
}

bool IsUserInput(GdkEventType type)
{
    switch (type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_SCROLL:
        return true;
    default:
        return false;
    }
}

// Passes on the events of one top-level window; other windows' input and
// wheel turns end here.
struct OnlyFilter {
    GdkWindow* top = nullptr;

    static void Run(GdkEvent* e, gpointer data)
    {
        const auto* f = static_cast<const OnlyFilter*>(data);
        if (IsUserInput(e->type)) {
            GdkWindow* win = e->any.window ? gdk_window_get_toplevel(e->any.window) : nullptr;
            if (e->type == GDK_SCROLL || !f->top || win != f->top)
                return;
        }
        gtk_main_do_event(e);
    }

    // GTK's own handling of every event, set back after the pump.
    static void RunAll(GdkEvent* e, gpointer) { gtk_main_do_event(e); }
};

// The desktop target of a program format (text has GTK's text targets):
// the network objects' block ("ZOLV") as the program's private target.
std::string ClipboardTarget(std::string_view format)
{
    if (format == "ZOLV")
        return "application/x-zolv";
    std::string target = "application/x-zolvex-";
    target += format;
    return target;
}

class GtkBackend final : public Backend {
public:
    GtkBackend() : mStart(std::chrono::steady_clock::now()) {}

    const char* Name() const override { return "gtk"; }

    RCT ScreenRect() const override
    {
        GdkDisplay* display = gdk_display_get_default();
        GdkMonitor* monitor = display ? gdk_display_get_monitor(display, 0) : nullptr;
        if (!monitor)
            return Backend::ScreenRect();
        GdkRectangle g;
        gdk_monitor_get_geometry(monitor, &g);
        return {0, 0, g.height, g.width};
    }

    void RunLoop() override
    {
        mLoop = g_main_loop_new(nullptr, FALSE);
        WatchSessionEnd();
        g_main_loop_run(mLoop);
        if (mSessionEnd != 0)
            g_source_remove(mSessionEnd);
        mSessionEnd = 0;
        g_main_loop_unref(mLoop);
        mLoop = nullptr;
    }

    void Quit() override
    {
        if (mLoop)
            g_main_loop_quit(mLoop);
    }

    void Wake() override
    {
        if (!mWakePending.exchange(true))
            g_idle_add(&GtkBackend::OnIdle, this);
    }

    void PumpNative() override
    {
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
    }

    bool NativeInputPending() override
    {
        GdkEvent* e = gdk_event_peek();
        if (!e)
            return false;
        const bool input = IsUserInput(e->type);
        gdk_event_free(e);
        return input;
    }

    // GDK hands every event to a filter for the time of the pump: input of
    // other windows (and any wheel turn) is dropped, the rest runs as usual.
    void PumpNativeOnly(WinObj& only) override
    {
        const auto it = mNatives.find(only.handle);
        GtkWidget* top = it != mNatives.end() ? it->second.top : nullptr;
        OnlyFilter filter{top ? gtk_widget_get_window(top) : nullptr};
        gdk_event_handler_set(&OnlyFilter::Run, &filter, nullptr);
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        gdk_event_handler_set(&OnlyFilter::RunAll, nullptr, nullptr);
    }

    void WindowCreated(WinObj& w) override
    {
        if (IsDialogKind(w.kind)) {
            DialogCreated(w);
            return;
        }
        if (IsControlKind(w.kind)) {
            ControlCreated(w);
            return;
        }
        Native n;
        if (w.kind == W_TASK) {
            n.top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
            n.fixed = gtk_fixed_new();
            n.box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
            gtk_container_add(GTK_CONTAINER(n.top), n.box);
            gtk_box_pack_end(GTK_BOX(n.box), n.fixed, TRUE, TRUE, 0);
            gtk_window_set_default_size(GTK_WINDOW(n.top), std::min(w.Width(), 1024), std::min(w.Height(), 768));
            // Start-up style bit 0x1000 (attribute 10012): the task window
            // starts maximised.
            if (xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_STARTUP_STYLE) & 0x1000)
                gtk_window_maximize(GTK_WINDOW(n.top));
            ConnectClose(n.top, w.handle);
            WatchGtkShowState(n.top, w.handle);
            ConnectTaskInput(n.top, w.handle);
            kit::detail::ConnectNativeHook(n.top, &GtkBackend::WindowOfWidget);
            // From the task window on, the program's start runs (often in
            // nested loops of its questions) before the main loop does.
            WatchSessionEnd();
        } else {
            n.area = MakeArea(w);
            n.fixed = gtk_fixed_new();
            GtkWidget* shown = WithControlLayer(n.area, n.fixed);
            if (w.topLevel) {
                n.top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
                // A window the user opened stays in front of the (often
                // maximised) task window, as its dialogs do.
                if (const auto task = mNatives.find(TaskWindow()); task != mNatives.end() && task->second.top)
                    gtk_window_set_transient_for(GTK_WINDOW(n.top), GTK_WINDOW(task->second.top));
                gtk_window_set_resizable(GTK_WINDOW(n.top), (w.flags & WSF_SIZE) != 0);
                gtk_window_set_decorated(GTK_WINDOW(n.top), w.kind != W_NO_BORDER);
                gtk_container_add(GTK_CONTAINER(n.top), shown);
                gtk_window_move(GTK_WINDOW(n.top), w.client.left, w.client.top);
                ApplyGtkStyleOptions(n.top, xvt_vobj_get_attr(w.handle, ATTR_WIN_STYLE_HOOK));
                ConnectClose(n.top, w.handle);
                WatchGtkShowState(n.top, w.handle);
                kit::detail::ConnectNativeHook(n.top, &GtkBackend::WindowOfWidget);
                g_signal_connect(n.top, "configure-event", G_CALLBACK(&GtkBackend::OnConfigure), Tag(w.handle));
            } else if (GtkWidget* fixed = FixedOf(w.parent)) {
                n.frame = WithNativeScrollBars(shown, w.handle);
                gtk_fixed_put(GTK_FIXED(fixed), n.frame, w.client.left, w.client.top);
            }
        }
        mNatives[w.handle] = n;
        WindowChanged(w);
    }

    void WindowDestroyed(WinObj& w) override
    {
        const auto it = mNatives.find(w.handle);
        if (it == mNatives.end())
            return;
        if (it->second.modal)
            g_main_loop_quit(it->second.modal);
        if (GtkWidget* bar = it->second.bar) {
            mNatives.erase(it);
            gtk_widget_destroy(bar);
            return;
        }
        if (GtkWidget* ctl = it->second.ctl) {
            mNatives.erase(it);
            DestroyControlWidget(ctl, w.handle);
            return;
        }
        const Native& n = it->second;
        GtkWidget* outer = n.top ? n.top : n.frame ? n.frame : n.area;
        GtkWidget* area = n.area;
        mNatives.erase(it);
        if (area)
            g_signal_handlers_disconnect_by_data(area, Tag(w.handle));
        if (outer) {
            DisconnectAll(outer, w.handle);
            gtk_widget_destroy(outer);
        }
    }

    void WindowChanged(WinObj& w) override
    {
        const auto it = mNatives.find(w.handle);
        if (it == mNatives.end())
            return;
        const Native& n = it->second;
        if (n.dialog) {
            ShowDialogState(w, DialogNative{n.top, n.fixed, n.scale});
            return;
        }
        if (n.ctl) {
            if (!ControlsReporting())
                ShowControl(w, n);
            return;
        }
        if (n.bar) {
            PlaceScrollControl(n.bar, w);
            return;
        }
        if (n.top)
            gtk_window_set_title(GTK_WINDOW(n.top), Cp1252ToUtf8(w.title).c_str());
        if (n.area) {
            ApplyGtkCursor(n.area, w.cursor);
            gtk_widget_set_size_request(n.area, std::max(w.Width(), 1), std::max(w.Height(), 1));
            if (n.frame)
                if (GtkWidget* fixed = gtk_widget_get_parent(n.frame); fixed && GTK_IS_FIXED(fixed))
                    gtk_fixed_move(GTK_FIXED(fixed), n.frame, w.client.left, w.client.top);
        }
        GtkWidget* outer = n.top ? n.top : n.frame ? n.frame : n.area;
        ShowOpacity(w, outer);
        if (w.visible)
            gtk_widget_show_all(outer);
        else
            gtk_widget_hide(outer);
    }

    void ControlChanged(WinObj& w) override
    {
        const auto it = mNatives.find(w.handle);
        if (it != mNatives.end() && it->second.ctl && !ControlsReporting())
            ShowControlState(w, it->second.ctl);
    }

    void ControlFocused(WinObj& w) override
    {
        const auto it = mNatives.find(w.handle);
        if (it != mNatives.end() && it->second.ctl && !ControlsReporting())
            FocusControlWidget(it->second.ctl);
    }

    bool AnnouncesModalIdle() const override { return true; }

    void RunModal(WinObj& w) override
    {
        const auto it = mNatives.find(w.handle);
        if (it == mNatives.end() || !it->second.dialog || it->second.modal)
            return;
        GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
        it->second.modal = loop;
        const DialogNative dialog{it->second.top, it->second.fixed, it->second.scale};
        // Returns when WindowDestroyed quits the loop.
        RunModalLoop(w.handle, dialog, loop);
        g_main_loop_unref(loop);
    }

    // The task window shows its menu as a menu bar; popups open over the
    // window's drawing area (the task window's client area for itself).
    void MenuChanged(WinObj& w) override
    {
        const auto it = mNatives.find(w.handle);
        if (it != mNatives.end() && it->second.box)
            ShowMenuBar(w, it->second.box, it->second.menu);
    }

    void MenuItemChanged(WinObj& w, const MenuNode& node) override
    {
        const auto it = mNatives.find(w.handle);
        if (it != mNatives.end() && it->second.box)
            ShowMenuItem(it->second.menu, node);
    }

    bool PopupMenu(WinObj& w, const std::vector<MenuNode>& items, PNT where) override
    {
        const auto it = mNatives.find(w.handle);
        if (it == mNatives.end())
            return false;
        GtkWidget* widget = it->second.area ? it->second.area : it->second.fixed;
        return PopupMenuAt(w.handle, widget, items, where);
    }

    bool Invalidate(WinObj& w) override
    {
        GtkWidget* area = AreaOf(w.handle);
        if (!area)
            return false;
        gtk_widget_queue_draw(area);
        return true;
    }

    void ImageChanged(WinObj& w, const RCT&) override
    {
        if (w.handle == mPainting)
            return;  // the draw handler shows the image when the paint ends
        if (GtkWidget* area = AreaOf(w.handle)) {
            gtk_widget_queue_draw(area);
        } else if (const auto it = mNatives.find(w.handle); it != mNatives.end() && it->second.ctl) {
            gtk_widget_queue_draw(it->second.ctl);  // a group box the program paints on
        }
    }

    bool StartTimer(long id, long ms) override
    {
        mTimers[id] = g_timeout_add(static_cast<guint>(ms), &GtkBackend::OnTimer, reinterpret_cast<gpointer>(id));
        return true;
    }

    void Beep() override { gdk_display_beep(gdk_display_get_default()); }

    void StopTimer(long id) override
    {
        const auto it = mTimers.find(id);
        if (it == mTimers.end())
            return;
        if (id != mFiring)
            g_source_remove(it->second);
        mTimers.erase(it);
    }

    long long Now() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - mStart).count();
    }

    bool HasDesktopClipboard() const override { return true; }

    void ClipboardPut(const std::map<std::string, std::string>& formats) override
    {
        GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
        if (formats.empty()) {
            gtk_clipboard_clear(cb);
            return;
        }
        // GTK owns the copy from here on and frees it in OnClipboardClear.
        auto* owned = new std::map<std::string, std::string>(formats);
        // Text is offered under every text target other programs ask for
        // (UTF8_STRING, STRING, TEXT, text/plain); a program format under
        // its own target. The info of a target is its format's place.
        GtkTargetList* list = gtk_target_list_new(nullptr, 0);
        guint info = 0;
        for (const auto& [format, bytes] : *owned) {
            if (format == CB_TEXT)
                gtk_target_list_add_text_targets(list, info);
            else
                gtk_target_list_add(list, gdk_atom_intern(ClipboardTarget(format).c_str(), FALSE), 0, info);
            ++info;
        }
        gint count = 0;
        GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
        if (!gtk_clipboard_set_with_data(cb, targets, static_cast<guint>(count), &OnClipboardGet, &OnClipboardClear,
                                         owned))
            delete owned;
        gtk_target_table_free(targets, count);
        gtk_target_list_unref(list);
    }

    std::optional<std::string> ClipboardGet(std::string_view format) override
    {
        GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
        if (format == CB_TEXT) {
            gchar* text = gtk_clipboard_wait_for_text(cb);
            if (!text)
                return std::nullopt;
            std::string out = Utf8ToCp1252(text);
            g_free(text);
            return out;
        }
        if (IsClipPictureFormat(format))
            return ClipboardImageAsDib(cb);
        GdkAtom atom = gdk_atom_intern(ClipboardTarget(format).c_str(), FALSE);
        GtkSelectionData* data = gtk_clipboard_wait_for_contents(cb, atom);
        if (!data)
            return std::nullopt;
        gint length = 0;
        const guchar* bytes = gtk_selection_data_get_data_with_length(data, &length);
        std::optional<std::string> out;
        if (bytes && length >= 0)
            out = std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
        gtk_selection_data_free(data);
        return out;
    }

    bool ClipboardHas(std::string_view format) override
    {
        // Asking the clipboard's owner runs a nested main loop that handles
        // pending input (a menu's mnemonic key, for one) in the middle of
        // the caller; with no owner at all there is nothing to ask.
        if (!ClipboardHasOwner())
            return false;
        GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
        if (format == CB_TEXT)
            return gtk_clipboard_wait_is_text_available(cb);
        // A picture copied in another program counts as the bitmap formats.
        if (IsClipPictureFormat(format))
            return ClipboardHoldsImage(cb);
        return gtk_clipboard_wait_is_target_available(cb, gdk_atom_intern(ClipboardTarget(format).c_str(), FALSE));
    }

    static bool ClipboardHasOwner()
    {
        GdkDisplay* display = gdk_display_get_default();
        if (!display || !GDK_IS_X11_DISPLAY(display))
            return true;
        return XGetSelectionOwner(GDK_DISPLAY_XDISPLAY(display),
                                  gdk_x11_get_xatom_by_name_for_display(display, "CLIPBOARD")) != None;
    }

    // The widget that shows a window: its own GtkWindow for a top-level
    // window, else its drawing area.
    static GtkWidget* WidgetOf(WINDOW win)
    {
        const auto it = Self().mNatives.find(win);
        if (it == Self().mNatives.end())
            return nullptr;
        return it->second.top ? it->second.top : it->second.area;
    }

    // The widget that shows a window or control itself: its drawing area,
    // its control widget or bar, else its top-level window.
    GtkWidget* ShownWidgetOf(WINDOW win) const
    {
        const auto it = mNatives.find(win);
        if (it == mNatives.end())
            return nullptr;
        const Native& n = it->second;
        return n.area ? n.area : n.ctl ? n.ctl : n.bar ? n.bar : n.top;
    }

    // The drawing area of a window, or null.
    static GtkWidget* DrawingAreaOf(WINDOW win) { return Self().AreaOf(win); }

    // The kit window a widget shows or lies in: the nearest window up the
    // widget's parents; NULL_WIN when none.
    static WINDOW WindowOfWidget(GtkWidget* widget)
    {
        for (; widget != nullptr; widget = gtk_widget_get_parent(widget))
            for (const auto& [win, n] : Self().mNatives)
                if (widget == n.area || widget == n.ctl || widget == n.bar || widget == n.top)
                    return win;
        return NULL_WIN;
    }

    // The container of a dialog's controls.
    static GtkWidget* ControlsOf(WINDOW win)
    {
        const auto it = Self().mNatives.find(win);
        return it != Self().mNatives.end() && it->second.dialog ? it->second.fixed : nullptr;
    }

    GtkWidget* AreaOf(WINDOW win) const
    {
        const auto it = mNatives.find(win);
        return it == mNatives.end() ? nullptr : it->second.area;
    }

private:
    void DialogCreated(WinObj& w)
    {
        const auto task = mNatives.find(TaskWindow());
        const DialogNative d = MakeDialogWindow(task == mNatives.end() ? nullptr : task->second.top);
        Native n;
        n.top = d.top;
        n.fixed = d.fixed;
        n.scale = d.scale;
        n.dialog = true;
        ConnectClose(n.top, w.handle);
        ConnectEscape(n.top, w.handle);
        mNatives[w.handle] = n;
        WindowChanged(w);
    }

    // Every control gets a widget on its window's container: a dialog's
    // controls are laid out in dialog units, a drawing window's in pixels
    // on the layer over its area.
    void ControlCreated(WinObj& w)
    {
        const auto parent = mNatives.find(w.parent);
        if (parent == mNatives.end() || !parent->second.fixed)
            return;
        if (!parent->second.dialog && (w.kind == WC_HSCROLL || w.kind == WC_VSCROLL || w.kind == WC_SLIDER)) {
            ScrollControlCreated(w, parent->second);
            return;
        }
        Native n;
        n.ctl = MakeControlWidget(w);
        if (!n.ctl)
            return;
        n.fixed = parent->second.fixed;
        n.scale = parent->second.dialog ? parent->second.scale : DlgScale{};
        mNatives[w.handle] = n;
        ShowControl(w, n);
    }

    // A scroll-bar or slider control of a drawing window is a GTK bar on
    // the layer over the window's area.
    void ScrollControlCreated(WinObj& w, const Native& parent)
    {
        Native n;
        n.bar = w.kind == WC_SLIDER ? MakeSliderControl(w.handle) : MakeScrollControl(w.handle, w.kind == WC_VSCROLL);
        // The kit decides whether the bar is shown, not a show_all of the
        // window that holds it.
        gtk_widget_show_all(n.bar);
        gtk_widget_hide(n.bar);
        gtk_widget_set_no_show_all(n.bar, TRUE);
        gtk_fixed_put(GTK_FIXED(parent.fixed), n.bar, 0, 0);
        mNatives[w.handle] = n;
        PlaceScrollControl(n.bar, w);
    }

    // The area with a container over it for the window's controls and
    // child windows; input where the container holds no widget goes
    // through to the area.
    static GtkWidget* WithControlLayer(GtkWidget* area, GtkWidget* fixed)
    {
        GtkWidget* overlay = gtk_overlay_new();
        gtk_container_add(GTK_CONTAINER(overlay), area);
        gtk_overlay_add_overlay(GTK_OVERLAY(overlay), fixed);
        gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(overlay), fixed, TRUE);
        return overlay;
    }

    static void ShowControl(WinObj& w, const Native& n)
    {
        PlaceControlWidget(n.fixed, n.ctl, w.client, n.scale);
        ShowControlState(w, n.ctl);
    }

    GtkWidget* FixedOf(WINDOW win)
    {
        const auto it = mNatives.find(win);
        return it == mNatives.end() ? nullptr : it->second.fixed;
    }

    GtkWidget* MakeArea(const WinObj& w)
    {
        GtkWidget* area = gtk_drawing_area_new();
        gtk_widget_set_can_focus(area, TRUE);
        gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK
                                        | GDK_KEY_PRESS_MASK);
        gtk_widget_set_size_request(area, std::max(w.Width(), 1), std::max(w.Height(), 1));
        kit::detail::ConnectAreaHook(area, &GtkBackend::WindowOfWidget);
        g_signal_connect(area, "draw", G_CALLBACK(&GtkBackend::OnDraw), Tag(w.handle));
        g_signal_connect(area, "size-allocate", G_CALLBACK(&GtkBackend::OnSizeAllocate), Tag(w.handle));
        g_signal_connect(area, "button-press-event", G_CALLBACK(&GtkBackend::OnButton), Tag(w.handle));
        g_signal_connect(area, "button-release-event", G_CALLBACK(&GtkBackend::OnButton), Tag(w.handle));
        g_signal_connect(area, "motion-notify-event", G_CALLBACK(&GtkBackend::OnMotion), Tag(w.handle));
        g_signal_connect(area, "key-press-event", G_CALLBACK(&GtkBackend::OnKey), Tag(w.handle));
        return area;
    }

    static void ConnectClose(GtkWidget* top, WINDOW win)
    {
        g_signal_connect(top, "delete-event", G_CALLBACK(&GtkBackend::OnDelete), Tag(win));
    }

    // Keys that no child window took go to the task window (after the
    // window's own handling, which hands them to the focused child first);
    // the task window also learns when it gains or loses the focus.
    static void ConnectTaskInput(GtkWidget* top, WINDOW win)
    {
        gtk_widget_add_events(top, GDK_KEY_PRESS_MASK | GDK_FOCUS_CHANGE_MASK);
        g_signal_connect_after(top, "key-press-event", G_CALLBACK(&GtkBackend::OnKey), Tag(win));
        g_signal_connect(top, "focus-in-event", G_CALLBACK(&GtkBackend::OnFocus), Tag(win));
        g_signal_connect(top, "focus-out-event", G_CALLBACK(&GtkBackend::OnFocus), Tag(win));
    }

    static void DisconnectAll(GtkWidget* outer, WINDOW win)
    {
        g_signal_handlers_disconnect_by_data(outer, Tag(win));
        if (GTK_IS_BIN(outer))
            if (GtkWidget* child = gtk_bin_get_child(GTK_BIN(outer)))
                g_signal_handlers_disconnect_by_data(child, Tag(win));
    }

    static GtkBackend& Self() { return static_cast<GtkBackend&>(TheBackend()); }

    static void DispatchAndRun(WINDOW win, EVENT& event)
    {
        Dispatch(win, event);
        RunQueue();
    }

    static gboolean OnIdle(gpointer self)
    {
        static_cast<GtkBackend*>(self)->mWakePending = false;
        RunQueue();
        return G_SOURCE_REMOVE;
    }

    static gboolean OnTimer(gpointer data)
    {
        const long id = static_cast<long>(reinterpret_cast<intptr_t>(data));
        GtkBackend& self = Self();
        self.mFiring = id;
        FireTimer(id);
        self.mFiring = 0;
        return self.mTimers.contains(id) ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
    }

    static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer tag)
    {
        WinObj* w = Find(Handle(tag));
        if (!w)
            return FALSE;
        GtkBackend& self = Self();
        self.mPainting = w->handle;
        PaintNow(*w);
        self.mPainting = NULL_WIN;
        if ((w = Find(Handle(tag))) == nullptr)
            return FALSE;
        cairo_set_source_surface(cr, Surface(*w), 0, 0);
        cairo_paint(cr);
        return TRUE;
    }

    static void OnSizeAllocate(GtkWidget*, GdkRectangle* alloc, gpointer tag)
    {
        WinObj* w = Find(Handle(tag));
        if (w && (alloc->width != w->Width() || alloc->height != w->Height()))
            ResizeClient(*w, alloc->width, alloc->height);
    }

    // A top-level window the window manager moved: the kit takes its new
    // place and the native hook hears of the move. The place is read as
    // gtk_window_move sets it (the frame's corner), so that placing the
    // window again never shifts it by its frame.
    static gboolean OnConfigure(GtkWidget* top, GdkEventConfigure*, gpointer tag)
    {
        int x = 0, y = 0;
        gtk_window_get_position(GTK_WINDOW(top), &x, &y);
        if (WinObj* w = Find(Handle(tag)))
            MovedByUser(*w, x, y);
        return FALSE;
    }

    static gboolean OnButton(GtkWidget* area, GdkEventButton* e, gpointer tag)
    {
        EVENT_TYPE type = E_MOUSE_UP;
        if (e->type == GDK_BUTTON_PRESS) {
            type = E_MOUSE_DOWN;
            gtk_widget_grab_focus(area);
        } else if (e->type == GDK_2BUTTON_PRESS) {
            type = E_MOUSE_DBL;
        } else if (e->type != GDK_BUTTON_RELEASE) {
            return TRUE;
        }
        EVENT event = MakeEvent(type);
        event.v.mouse.where = {static_cast<int32_t>(e->y), static_cast<int32_t>(e->x)};
        event.v.mouse.button = ButtonOf(e->button);
        event.v.mouse.shift = (e->state & GDK_SHIFT_MASK) != 0;
        event.v.mouse.control = (e->state & GDK_CONTROL_MASK) != 0;
        DispatchAndRun(Handle(tag), event);
        return TRUE;
    }

    static gboolean OnMotion(GtkWidget*, GdkEventMotion* e, gpointer tag)
    {
        EVENT event = MakeEvent(E_MOUSE_MOVE);
        event.v.mouse.where = {static_cast<int32_t>(e->y), static_cast<int32_t>(e->x)};
        event.v.mouse.shift = (e->state & GDK_SHIFT_MASK) != 0;
        event.v.mouse.control = (e->state & GDK_CONTROL_MASK) != 0;
        DispatchAndRun(Handle(tag), event);
        return TRUE;
    }

    static gboolean OnKey(GtkWidget*, GdkEventKey* e, gpointer tag)
    {
        const bool shift = (e->state & GDK_SHIFT_MASK) != 0;
        const bool control = (e->state & GDK_CONTROL_MASK) != 0;
        const int code = kit::detail::KitKeyCode(e->keyval, shift, control);
        if (code < 0)
            return FALSE;
        EVENT event = MakeEvent(E_CHAR);
        event.v.chr.ch = static_cast<short>(code);
        event.v.chr.shift = shift;
        event.v.chr.control = control;
        DispatchAndRun(Handle(tag), event);
        return TRUE;
    }

    // The end of the session (SIGTERM) asks the program whether it may
    // quit, as the kit's quit query; watched once the task window exists.
    void WatchSessionEnd()
    {
        if (mSessionEnd == 0)
            mSessionEnd = g_unix_signal_add(SIGTERM, &GtkBackend::OnSessionEnd, this);
    }

    static gboolean OnSessionEnd(gpointer)
    {
        const WINDOW task = TaskWindow();
        if (task != NULL_WIN) {
            EVENT event = MakeEvent(E_QUIT);
            event.v.query.query = 1;
            DispatchAndRun(task, event);
        }
        return G_SOURCE_CONTINUE;
    }

    static gboolean OnFocus(GtkWidget*, GdkEventFocus* e, gpointer tag)
    {
        EVENT event = MakeEvent(E_FOCUS);
        event.v.active.active = e->in ? 1 : 0;
        DispatchAndRun(Handle(tag), event);
        return FALSE;
    }

    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer tag)
    {
        // The program decides: its handler destroys the window or refuses.
        EVENT event = MakeEvent(E_CLOSE);
        DispatchAndRun(Handle(tag), event);
        return TRUE;
    }

    static void OnClipboardGet(GtkClipboard*, GtkSelectionData* sel, guint info, gpointer owner)
    {
        const auto& formats = *static_cast<std::map<std::string, std::string>*>(owner);
        auto it = formats.begin();
        std::advance(it, std::min<size_t>(info, formats.size() - 1));
        if (it->first == CB_TEXT) {
            const std::string utf8 = Cp1252ToUtf8(it->second);
            gtk_selection_data_set_text(sel, utf8.data(), static_cast<gint>(utf8.size()));
        } else {
            gtk_selection_data_set(sel, gtk_selection_data_get_target(sel), 8,
                                   reinterpret_cast<const guchar*>(it->second.data()),
                                   static_cast<gint>(it->second.size()));
        }
    }

    static void OnClipboardClear(GtkClipboard*, gpointer owner)
    {
        delete static_cast<std::map<std::string, std::string>*>(owner);
    }

    std::chrono::steady_clock::time_point mStart;
    GMainLoop* mLoop = nullptr;
    guint mSessionEnd = 0;
    std::atomic<bool> mWakePending{false};
    std::map<WINDOW, Native> mNatives;
    std::map<long, guint> mTimers;
    long mFiring = 0;
    WINDOW mPainting = NULL_WIN;
};

} // namespace

namespace kit {

bool UseGtkBackend()
{
    if (IsAppRunning())
        return false;
    if (TheBackend().Name() == std::string_view("gtk"))
        return true;
    gtk_disable_setlocale();
    if (!gtk_init_check(nullptr, nullptr))
        return false;
    InstallBackend(std::make_unique<GtkBackend>());
    kit::detail::InstallGtkFileDialogs(&GtkBackend::ControlsOf);
    kit::detail::InstallGtkWinState(&GtkBackend::WidgetOf, &GtkBackend::DrawingAreaOf);
    kit::detail::InstallGtkScreenHooks();
    kit::detail::InstallGtkPrinting();
    kit::detail::InstallGtkToolTips();
    kit::detail::InstallGtkOwnerRows();
    return true;
}

bool GrabShownPixels(WINDOW win, std::vector<COLOR>& rgb, int& width, int& height)
{
    if (TheBackend().Name() != std::string_view("gtk"))
        return false;
    GtkWidget* area = static_cast<GtkBackend&>(TheBackend()).AreaOf(win);
    GdkWindow* gdkWin = area ? gtk_widget_get_window(area) : nullptr;
    if (!gdkWin || !gtk_widget_get_mapped(area))
        return false;
    width = gtk_widget_get_allocated_width(area);
    height = gtk_widget_get_allocated_height(area);
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdkWin, 0, 0, width, height);
    if (!pixbuf)
        return false;
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const guchar* p = pixels + y * stride + x * channels;
            rgb[static_cast<size_t>(y * width + x)] = XVT_MAKE_COLOR(p[0], p[1], p[2]);
        }
    g_object_unref(pixbuf);
    return true;
}

bool ShownScreenRect(WINDOW win, RCT& rect)
{
    if (TheBackend().Name() != std::string_view("gtk"))
        return false;
    GtkWidget* widget = static_cast<GtkBackend&>(TheBackend()).ShownWidgetOf(win);
    if (!widget || !gtk_widget_get_mapped(widget))
        return false;
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GdkWindow* topWin = top ? gtk_widget_get_window(top) : nullptr;
    int x = 0, y = 0, originX = 0, originY = 0;
    if (!topWin || !gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y))
        return false;
    gdk_window_get_origin(topWin, &originX, &originY);
    rect.left = originX + x;
    rect.top = originY + y;
    rect.right = rect.left + gtk_widget_get_allocated_width(widget);
    rect.bottom = rect.top + gtk_widget_get_allocated_height(widget);
    return true;
}

} // namespace kit
