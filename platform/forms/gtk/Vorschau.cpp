// The report preview window.
#include "platform/forms/gtk/Vorschau.h"

#include "platform/os/CodePage.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>

namespace forms::gtk {

// The picture of a shown window as PNG (with the main window's code).
bool FensterFoto(GtkWidget* fenster, const std::filesystem::path& datei);

// What the window's signals carry.
struct TVorschau::Widgets {
    TVorschau* besitzer = nullptr;
    const Druckauftrag* auftrag = nullptr;
    const int* seitennummer = nullptr;
    GtkWidget* fenster = nullptr;
    GtkWidget* seite = nullptr;
    GtkWidget* text = nullptr;
    GtkWidget* zurueck = nullptr;
    GtkWidget* vor = nullptr;
};

namespace {

std::vector<std::unique_ptr<TVorschau>>& Offen()
{
    static std::vector<std::unique_ptr<TVorschau>> offen;
    return offen;
}

constexpr int kRand = 12; // pixels of grey around the page

gboolean SeiteMalen(GtkWidget*, cairo_t* cr, gpointer daten)
{
    const auto& w = *static_cast<const TVorschau::Widgets*>(daten);
    const Druckauftrag& a = *w.auftrag;
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
    cairo_paint(cr);
    cairo_translate(cr, kRand, kRand);
    cairo_rectangle(cr, 0, 0, a.Breite, a.Hoehe);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    if (*w.seitennummer < a.Seiten)
        a.Seite(cr, *w.seitennummer);
    return TRUE;
}

TVorschau* Besitzer(gpointer daten)
{
    return static_cast<TVorschau::Widgets*>(daten)->besitzer;
}

void Zurueck(GtkButton*, gpointer daten)
{
    Besitzer(daten)->Blaettern(-1);
}

void Vor(GtkButton*, gpointer daten)
{
    Besitzer(daten)->Blaettern(1);
}

void DruckenGeklickt(GtkButton*, gpointer daten)
{
    Besitzer(daten)->Drucken();
}

void ExportierenGeklickt(GtkButton*, gpointer daten)
{
    Besitzer(daten)->ExportDialog();
}

void SchliessenGeklickt(GtkButton*, gpointer daten)
{
    Besitzer(daten)->Schliessen();
}

gboolean Taste(GtkWidget*, GdkEventKey* taste, gpointer daten)
{
    TVorschau* v = Besitzer(daten);
    switch (taste->keyval) {
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down:
        v->Blaettern(1);
        return TRUE;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up:
        v->Blaettern(-1);
        return TRUE;
    case GDK_KEY_Escape:
        v->Schliessen();
        return TRUE;
    case GDK_KEY_p:
    case GDK_KEY_P:
        if (taste->state & GDK_CONTROL_MASK) {
            v->Drucken();
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

// The window is gone: its preview goes with it.
void Zerstoert(GtkWidget*, gpointer daten)
{
    auto* w = static_cast<TVorschau::Widgets*>(daten);
    w->fenster = nullptr;
    auto& offen = Offen();
    const auto it = std::find_if(offen.begin(), offen.end(),
                                 [&](const auto& v) { return v.get() == w->besitzer; });
    if (it != offen.end())
        offen.erase(it);
}

GtkWidget* Knopf(GtkWidget* leiste, const char* text, GCallback aktion,
                 TVorschau::Widgets* w)
{
    GtkWidget* knopf = gtk_button_new_with_mnemonic(text);
    g_signal_connect(knopf, "clicked", aktion, w);
    gtk_box_pack_start(GTK_BOX(leiste), knopf, FALSE, FALSE, 0);
    return knopf;
}

} // namespace

TVorschau& VorschauOeffnen(const Druckauftrag& auftrag)
{
    Offen().push_back(std::make_unique<TVorschau>(auftrag));
    return *Offen().back();
}

std::vector<TVorschau*> OffeneVorschauen()
{
    std::vector<TVorschau*> liste;
    for (const auto& v : Offen())
        liste.push_back(v.get());
    return liste;
}

TVorschau::TVorschau(Druckauftrag auftrag)
    : mAuftrag(std::move(auftrag)), mWidgets(std::make_unique<Widgets>())
{
    auto& w = *mWidgets;
    w.besitzer = this;
    w.auftrag = &mAuftrag;
    w.seitennummer = &mSeite;
    w.fenster = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    const std::string titel = mAuftrag.Titel.empty()
                                  ? std::string("Vorschau")
                                  : "Vorschau - " + os::Cp1252ToUtf8(mAuftrag.Titel);
    gtk_window_set_title(GTK_WINDOW(w.fenster), titel.c_str());
    gtk_window_set_default_size(GTK_WINDOW(w.fenster), int(mAuftrag.Breite) + 2 * kRand + 20,
                                700);
    GtkWidget* spalte = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* leiste = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    w.zurueck = Knopf(leiste, "_Zur\xC3\xBC" "ck", G_CALLBACK(Zurueck), &w);
    w.vor = Knopf(leiste, "_Vor", G_CALLBACK(Vor), &w);
    Knopf(leiste, "_Drucken...", G_CALLBACK(DruckenGeklickt), &w);
    if (mAuftrag.Exportieren)
        Knopf(leiste, "_Exportieren...", G_CALLBACK(ExportierenGeklickt), &w);
    Knopf(leiste, "_Schlie\xC3\x9F" "en", G_CALLBACK(SchliessenGeklickt), &w);
    w.text = gtk_label_new("");
    gtk_box_pack_start(GTK_BOX(leiste), w.text, FALSE, FALSE, 8);
    gtk_box_pack_start(GTK_BOX(spalte), leiste, FALSE, FALSE, 2);
    GtkWidget* rollen = gtk_scrolled_window_new(nullptr, nullptr);
    w.seite = gtk_drawing_area_new();
    gtk_widget_set_size_request(w.seite, int(mAuftrag.Breite) + 2 * kRand,
                                int(mAuftrag.Hoehe) + 2 * kRand);
    g_signal_connect(w.seite, "draw", G_CALLBACK(SeiteMalen), &w);
    gtk_container_add(GTK_CONTAINER(rollen), w.seite);
    gtk_box_pack_start(GTK_BOX(spalte), rollen, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(w.fenster), spalte);
    g_signal_connect(w.fenster, "key-press-event", G_CALLBACK(Taste), &w);
    g_signal_connect(w.fenster, "destroy", G_CALLBACK(Zerstoert), &w);
    Anzeigen();
    gtk_widget_show_all(w.fenster);
}

TVorschau::~TVorschau()
{
    if (mWidgets->fenster) {
        g_signal_handlers_disconnect_by_data(mWidgets->fenster, mWidgets.get());
        gtk_widget_destroy(mWidgets->fenster);
    }
}

std::string TVorschau::Seitentext() const
{
    return "Seite " + std::to_string(mSeite + 1) + " von " + std::to_string(mAuftrag.Seiten);
}

void TVorschau::Blaettern(int schritt)
{
    mSeite = std::clamp(mSeite + schritt, 0, std::max(0, mAuftrag.Seiten - 1));
    Anzeigen();
}

void TVorschau::Anzeigen()
{
    auto& w = *mWidgets;
    gtk_label_set_text(GTK_LABEL(w.text), Seitentext().c_str());
    gtk_widget_set_sensitive(w.zurueck, mSeite > 0);
    gtk_widget_set_sensitive(w.vor, mSeite + 1 < mAuftrag.Seiten);
    gtk_widget_queue_draw(w.seite);
}

Druckergebnis TVorschau::Drucken()
{
    if (!forms::Drucker())
        return Druckergebnis::Fehler;
    return forms::Drucker()(mAuftrag);
}

bool TVorschau::Exportieren(const std::filesystem::path& datei)
{
    return mAuftrag.Exportieren && mAuftrag.Exportieren(datei);
}

void TVorschau::ExportDialog()
{
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        "Exportieren", GTK_WINDOW(mWidgets->fenster), GTK_FILE_CHOOSER_ACTION_SAVE, "_Abbrechen",
        GTK_RESPONSE_CANCEL, "_Speichern", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
    for (const char* muster : {"*.txt", "*.csv", "*.htm"}) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, muster);
        gtk_file_filter_add_pattern(filter, muster);
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
    }
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), "Bericht.txt");
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
        const std::filesystem::path datei = name ? name : "";
        g_free(name);
        if (!datei.empty() && !Exportieren(datei)) {
            GtkWidget* meldung = gtk_message_dialog_new(
                GTK_WINDOW(dialog), GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK,
                "Die Datei %s kann nicht geschrieben werden.", datei.c_str());
            gtk_dialog_run(GTK_DIALOG(meldung));
            gtk_widget_destroy(meldung);
        }
    }
    gtk_widget_destroy(dialog);
}

void TVorschau::Schliessen()
{
    if (mWidgets->fenster)
        gtk_widget_destroy(mWidgets->fenster);
}

bool TVorschau::Bildschirmfoto(const std::filesystem::path& datei) const
{
    return mWidgets->fenster && FensterFoto(mWidgets->fenster, datei);
}

} // namespace forms::gtk
