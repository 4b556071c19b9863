// Native scroll bars of child windows on GTK (see GtkScrollBars.h).
#include "platform/kit/gtk/GtkScrollBars.h"
#include "platform/kit/gtk/GtkNativeHook.h"
#include "platform/kit/gtk/GtkPointer.h"

#include "platform/kit/Core.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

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

// The hooks go in with the first bar: the kit then shows its bars' state
// here, and asks GTK about the pointer.
void InstallHooks()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    kit::detail::SetScrollBarHooks({&ShowBar});
    InstallGtkPointer();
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
// went for a drag or a jump (E_HSCROLL or E_VSCROLL for its own bars,
// E_CONTROL to the parent for a scroll-bar control). A window's own bar
// is heard at once, while the button that moves it is still held: the
// graphic window scrolls only then.
gboolean OnChangeValue(GtkRange* range, GtkScrollType scroll, gdouble value, gpointer type)
{
    const auto win = static_cast<WINDOW>(g_object_get_data(G_OBJECT(range), kWinKey));
    if (!Find(win))
        return FALSE;
    const auto bar = SCROLL_TYPE(GPOINTER_TO_INT(type));
    if (bar == HVSCROLL) {
        kit::InjectScroll(win, bar, ScrollCode(scroll), static_cast<short>(value));
        return FALSE;
    }
    EVENT event{};
    event.type = bar == HSCROLL ? E_HSCROLL : E_VSCROLL;
    event.v.scroll.what = ScrollCode(scroll);
    event.v.scroll.pos = static_cast<short>(value);
    xvt_win_dispatch_event(win, &event);
    return FALSE;
}

GtkWidget* MakeBar(GtkOrientation orientation, WINDOW win, SCROLL_TYPE type)
{
    GtkAdjustment* adjustment = gtk_adjustment_new(0, 0, 100, 1, 10, 10);
    GtkWidget* bar = gtk_scrollbar_new(orientation, adjustment);
    g_object_set_data(G_OBJECT(bar), kWinKey, win);
    g_signal_connect(bar, "change-value", G_CALLBACK(OnChangeValue), GINT_TO_POINTER(int(type)));
    g_signal_connect(bar, "destroy", G_CALLBACK(OnBarDestroyed), nullptr);
    ConnectBarHook(bar);
    InstallHooks();
    Shown()[{win, int(type)}] = bar;
    ShowBar(win, type);
    return bar;
}

GtkWidget* MakeBar(GtkOrientation orientation, WINDOW win)
{
    return MakeBar(orientation, win, orientation == GTK_ORIENTATION_VERTICAL ? VSCROLL : HSCROLL);
}

// A control's box keeps its own window above the parent's drawing area,
// which has a window of its own.
void RaiseOnMap(GtkWidget* box, gpointer)
{
    if (GdkWindow* own = gtk_widget_get_window(box))
        gdk_window_raise(own);
}

} // namespace

GtkWidget* WithNativeScrollBars(GtkWidget* area, WINDOW win)
{
    const bool vertical = HasScrollBar(win, VSCROLL);
    const bool horizontal = HasScrollBar(win, HSCROLL);
    if (!vertical && !horizontal)
        return area;
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_attach(GTK_GRID(grid), area, 0, 0, 1, 1);
    if (vertical)
        gtk_grid_attach(GTK_GRID(grid), MakeBar(GTK_ORIENTATION_VERTICAL, win), 1, 0, 1, 1);
    if (horizontal)
        gtk_grid_attach(GTK_GRID(grid), MakeBar(GTK_ORIENTATION_HORIZONTAL, win), 0, 1, 1, 1);
    return grid;
}

GtkWidget* MakeScrollControl(WINDOW ctl, bool vertical)
{
    GtkWidget* box = gtk_event_box_new();
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(box), TRUE);
    gtk_container_add(GTK_CONTAINER(box),
                      MakeBar(vertical ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL, ctl, HVSCROLL));
    g_signal_connect(box, "map", G_CALLBACK(RaiseOnMap), nullptr);
    return box;
}

void PlaceScrollControl(GtkWidget* box, const WinObj& ctl)
{
    const WinObj* parent = Find(ctl.parent);
    GtkWidget* holder = gtk_widget_get_parent(box);
    if (!parent || !holder || !GTK_IS_FIXED(holder))
        return;
    // The part of the control inside its window; a control wholly outside
    // is not shown (the program parks controls there while not needed).
    const int left = std::max<int>(ctl.client.left, 0);
    const int top = std::max<int>(ctl.client.top, 0);
    const int right = std::min<int>(ctl.client.right, parent->Width());
    const int bottom = std::min<int>(ctl.client.bottom, parent->Height());
    if (!ctl.visible || !parent->visible || right <= left || bottom <= top) {
        gtk_widget_hide(box);
        return;
    }
    gtk_fixed_move(GTK_FIXED(holder), box, left, top);
    gtk_widget_set_size_request(box, right - left, bottom - top);
    gtk_widget_show(box);
    RaiseOnMap(box, nullptr);
}

} // namespace kit::detail
