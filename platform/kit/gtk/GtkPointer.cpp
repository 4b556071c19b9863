// The mouse pointer on GTK (see GtkPointer.h).
#include "platform/kit/gtk/GtkPointer.h"

#include "platform/kit/Pointer.h"

#include <gtk/gtk.h>

namespace kit::detail {
namespace {

// The pointer device of the default seat, or none.
GdkDevice* DefaultPointer()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    return pointer;
}

// Where the pointer is, from the default seat's pointer device.
bool PointerPos(PNT* where)
{
    GdkDevice* pointer = DefaultPointer();
    if (!pointer)
        return false;
    gint x = 0;
    gint y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    *where = PNT{y, x};
    return true;
}

// The window the pointer is hidden over, with the cursor it had.
struct HiddenOver {
    GdkWindow* window = nullptr;
    GdkCursor* cursor = nullptr;
};

HiddenOver& Hidden()
{
    static HiddenOver hidden;
    return hidden;
}

void ShowPointerOverWindow(bool show)
{
    HiddenOver& h = Hidden();
    if (show) {
        if (h.window) {
            gdk_window_set_cursor(h.window, h.cursor);
            g_object_remove_weak_pointer(G_OBJECT(h.window), reinterpret_cast<gpointer*>(&h.window));
        }
        if (h.cursor)
            g_object_unref(h.cursor);
        h = HiddenOver{};
        return;
    }
    GdkDevice* pointer = DefaultPointer();
    GdkWindow* over = pointer ? gdk_device_get_window_at_position(pointer, nullptr, nullptr) : nullptr;
    if (!over || h.window)
        return;
    h.window = over;
    g_object_add_weak_pointer(G_OBJECT(over), reinterpret_cast<gpointer*>(&h.window));
    if (GdkCursor* had = gdk_window_get_cursor(over))
        h.cursor = GDK_CURSOR(g_object_ref(had));
    GdkCursor* none = gdk_cursor_new_from_name(gdk_device_get_display(pointer), "none");
    gdk_window_set_cursor(over, none);
    if (none)
        g_object_unref(none);
}

} // namespace

void InstallGtkPointer()
{
    SetPointerHooks({&PointerPos, &ShowPointerOverWindow});
}

} // namespace kit::detail
