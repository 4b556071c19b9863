// Native scroll bars of child windows on GTK (see GtkScrollBars.h).
#include "platform/kit/gtk/GtkScrollBars.h"

#include "platform/kit/Core.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Pointer.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/WinState.h"

#include <algorithm>
#include <map>
#include <utility>

namespace kit::detail {
namespace {

constexpr const char* kWinKey = "zlx-sbar-win";

// The GTK bars of each window by bar type, to show what the program sets.
std::map<std::pair<WINDOW, int>, GtkWidget*>& Shown()
{
    static std::map<std::pair<WINDOW, int>, GtkWidget*> shown;
    return shown;
}

// The kit's range, thumb and position on the bar's adjustment: the thumb
// is the page, and a bar without thumb size shows a thumb of one unit.
void ShowBar(WINDOW win, SCROLL_TYPE type)
{
    const auto it = Shown().find({win, int(type)});
    if (it == Shown().end())
        return;
    int min = 0;
    int max = 0;
    xvt_sbar_get_range(win, type, &min, &max);
    const int page = std::max(xvt_sbar_get_proportion(win, type), 1);
    GtkAdjustment* adj = gtk_range_get_adjustment(GTK_RANGE(it->second));
    gtk_adjustment_configure(adj, xvt_sbar_get_pos(win, type), min, max + (page == 1 ? 1 : 0), 1,
                             std::max(page, 1), page);
}

// Where the pointer is, from the default seat's pointer device.
bool PointerPos(PNT* where)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer)
        return false;
    gint x = 0;
    gint y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    *where = PNT{y, x};
    return true;
}

// The hooks go in with the first bar: the kit then shows its bars' state
// here, and asks GTK where the pointer is.
void InstallHooks()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    kit::detail::SetScrollBarHooks({&ShowBar});
    kit::detail::SetPointerHooks({&PointerPos});
}

void OnBarDestroyed(GtkWidget* bar, gpointer)
{
    std::erase_if(Shown(), [bar](const auto& e) { return e.second == bar; });
}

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
    g_signal_connect(bar, "destroy", G_CALLBACK(OnBarDestroyed), nullptr);
    InstallHooks();
    const SCROLL_TYPE type = vertical ? VSCROLL : HSCROLL;
    Shown()[{win, int(type)}] = bar;
    ShowBar(win, type);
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
