// Native scroll bars of child windows on GTK (see GtkScrollBars.h).
#include "platform/kit/gtk/GtkScrollBars.h"

#include "platform/kit/Core.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/WinState.h"

namespace kit::detail {
namespace {

constexpr const char* kWinKey = "zlx-sbar-win";

short ScrollCode(GtkScrollType scroll)
{
    switch (scroll) {
    case GTK_SCROLL_STEP_BACKWARD:
    case GTK_SCROLL_STEP_UP:
    case GTK_SCROLL_STEP_LEFT: return SC_LINE_UP;
    case GTK_SCROLL_STEP_FORWARD:
    case GTK_SCROLL_STEP_DOWN:
    case GTK_SCROLL_STEP_RIGHT: return SC_LINE_DOWN;
    case GTK_SCROLL_PAGE_BACKWARD:
    case GTK_SCROLL_PAGE_UP:
    case GTK_SCROLL_PAGE_LEFT: return SC_PAGE_UP;
    case GTK_SCROLL_PAGE_FORWARD:
    case GTK_SCROLL_PAGE_DOWN:
    case GTK_SCROLL_PAGE_RIGHT: return SC_PAGE_DOWN;
    default: return SC_THUMB;
    }
}

// The user moved a bar: the window hears which way, and where the thumb
// went for a drag or a jump.
gboolean OnChangeValue(GtkRange* range, GtkScrollType scroll, gdouble value, gpointer vertical)
{
    const auto win = static_cast<WINDOW>(g_object_get_data(G_OBJECT(range), kWinKey));
    if (!Find(win))
        return FALSE;
    EVENT event = MakeEvent(GPOINTER_TO_INT(vertical) ? E_VSCROLL : E_HSCROLL);
    event.v.scroll.what = ScrollCode(scroll);
    event.v.scroll.pos = static_cast<short>(value);
    PostEvent(win, event);
    return FALSE;
}

GtkWidget* MakeBar(GtkOrientation orientation, WINDOW win)
{
    GtkAdjustment* adjustment = gtk_adjustment_new(0, 0, 100, 1, 10, 10);
    GtkWidget* bar = gtk_scrollbar_new(orientation, adjustment);
    g_object_set_data(G_OBJECT(bar), kWinKey, win);
    const bool vertical = orientation == GTK_ORIENTATION_VERTICAL;
    g_signal_connect(bar, "change-value", G_CALLBACK(OnChangeValue), GINT_TO_POINTER(vertical ? 1 : 0));
    return bar;
}

} // namespace

GtkWidget* WithNativeScrollBars(GtkWidget* area, WINDOW win, long style)
{
    if (!(style & (WSTYLE_VSCROLL | WSTYLE_HSCROLL)))
        return area;
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_attach(GTK_GRID(grid), area, 0, 0, 1, 1);
    if (style & WSTYLE_VSCROLL)
        gtk_grid_attach(GTK_GRID(grid), MakeBar(GTK_ORIENTATION_VERTICAL, win), 1, 0, 1, 1);
    if (style & WSTYLE_HSCROLL)
        gtk_grid_attach(GTK_GRID(grid), MakeBar(GTK_ORIENTATION_HORIZONTAL, win), 0, 1, 1, 1);
    return grid;
}

} // namespace kit::detail
