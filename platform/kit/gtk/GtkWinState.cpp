// Cursors, style options, pointer grab and raise on GTK.
#include "platform/kit/gtk/GtkWinState.h"

#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/WinState.h"

namespace kit::detail {
namespace {

GtkWidget* (*gWidgetOf)(WINDOW) = nullptr;
GtkWidget* (*gAreaOf)(WINDOW) = nullptr;
GdkSeat* gGrabbedSeat = nullptr;

// The cursor shapes by number; numbers without a shape of their own (the
// input modes' cursors) show the cross hair of a drawing tool.
const char* CursorName(int cursor)
{
    switch (cursor) {
    case CURSOR_ARROW: return "default";
    case CURSOR_IBEAM: return "text";
    case CURSOR_WAIT: return "wait";
    case CURSOR_TABLE: return "cell";
    case CURSOR_MAP: return "grab";
    case CURSOR_COLUMN_BORDER: return "col-resize";
    case CURSOR_TABLE_HEADING: return "pointer";
    case CURSOR_DRAG_OK: return "copy";
    case CURSOR_DRAG_REFUSED: return "not-allowed";
    case CURSOR_PICT_CORNER_1: return "nw-resize";
    case CURSOR_PICT_CORNER_2: return "se-resize";
    default: return "crosshair";
    }
}

void SetCursorOn(GtkWidget* widget)
{
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window)
        return;
    const int cursor = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "zlx-cursor"));
    GdkCursor* shape = gdk_cursor_new_from_name(gdk_window_get_display(window), CursorName(cursor));
    gdk_window_set_cursor(window, shape);
    if (shape)
        g_object_unref(shape);
}

void OnRealize(GtkWidget* widget, gpointer)
{
    SetCursorOn(widget);
}

// The grab goes to the window's drawing area, whose handlers take the
// moves and the release of the drag; a grab of a top-level window's frame
// would hand them to the frame, and the release that ends the grab would
// never come.
void Trap(WINDOW win)
{
    GtkWidget* widget = gAreaOf ? gAreaOf(win) : nullptr;
    if (!widget && gWidgetOf)
        widget = gWidgetOf(win);
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window)
        return;
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
    if (gdk_seat_grab(seat, window, GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE, nullptr, nullptr, nullptr, nullptr) ==
        GDK_GRAB_SUCCESS)
        gGrabbedSeat = seat;
}

void Release()
{
    if (gGrabbedSeat)
        gdk_seat_ungrab(gGrabbedSeat);
    gGrabbedSeat = nullptr;
}

// The held buttons of the seat's pointer as the display server knows
// them. The primary button is the first one; a left-handed setting swaps
// the buttons before GDK numbers them.
int ButtonState(short button)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkDevice* pointer = display ? gdk_seat_get_pointer(gdk_display_get_default_seat(display)) : nullptr;
    GdkWindow* root = display ? gdk_screen_get_root_window(gdk_display_get_default_screen(display)) : nullptr;
    const unsigned bit = button == MOUSE_BUTTON_PRIMARY     ? unsigned(GDK_BUTTON1_MASK)
                         : button == MOUSE_BUTTON_SECONDARY ? unsigned(GDK_BUTTON3_MASK)
                         : button == MOUSE_BUTTON_MIDDLE    ? unsigned(GDK_BUTTON2_MASK)
                                                            : 0u;
    if (!pointer || !root || bit == 0)
        return -1;
    GdkModifierType mask{};
    gdk_device_get_state(pointer, root, nullptr, &mask);
    return (unsigned(mask) & bit) != 0 ? 1 : 0;
}

void Raise(WINDOW win)
{
    GtkWidget* widget = gWidgetOf ? gWidgetOf(win) : nullptr;
    if (!widget)
        return;
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    if (GTK_IS_WINDOW(top) && top == widget)
        gtk_window_present(GTK_WINDOW(top));
    else if (GdkWindow* window = gtk_widget_get_window(widget))
        gdk_window_raise(window);
}

void Show(WINDOW win, ShowState state)
{
    GtkWidget* widget = gWidgetOf ? gWidgetOf(win) : nullptr;
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    if (!top || !GTK_IS_WINDOW(top))
        return;
    // A child of the task window has no native window state of its own.
    const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    GtkWidget* taskWidget = gWidgetOf(task);
    if (win != task && taskWidget && gtk_widget_get_toplevel(taskWidget) == top)
        return;
    GtkWindow* window = GTK_WINDOW(top);
    switch (state) {
    case ShowState::Minimised: gtk_window_iconify(window); break;
    case ShowState::Maximised: gtk_window_maximize(window); break;
    case ShowState::Normal:
        gtk_window_deiconify(window);
        gtk_window_unmaximize(window);
        break;
    }
}

gboolean OnWindowState(GtkWidget*, GdkEventWindowState* e, gpointer win)
{
    const GdkWindowState s = e->new_window_state;
    const ShowState state = (s & GDK_WINDOW_STATE_ICONIFIED)   ? ShowState::Minimised
                            : (s & GDK_WINDOW_STATE_MAXIMIZED) ? ShowState::Maximised
                                                               : ShowState::Normal;
    NoteWindowShowState(static_cast<WINDOW>(win), state);
    return FALSE;
}

} // namespace

void WatchGtkShowState(GtkWidget* top, WINDOW win)
{
    if (top && GTK_IS_WINDOW(top))
        g_signal_connect(top, "window-state-event", G_CALLBACK(OnWindowState), win);
}

void ApplyGtkCursor(GtkWidget* widget, int cursor)
{
    if (!widget)
        return;
    g_object_set_data(G_OBJECT(widget), "zlx-cursor", GINT_TO_POINTER(cursor));
    if (!g_object_get_data(G_OBJECT(widget), "zlx-cursor-hooked")) {
        g_object_set_data(G_OBJECT(widget), "zlx-cursor-hooked", GINT_TO_POINTER(1));
        g_signal_connect(widget, "realize", G_CALLBACK(OnRealize), nullptr);
    }
    SetCursorOn(widget);
}

void ApplyGtkStyleOptions(GtkWidget* top, long style)
{
    if (!top || !GTK_IS_WINDOW(top))
        return;
    if (style & (WSTYLE_NO_CAPTION | WSTYLE_NO_BORDER))
        gtk_window_set_decorated(GTK_WINDOW(top), FALSE);
    if (style & WSTYLE_SIZING_FRAME)
        gtk_window_set_resizable(GTK_WINDOW(top), TRUE);
    if (style & WSTYLE_TOOL_WINDOW)
        gtk_window_set_type_hint(GTK_WINDOW(top), GDK_WINDOW_TYPE_HINT_UTILITY);
}

void InstallGtkWinState(GtkWidget* (*widgetOf)(WINDOW win), GtkWidget* (*areaOf)(WINDOW win))
{
    gWidgetOf = widgetOf;
    gAreaOf = areaOf;
    SetWinStateHooks({.Trap = Trap, .Release = Release, .Raise = Raise, .Show = Show, .ButtonState = ButtonState});
}

} // namespace kit::detail
