// The main window on GTK 3.
#include "platform/forms/gtk/Hauptfenster.h"

#include "platform/os/CodePage.h"

#include <gtk/gtk.h>

#include <cstdlib>

namespace forms::gtk {

struct THauptfenster::Impl {
    // What a menu entry's or button's signal carries.
    struct Verbindung {
        Impl* impl;
        std::string befehl;
    };
    GtkWidget* fenster = nullptr;
    GtkWidget* notizbuch = nullptr;
    GtkWidget* status = nullptr;
    GtkWidget* werkzeugleiste = nullptr;
    GtkWidget* info = nullptr;
    THauptfenster* besitzer = nullptr;
    std::vector<std::unique_ptr<Verbindung>> verbindungen;
    std::vector<std::unique_ptr<Zeichenseite>> seiten;
    std::vector<std::unique_ptr<Textseite>> texte;
    std::vector<GtkTextBuffer*> puffer; // of the text pages, in their order
    bool textSetzen = false;            // a text is being put into a page
};

// Builds a drawing page's scrolled drawing area; `seite` must outlive it.
GtkWidget* ZeichenseiteAnlegen(Zeichenseite& seite);
// The picture of a shown window as PNG.
bool FensterFoto(GtkWidget* fenster, const std::filesystem::path& datei);
// "&Datei" becomes "_Datei" (GTK's mnemonic), a literal "&&" one "&".
std::string Mnemonik(std::string_view text);

namespace {

std::string Utf8(std::string_view text)
{
    return os::Cp1252ToUtf8(std::string(text));
}


struct TextBindung {
    Textseite* seite;
    THauptfenster::Impl* impl;
};

void TextGeaendert(GtkTextBuffer* puffer, gpointer daten)
{
    const auto* b = static_cast<const TextBindung*>(daten);
    const Textseite* seite = b->seite;
    if (!seite->Geaendert || b->impl->textSetzen)
        return;
    GtkTextIter anfang, ende;
    gtk_text_buffer_get_bounds(puffer, &anfang, &ende);
    gchar* text = gtk_text_buffer_get_text(puffer, &anfang, &ende, FALSE);
    seite->Geaendert(os::Utf8ToCp1252(text));
    g_free(text);
}

void AuswahlGeaendert(GtkTextBuffer* puffer, GtkTextIter*, GtkTextMark* marke, gpointer daten)
{
    const auto* b = static_cast<const TextBindung*>(daten);
    if (!b->seite->Gewaehlt || b->impl->textSetzen
        || (marke != gtk_text_buffer_get_insert(puffer) && marke != gtk_text_buffer_get_selection_bound(puffer)))
        return;
    GtkTextIter anfang, ende;
    gtk_text_buffer_get_selection_bounds(puffer, &anfang, &ende);
    const int a = gtk_text_iter_get_offset(&anfang);
    b->seite->Gewaehlt(a, gtk_text_iter_get_offset(&ende) - a);
}

void Gewaehlt(GtkWidget*, gpointer daten)
{
    const auto* v = static_cast<const THauptfenster::Impl::Verbindung*>(daten);
    if (v->impl->besitzer->Befehl)
        v->impl->besitzer->Befehl(v->befehl);
}

} // namespace

bool Starten()
{
    return gtk_init_check(nullptr, nullptr) != FALSE;
}

THauptfenster::THauptfenster(std::string_view titel, int breite, int hoehe,
                             const std::vector<Menue>& menues, const std::vector<Werkzeug>& werkzeuge)
    : mImpl(std::make_unique<Impl>())
{
    auto& m = *mImpl;
    m.besitzer = this;
    m.fenster = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(m.fenster), Utf8(titel).c_str());
    gtk_window_set_default_size(GTK_WINDOW(m.fenster), breite, hoehe);
    g_signal_connect(m.fenster, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(m.fenster), box);

    // The signals' data live as long as the window.
    const auto verbinden = [&m](GtkWidget* w, const char* signal, const std::string& befehl) {
        m.verbindungen.push_back(std::make_unique<Impl::Verbindung>(Impl::Verbindung{&m, befehl}));
        g_signal_connect(w, signal, G_CALLBACK(Gewaehlt), m.verbindungen.back().get());
    };

