// Slider controls on GTK (see GtkSlider.h).
#include "platform/kit/gtk/GtkSlider.h"

#include "platform/kit/Core.h"
#include "platform/kit/Cp1252.h"
#include "platform/kit/Slider.h"

#include <map>

namespace kit::detail {
namespace {

constexpr const char* kCtlKey = "zlx-slider-ctl";
constexpr int kTipGap = 8;

struct Shown {
    GtkWidget* scale = nullptr;
    GtkWidget* tip = nullptr; // pop-up window with a label, made on first use
};

std::map<WINDOW, Shown>& Sliders()
{
    static std::map<WINDOW, Shown> sliders;
    return sliders;
}

// The kit's range, page and position on the scale's adjustment.
void ShowSlider(WINDOW ctl)
{
    const auto it = Sliders().find(ctl);
    if (it == Sliders().end())
        return;
    int min = 0;
    int max = 0;
    SliderGetRange(ctl, &min, &max);
    GtkAdjustment* adj = gtk_range_get_adjustment(GTK_RANGE(it->second.scale));
    gtk_adjustment_configure(adj, SliderGetPos(ctl), min, max, 1, SliderGetPageSize(ctl), 0);
}

// The tip beside the slider, at the pointer's height.
void ShowTip(WINDOW ctl)
{
    const auto it = Sliders().find(ctl);
    if (it == Sliders().end())
        return;
    Shown& s = it->second;
    if (!SliderTipShown(ctl)) {
        if (s.tip)
            gtk_widget_hide(s.tip);
        return;
    }
    if (!s.tip) {
        s.tip = gtk_window_new(GTK_WINDOW_POPUP);
        gtk_container_add(GTK_CONTAINER(s.tip), gtk_label_new(nullptr));
    }
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(s.tip));
    gtk_label_set_text(GTK_LABEL(label), Cp1252ToUtf8(SliderTipText(ctl)).c_str());
    gint x = 0;
    gint y = 0;
    if (GdkWindow* own = gtk_widget_get_window(s.scale)) {
        gint ox = 0;
        gint oy = 0;
        gdk_window_get_origin(own, &ox, &oy);
        GtkAllocation a;
        gtk_widget_get_allocation(s.scale, &a);
        GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
        gint px = 0;
        gint py = oy + a.y;
        if (GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr)
            gdk_device_get_position(pointer, nullptr, &px, &py);
        x = ox + a.x + a.width + kTipGap;
        y = py;
    }
    gtk_window_move(GTK_WINDOW(s.tip), x, y);
    gtk_widget_show_all(s.tip);
}

void InstallHooks()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    SetSliderHooks({&ShowSlider, &ShowTip});
}

WINDOW CtlOf(GtkWidget* scale)
{
    return static_cast<WINDOW>(g_object_get_data(G_OBJECT(scale), kCtlKey));
}

int SliderCode(GtkScrollType scroll)
{
    switch (scroll) {
    case GTK_SCROLL_STEP_BACKWARD:
    case GTK_SCROLL_STEP_UP:
    case GTK_SCROLL_STEP_LEFT: return SLIDER_LINE_UP;
    case GTK_SCROLL_STEP_FORWARD:
    case GTK_SCROLL_STEP_DOWN:
    case GTK_SCROLL_STEP_RIGHT: return SLIDER_LINE_DOWN;
    case GTK_SCROLL_PAGE_BACKWARD:
    case GTK_SCROLL_PAGE_UP:
    case GTK_SCROLL_PAGE_LEFT: return SLIDER_PAGE_UP;
    case GTK_SCROLL_PAGE_FORWARD:
    case GTK_SCROLL_PAGE_DOWN:
    case GTK_SCROLL_PAGE_RIGHT: return SLIDER_PAGE_DOWN;
    case GTK_SCROLL_START: return SLIDER_TOP;
    case GTK_SCROLL_END: return SLIDER_BOTTOM;
    default: return SLIDER_THUMB_TRACK;
    }
}

// The user moved the scale: the kit's model moves and tells the program;
// the scale then shows the model's position (GTK does not move it itself).
gboolean OnChangeValue(GtkRange* range, GtkScrollType scroll, gdouble value, gpointer)
{
    const WINDOW ctl = CtlOf(GTK_WIDGET(range));
    if (Find(ctl))
        (void)SliderAction(ctl, SliderCode(scroll), int(value + 0.5)); // the program's answer changes nothing here
    return TRUE;
}

gboolean OnRelease(GtkWidget* scale, GdkEventButton*, gpointer)
{
    const WINDOW ctl = CtlOf(scale);
    if (Find(ctl))
        (void)SliderRelease(ctl);
    return FALSE;
}

void OnDestroyed(GtkWidget* scale, gpointer)
{
    for (auto it = Sliders().begin(); it != Sliders().end(); ++it)
        if (it->second.scale == scale) {
            if (it->second.tip)
                gtk_widget_destroy(it->second.tip);
            Sliders().erase(it);
            return;
        }
}

// The box keeps its own window above the parent's drawing area.
void RaiseOnMap(GtkWidget* box, gpointer)
{
    if (GdkWindow* own = gtk_widget_get_window(box))
        gdk_window_raise(own);
}

} // namespace

GtkWidget* MakeSliderControl(WINDOW ctl)
{
    InstallHooks();
    GtkAdjustment* adjustment = gtk_adjustment_new(0, 0, 100, 1, 10, 0);
    GtkWidget* scale = gtk_scale_new(GTK_ORIENTATION_VERTICAL, adjustment);
    gtk_scale_set_draw_value(GTK_SCALE(scale), FALSE);
    g_object_set_data(G_OBJECT(scale), kCtlKey, ctl);
    g_signal_connect(scale, "change-value", G_CALLBACK(OnChangeValue), nullptr);
    g_signal_connect(scale, "button-release-event", G_CALLBACK(OnRelease), nullptr);
    g_signal_connect(scale, "destroy", G_CALLBACK(OnDestroyed), nullptr);
    Sliders()[ctl] = Shown{scale, nullptr};
    ShowSlider(ctl);
    GtkWidget* box = gtk_event_box_new();
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(box), TRUE);
    gtk_container_add(GTK_CONTAINER(box), scale);
    g_signal_connect(box, "map", G_CALLBACK(RaiseOnMap), nullptr);
    return box;
}

} // namespace kit::detail
