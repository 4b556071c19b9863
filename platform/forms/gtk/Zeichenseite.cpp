// A drawing page on GTK 3: a drawing area in a scrolled window that paints
// its visible part through the recording canvas, draws an overlay over it,
// and reports mouse presses, moves and releases.
#include "platform/forms/CairoBild.h"
#include "platform/forms/gtk/Hauptfenster.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace forms::gtk {

namespace {

gboolean Malen(GtkWidget*, cairo_t* cr, gpointer daten)
{
    auto& seite = *static_cast<Zeichenseite*>(daten);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    TCanvas canvas;
    if (seite.Zeichnen)
        seite.Zeichnen(canvas, int(x1), int(y1), int(x2), int(y2));
    CanvasAbspielen(cr, canvas);
    if (seite.Ueberlagerung) {
        TCanvas oben;
        seite.Ueberlagerung(oben);
        CanvasAbspielen(cr, oben);
    }
    return TRUE;
}

Mausdruck Druck(guint zustand, double x, double y)
{
    Mausdruck d;
    d.taste = (zustand & GDK_BUTTON1_MASK) ? 1 : (zustand & GDK_BUTTON3_MASK) ? 3 : 0;
    d.umschalt = (zustand & GDK_SHIFT_MASK) != 0;
    d.strg = (zustand & GDK_CONTROL_MASK) != 0;
    d.alt = (zustand & GDK_MOD1_MASK) != 0;
    d.x = int(x);
    d.y = int(y);
    return d;
}

// Hands an event to the page's handler and redraws; FALSE when the page
// has no handler for it.
gboolean Melden(GtkWidget* flaeche, const std::function<void(const Mausdruck&)>& ziel,
                const Mausdruck& druck)
{
    if (!ziel)
        return FALSE;
    ziel(druck);
    gtk_widget_queue_draw(flaeche);
    return TRUE;
}

gboolean Bewegt(GtkWidget* flaeche, GdkEventMotion* ereignis, gpointer daten)
{
    const auto& seite = *static_cast<Zeichenseite*>(daten);
    return Melden(flaeche, seite.Bewegung, Druck(ereignis->state, ereignis->x, ereignis->y));
}

gboolean Losgelassen(GtkWidget* flaeche, GdkEventButton* ereignis, gpointer daten)
{
    const auto& seite = *static_cast<Zeichenseite*>(daten);
    return Melden(flaeche, seite.Losgelassen, Druck(ereignis->state, ereignis->x, ereignis->y));
}

gboolean Gedrueckt(GtkWidget* flaeche, GdkEventButton* ereignis, gpointer daten)
{
    const auto& seite = *static_cast<Zeichenseite*>(daten);
    if (ereignis->type == GDK_3BUTTON_PRESS)
        return FALSE;
    Mausdruck druck = Druck(ereignis->state, ereignis->x, ereignis->y);
    druck.taste = int(ereignis->button);
    druck.doppelt = ereignis->type == GDK_2BUTTON_PRESS;
    return Melden(flaeche, seite.Maus, druck);
}

} // namespace

GtkWidget* ZeichenseiteAnlegen(Zeichenseite& seite)
{
    GtkWidget* rollen = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(rollen), GTK_POLICY_ALWAYS,
                                   GTK_POLICY_ALWAYS);
    GtkWidget* flaeche = gtk_drawing_area_new();
    gtk_widget_set_size_request(flaeche, std::max(seite.Breite, 100), std::max(seite.Hoehe, 100));
    gtk_widget_add_events(flaeche, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK
                                       | GDK_POINTER_MOTION_MASK);
    g_signal_connect(flaeche, "draw", G_CALLBACK(Malen), &seite);
    g_signal_connect(flaeche, "button-press-event", G_CALLBACK(Gedrueckt), &seite);
    g_signal_connect(flaeche, "motion-notify-event", G_CALLBACK(Bewegt), &seite);
    g_signal_connect(flaeche, "button-release-event", G_CALLBACK(Losgelassen), &seite);
    gtk_container_add(GTK_CONTAINER(rollen), flaeche);
    return rollen;
}

} // namespace forms::gtk