    GtkWidget* leiste = gtk_menu_bar_new();
    for (const Menue& menue : menues) {
        GtkWidget* kopf = gtk_menu_item_new_with_mnemonic(Mnemonik(menue.Titel).c_str());
        GtkWidget* liste = gtk_menu_new();
        for (const std::string& befehl : menue.Befehle) {
            GtkWidget* eintrag = gtk_menu_item_new_with_mnemonic(Mnemonik(befehl).c_str());
            verbinden(eintrag, "activate", menue.Titel + "|" + befehl);
            gtk_menu_shell_append(GTK_MENU_SHELL(liste), eintrag);
        }
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(kopf), liste);
        gtk_menu_shell_append(GTK_MENU_SHELL(leiste), kopf);
    }
    gtk_box_pack_start(GTK_BOX(box), leiste, FALSE, FALSE, 0);

    GtkWidget* werkzeugleiste = gtk_toolbar_new();
    gtk_toolbar_set_style(GTK_TOOLBAR(werkzeugleiste), GTK_TOOLBAR_TEXT);
    for (const Werkzeug& w : werkzeuge) {
        GtkToolItem* knopf = gtk_tool_button_new(nullptr, Mnemonik(w.Befehl).c_str());
        gtk_tool_button_set_use_underline(GTK_TOOL_BUTTON(knopf), TRUE);
        gtk_tool_item_set_tooltip_text(knopf, Utf8(w.Tipp).c_str());
        verbinden(GTK_WIDGET(knopf), "clicked", w.Befehl);
        gtk_toolbar_insert(GTK_TOOLBAR(werkzeugleiste), knopf, -1);
    }
    // The information label at the tool bar's right end.
    GtkToolItem* platz = gtk_separator_tool_item_new();
    gtk_separator_tool_item_set_draw(GTK_SEPARATOR_TOOL_ITEM(platz), FALSE);
    gtk_tool_item_set_expand(platz, TRUE);
    gtk_toolbar_insert(GTK_TOOLBAR(werkzeugleiste), platz, -1);
    GtkToolItem* info = gtk_tool_item_new();
    m.info = gtk_label_new("SYM");
    gtk_container_add(GTK_CONTAINER(info), m.info);
    gtk_toolbar_insert(GTK_TOOLBAR(werkzeugleiste), info, -1);
    gtk_box_pack_start(GTK_BOX(box), werkzeugleiste, FALSE, FALSE, 0);
    m.werkzeugleiste = werkzeugleiste;

    m.notizbuch = gtk_notebook_new();
    gtk_box_pack_start(GTK_BOX(box), m.notizbuch, TRUE, TRUE, 0);
    m.status = gtk_statusbar_new();
    gtk_box_pack_end(GTK_BOX(box), m.status, FALSE, FALSE, 0);
}

THauptfenster::~THauptfenster()
{
    if (mImpl->fenster) {
        g_signal_handlers_disconnect_by_func(mImpl->fenster, reinterpret_cast<gpointer>(gtk_main_quit), nullptr);
        gtk_widget_destroy(mImpl->fenster);
    }
}

void THauptfenster::Statuszeile(std::string_view text)
{
    gtk_statusbar_remove_all(GTK_STATUSBAR(mImpl->status), 0);
    gtk_statusbar_push(GTK_STATUSBAR(mImpl->status), 0, Utf8(text).c_str());
}

void THauptfenster::KindHinzufuegen(std::string_view titel)
{
    GtkWidget* flaeche = gtk_drawing_area_new();
    gtk_notebook_append_page(GTK_NOTEBOOK(mImpl->notizbuch), flaeche,
                             gtk_label_new(Utf8(titel).c_str()));
    gtk_widget_show_all(mImpl->notizbuch);
}

void THauptfenster::ZeichenseiteHinzufuegen(std::string_view titel, Zeichenseite seite)
{
    auto& m = *mImpl;
    m.seiten.push_back(std::make_unique<Zeichenseite>(std::move(seite)));
    gtk_notebook_append_page(GTK_NOTEBOOK(m.notizbuch), ZeichenseiteAnlegen(*m.seiten.back()),
                             gtk_label_new(Utf8(titel).c_str()));
    gtk_widget_show_all(m.notizbuch);
}

