// The toplevel windows' captured events become raw messages for the hook;
// the display's monitors, theme metrics and modifier states answer the
// kit's screen queries.
#include "platform/kit/gtk/GtkNativeHook.h"

#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/gtk/GtkColorDialog.h"
#include "platform/kit/gtk/GtkFontDialog.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kit::detail {

namespace {

WidgetToWindow gLookup = nullptr;

// The virtual key of a GDK key value for the keys the program reads; 0 for
// the others (they reach the kit as characters only).
int VirtualKey(unsigned keyval)
{
    switch (keyval) {
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R: return VK_SHIFT;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R: return VK_CONTROL;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R: return VK_ALT;
    case GDK_KEY_Up: return VK_UP;
    case GDK_KEY_Down: return VK_DOWN;
    default: break;
    }
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12)
        return VK_F1 + int(keyval - GDK_KEY_F1);
    return 0;
}

WINDOW WindowOf(GdkEvent* event)
{
    GtkWidget* widget = gtk_get_event_widget(event);
    return widget && gLookup ? gLookup(widget) : NULL_WIN;
}

PNT RootPoint(double x, double y)
{
    return {int32_t(std::lround(y)), int32_t(std::lround(x))};
}

int WheelDelta(const GdkEventScroll* e)
{
    switch (e->direction) {
    case GDK_SCROLL_UP: return WHEEL_NOTCH;
    case GDK_SCROLL_DOWN: return -WHEEL_NOTCH;
    case GDK_SCROLL_SMOOTH: return e->delta_y < 0 ? WHEEL_NOTCH : e->delta_y > 0 ? -WHEEL_NOTCH : 0;
    default: return 0;
    }
}

// The raw message of an event, or false for events the hook does not see.
bool ToRaw(GdkEvent* event, RawMsg& msg)
{
    switch (event->type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE: {
        msg.key = VirtualKey(event->key.keyval);
        if (msg.key == 0)
            return false;
        const bool alt = (event->key.state & GDK_MOD1_MASK) != 0 && msg.key != VK_ALT;
        msg.kind = event->type == GDK_KEY_RELEASE ? RawKind::KeyUp : alt ? RawKind::SysKeyDown : RawKind::KeyDown;
        return true;
    }
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE: {
        const bool down = event->type == GDK_BUTTON_PRESS;
        msg.screen = RootPoint(event->button.x_root, event->button.y_root);
        if (event->button.button == 1)
            msg.kind = down ? RawKind::LButtonDown : RawKind::LButtonUp;
        else if (event->button.button == 2)
            msg.kind = down ? RawKind::MButtonDown : RawKind::MButtonUp;
        else if (event->button.button == 3 && down)
            msg.kind = RawKind::RButtonDown;
        else
            return false;
        return true;
    }
    case GDK_MOTION_NOTIFY:
        msg.kind = RawKind::MouseMove;
        msg.screen = RootPoint(event->motion.x_root, event->motion.y_root);
        return true;
    case GDK_SCROLL:
        msg.kind = RawKind::Wheel;
        msg.screen = RootPoint(event->scroll.x_root, event->scroll.y_root);
        msg.delta = WheelDelta(&event->scroll);
        return msg.delta != 0;
    default: return false;
    }
}

gboolean OnInput(GtkWidget*, GdkEvent* event, gpointer)
{
    RawMsg msg;
    if (!ToRaw(event, msg))
        return FALSE;
    msg.win = WindowOf(event);
    long result = 0;
    return RunNativeHook(msg, &result) ? FALSE : TRUE;
}

gboolean OnBarInput(GtkWidget* bar, GdkEvent* event, gpointer data)
{
    if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE)
        return FALSE;
    return OnInput(bar, event, data);
}

std::vector<RCT> Monitors()
{
    std::vector<RCT> rects;
    GdkDisplay* display = gdk_display_get_default();
    const int n = display ? std::min(gdk_display_get_n_monitors(display), 24) : 0;
    for (int i = 0; i < n; ++i) {
        GdkRectangle g;
        gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &g);
        rects.push_back({g.y, g.x, g.y + g.height, g.x + g.width});
    }
    return rects;
}

// The natural height (or width) of a fresh widget in the current theme.
int NaturalSize(GtkWidget* widget, bool width)
{
    g_object_ref_sink(widget);
    int minimum = 0, natural = 0;
    if (width)
        gtk_widget_get_preferred_width(widget, &minimum, &natural);
    else
        gtk_widget_get_preferred_height(widget, &minimum, &natural);
    gtk_widget_destroy(widget);
    g_object_unref(widget);
    return natural;
}

// The toplevel widget that shows the kit's task window, or null.
GtkWidget* TaskTop()
{
    const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    GtkWidget* found = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t && !found && gLookup; t = t->next)
        if (task != NULL_WIN && gLookup(GTK_WIDGET(t->data)) == task)
            found = GTK_WIDGET(t->data);
    g_list_free(tops);
    return found;
}

