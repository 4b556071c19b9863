// Tooltips of the GTK backend: each is a GTK_WINDOW_POPUP window of type
// hint "tooltip" holding a wrapped label, with rounded corners for a
// balloon and square ones for a rectangle, placed at the kit's box.
#include "platform/kit/gtk/GtkToolTip.h"

#include "platform/kit/Cp1252.h"
#include "platform/kit/ToolTip.h"

#include <gtk/gtk.h>

namespace kit::detail {

namespace {

GtkWidget* sPopup = nullptr;
long sShownId = 0;

const char* StyleOf(bool balloon)
{
    return balloon ? "window { background: #ffffe1; border: 1px solid #767676; border-radius: 8px; padding: 3px; }"
                   : "window { background: #ffffe1; border: 1px solid #767676; border-radius: 0; padding: 3px; }";
}

void Destroy()
{
    if (sPopup)
        gtk_widget_destroy(sPopup);
    sPopup = nullptr;
    sShownId = 0;
}

bool Show(const ToolTip& tip)
{
    Destroy();
    GtkWidget* popup = gtk_window_new(GTK_WINDOW_POPUP);
    if (!popup)
        return false;
    gtk_window_set_type_hint(GTK_WINDOW(popup), GDK_WINDOW_TYPE_HINT_TOOLTIP);
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, StyleOf(tip.Balloon), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(popup), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    GtkWidget* label = gtk_label_new(Cp1252ToUtf8(tip.Text).c_str());
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    const int width = tip.Rect.right - tip.Rect.left;
    if (tip.MaxWidth > 0 && width >= tip.MaxWidth)
        gtk_widget_set_size_request(label, tip.MaxWidth, -1);
    gtk_container_add(GTK_CONTAINER(popup), label);
    gtk_window_move(GTK_WINDOW(popup), tip.Rect.left, tip.Rect.top);
    gtk_widget_show_all(popup);
    sPopup = popup;
    sShownId = tip.Id;
    return true;
}

void Hide(long id)
{
    if (id == sShownId)
        Destroy();
}

} // namespace

GtkWidget* ShownGtkToolTip()
{
    return sPopup;
}

void InstallGtkToolTips()
{
    SetToolTipHooks({.Show = Show, .Hide = Hide});
}

} // namespace kit::detail