void THauptfenster::TextseiteHinzufuegen(std::string_view titel, Textseite seite)
{
    auto& m = *mImpl;
    m.texte.push_back(std::make_unique<Textseite>(std::move(seite)));
    Textseite& t = *m.texte.back();
    GtkWidget* rollen = gtk_scrolled_window_new(nullptr, nullptr);
    GtkWidget* ansicht = gtk_text_view_new();
    gtk_text_view_set_monospace(GTK_TEXT_VIEW(ansicht), TRUE);
    GtkTextBuffer* puffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(ansicht));
    const std::string utf8 = Utf8(t.Text);
    gtk_text_buffer_set_text(puffer, utf8.c_str(), int(utf8.size()));
    auto* bindung = new TextBindung{&t, mImpl.get()}; // freed with the buffer's handler
    g_signal_connect_data(puffer, "changed", G_CALLBACK(TextGeaendert), bindung,
                          [](gpointer d, GClosure*) { delete static_cast<TextBindung*>(d); }, GConnectFlags(0));
    g_signal_connect(puffer, "mark-set", G_CALLBACK(AuswahlGeaendert), bindung);
    m.puffer.push_back(puffer);
    // The editor's font through a CSS provider of the view.
    const std::string css = "textview { font-family: \"" + Utf8(t.Schrift.name) + "\"; font-size: "
                            + std::to_string(std::abs(t.Schrift.height ? t.Schrift.height : 12))
                            + "px; }";
    GtkCssProvider* stil = gtk_css_provider_new();
    gtk_css_provider_load_from_data(stil, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(ansicht), GTK_STYLE_PROVIDER(stil),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(stil);
    gtk_container_add(GTK_CONTAINER(rollen), ansicht);
    gtk_notebook_append_page(GTK_NOTEBOOK(m.notizbuch), rollen, gtk_label_new(Utf8(titel).c_str()));
    gtk_widget_show_all(m.notizbuch);
}

bool THauptfenster::TextseiteSetzen(size_t n, std::string_view text, int selStart, int selLength)
{
    auto& m = *mImpl;
    if (n >= m.puffer.size())
        return false;
    GtkTextBuffer* puffer = m.puffer[n];
    m.textSetzen = true;
    GtkTextIter anfang, ende;
    gtk_text_buffer_get_bounds(puffer, &anfang, &ende);
    gchar* alt = gtk_text_buffer_get_text(puffer, &anfang, &ende, FALSE);
    const std::string utf8 = Utf8(text);
    if (utf8 != alt)
        gtk_text_buffer_set_text(puffer, utf8.c_str(), int(utf8.size()));
    g_free(alt);
    gtk_text_buffer_get_iter_at_offset(puffer, &anfang, selStart);
    gtk_text_buffer_get_iter_at_offset(puffer, &ende, selStart + selLength);
    gtk_text_buffer_select_range(puffer, &anfang, &ende);
    m.textSetzen = false;
    return true;
}

int THauptfenster::Kinder() const
{
    return gtk_notebook_get_n_pages(GTK_NOTEBOOK(mImpl->notizbuch));
}

void THauptfenster::KinderEntfernen()
{
    auto& m = *mImpl;
    while (gtk_notebook_get_n_pages(GTK_NOTEBOOK(m.notizbuch)) > 0)
        gtk_notebook_remove_page(GTK_NOTEBOOK(m.notizbuch), -1);
    m.seiten.clear();
    m.texte.clear();
    m.puffer.clear();
}

void THauptfenster::Neuzeichnen()
{
    gtk_widget_queue_draw(mImpl->notizbuch);
}

void THauptfenster::Werkzeugleiste(bool sichtbar)
{
    gtk_widget_set_visible(mImpl->werkzeugleiste, sichtbar);
}

void THauptfenster::Info(std::string_view text)
{
    gtk_label_set_text(GTK_LABEL(mImpl->info), Utf8(text).c_str());
}

void THauptfenster::Anzeigen()
{
    gtk_widget_show_all(mImpl->fenster);
    while (gtk_events_pending())
        gtk_main_iteration();
}

void THauptfenster::Zeigen()
{
    gtk_widget_show_all(mImpl->fenster);
    gtk_main();
    mImpl->fenster = nullptr; // destroyed by its close
}

bool THauptfenster::Bildschirmfoto(const std::filesystem::path& datei) const
{
    return FensterFoto(mImpl->fenster, datei);
}

std::string Mnemonik(std::string_view text)
{
    std::string aus;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') {
            aus += '&';
            ++i;
        } else if (text[i] == '&') {
            aus += '_';
        } else if (text[i] == '_') {
            aus += "__";
        } else {
            aus += text[i];
        }
    }
    return os::Cp1252ToUtf8(aus);
}

bool FensterFoto(GtkWidget* fenster, const std::filesystem::path& datei)
{
    GdkWindow* w = gtk_widget_get_window(fenster);
    if (!w)
        return false;
    GdkPixbuf* bild = gdk_pixbuf_get_from_window(w, 0, 0, gdk_window_get_width(w),
                                                 gdk_window_get_height(w));
    if (!bild)
        return false;
    const bool ok = gdk_pixbuf_save(bild, datei.c_str(), "png", nullptr, nullptr) != FALSE;
    g_object_unref(bild);
    return ok;
}

void THauptfenster::Schliessen()
{
    if (mImpl->fenster)
        gtk_window_close(GTK_WINDOW(mImpl->fenster));
}

} // namespace forms::gtk