// The window manager's decoration of the shown task window: its frame
// width, frame height (the bottom border) and caption height (the top
// border less the frame). -1 while the window is not shown or has no
// caption (a display without a window manager): the kit's table holds.
// The frame's extents come from the server, the window's height from
// GDK's copy, which lags behind a resize not yet confirmed: the bottom
// border is therefore never taken larger than the top one.
long FrameMetric(ATTR_NUM attr)
{
    GtkWidget* top = TaskTop();
    GdkWindow* gw = top && gtk_widget_get_mapped(top) ? gtk_widget_get_window(top) : nullptr;
    if (gw == nullptr)
        return -1;
    GdkRectangle frame{};
    gdk_window_get_frame_extents(gw, &frame);
    int x = 0, y = 0;
    gdk_window_get_origin(gw, &x, &y);
    const int left = x - frame.x;
    const int topBorder = y - frame.y;
    const int bottom = frame.y + frame.height - (y + gdk_window_get_height(gw));
    if (topBorder <= 0)
        return -1;
    switch (attr) {
    case ATTR_FRAME_WIDTH: return std::max(left, 0);
    case ATTR_FRAME_HEIGHT: return std::clamp(bottom, 0, topBorder);
    default: return std::max(topBorder - bottom, 0);
    }
}

long MeasureMetric(ATTR_NUM attr)
{
    switch (attr) {
    case ATTR_FRAME_WIDTH:
    case ATTR_FRAME_HEIGHT:
    case ATTR_TITLE_HEIGHT: return FrameMetric(attr);
    case ATTR_CTL_BUTTON_HEIGHT: return NaturalSize(gtk_button_new_with_label("OK"), false);
    case ATTR_CTL_EDIT_HEIGHT: return NaturalSize(gtk_entry_new(), false);
    case ATTR_CTL_STATIC_TEXT_HEIGHT: return NaturalSize(gtk_label_new("Ag"), false);
    case ATTR_CTL_HSCROLL_HEIGHT: return NaturalSize(gtk_scrollbar_new(GTK_ORIENTATION_HORIZONTAL, nullptr), false);
    case ATTR_CTL_VSCROLL_WIDTH: return NaturalSize(gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, nullptr), true);
    default: return -1;
    }
}

std::map<ATTR_NUM, long>& MetricCache()
{
    static std::map<ATTR_NUM, long> cache;
    return cache;
}

// Measured once per theme.
long Metric(ATTR_NUM attr)
{
    auto& cache = MetricCache();
    const auto it = cache.find(attr);
    if (it != cache.end())
        return it->second;
    const long value = MeasureMetric(attr);
    const long usable = value > 0 ? value : -1;
    // The decoration is known only once the task window is shown.
    if (usable > 0 || (attr != ATTR_FRAME_WIDTH && attr != ATTR_FRAME_HEIGHT && attr != ATTR_TITLE_HEIGHT))
        cache[attr] = usable;
    return usable;
}

int KeyDown(int vk)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkKeymap* keymap = display ? gdk_keymap_get_for_display(display) : nullptr;
    if (keymap == nullptr)
        return -1;
    const unsigned state = gdk_keymap_get_modifier_state(keymap);
    switch (vk) {
    case VK_SHIFT: return (state & GDK_SHIFT_MASK) ? 1 : 0;
    case VK_CONTROL: return (state & GDK_CONTROL_MASK) ? 1 : 0;
    case VK_ALT: return (state & GDK_MOD1_MASK) ? 1 : 0;
    default: return -1;
    }
}

// The kit window that the display shows under the pointer, when the
// pointer stands at the point; other points are left to the kit's model.
bool WindowAt(PNT where, WINDOW* win)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (pointer == nullptr || gLookup == nullptr)
        return false;
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    if (x != where.h || y != where.v)
        return false;
    GdkWindow* under = gdk_device_get_window_at_position(pointer, nullptr, nullptr);
    *win = NULL_WIN;
    gpointer data = nullptr;
    if (under != nullptr)
        gdk_window_get_user_data(under, &data);
    for (GtkWidget* w = data ? GTK_WIDGET(data) : nullptr; w && *win == NULL_WIN; w = gtk_widget_get_parent(w))
        *win = gLookup(w);
    return true;
}

// A new theme: the metrics are measured anew and the program hears of it.
void OnThemeChanged(GObject*, GParamSpec*, gpointer)
{
    MetricCache().clear();
    RawMsg msg;
    msg.kind = RawKind::ThemeChanged;
    (void)RunNativeHook(msg);
}

} // namespace

void ConnectNativeHook(GtkWidget* top, WidgetToWindow lookup)
{
    gLookup = lookup;
    gtk_widget_add_events(top, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK);
    g_signal_connect(top, "key-press-event", G_CALLBACK(&OnInput), nullptr);
    g_signal_connect(top, "key-release-event", G_CALLBACK(&OnInput), nullptr);
}

void ConnectAreaHook(GtkWidget* area, WidgetToWindow lookup)
{
    gLookup = lookup;
    gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK
                                    | GDK_POINTER_MOTION_MASK);
    for (const char* signal : {"button-press-event", "button-release-event", "scroll-event", "motion-notify-event"})
        g_signal_connect(area, signal, G_CALLBACK(&OnInput), nullptr);
}

void ConnectBarHook(GtkWidget* bar)
{
    // The bar's own gesture takes the presses before the button signals:
    // the hook hears them on the general event signal, which comes first.
    gtk_widget_add_events(bar, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
    g_signal_connect(bar, "event", G_CALLBACK(&OnBarInput), nullptr);
}

void InstallGtkScreenHooks()
{
    ScreenHooks hooks;
    hooks.Monitors = &Monitors;
    hooks.Metric = &Metric;
    hooks.KeyDown = &KeyDown;
    hooks.WindowAt = &WindowAt;
    SetScreenHooks(hooks);
    InstallGtkFontDialog();
    InstallGtkColorDialog();
    if (GtkSettings* settings = gtk_settings_get_default())
        g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(&OnThemeChanged), nullptr);
}

} // namespace kit::detail
