// A dialog window on GTK 3 over headless controls.
#include "platform/forms/gtk/Formular.h"

#include "platform/forms/Laufeingabe.h"
#include "platform/os/CodePage.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace forms::gtk {

GtkWidget* ZeichenseiteAnlegen(Zeichenseite& seite);
bool FensterFoto(GtkWidget* fenster, const std::filesystem::path& datei);
std::string Mnemonik(std::string_view text);

struct TFormular::Impl {
    // A control and the widgets that show it.
    struct Bindung {
        Impl* impl = nullptr;
        Feld feld;
        GtkWidget* zeile = nullptr;  // the caption and the control together
        GtkWidget* widget = nullptr; // the control (a grid's or group's frame)
        std::vector<GtkWidget*> teile; // radio buttons, or the cells of a grid
        std::vector<std::string> liste; // the items a combo box shows
        int spalten = -1, zeilen = -1; // the size a grid was built for
    };
    struct Menueeintrag {
        Impl* impl;
        std::string befehl;
    };
    TFormular* besitzer = nullptr;
    GtkWidget* fenster = nullptr;
    GtkWidget* notizbuch = nullptr;
    std::vector<std::unique_ptr<Bindung>> bindungen;
    std::vector<std::unique_ptr<Menueeintrag>> menue;
    bool auffrischen = false; // signals from setting the widgets are no user's
    bool aus = false;         // the window is being destroyed

    // What the user did reaches the control's handler, then the owner.
    void Handeln(const Bindung& b) const
    {
        if (auffrischen || aus)
            return;
        if (b.feld.Aktion)
            b.feld.Aktion();
        if (besitzer->NachAktion)
            besitzer->NachAktion();
    }
};

namespace {

using Bindung = TFormular::Impl::Bindung;

std::string Utf8(std::string_view text)
{
    return os::Cp1252ToUtf8(std::string(text));
}


void Geklickt(GtkButton*, gpointer daten)
{
    const auto* b = static_cast<const Bindung*>(daten);
    b->impl->Handeln(*b);
}

void TextGeaendert(GtkEditable* e, gpointer daten)
{
    const auto* b = static_cast<const Bindung*>(daten);
    if (!b->impl->auffrischen && !b->impl->aus)
        std::get<TEdit*>(b->feld.Steuer)->Text = os::Utf8ToCp1252(gtk_entry_get_text(GTK_ENTRY(e)));
}

gboolean Verlassen(GtkWidget*, GdkEvent*, gpointer daten)
{
    const auto* b = static_cast<const Bindung*>(daten);
    b->impl->Handeln(*b);
    return FALSE;
}

void Bestaetigt(GtkEntry*, gpointer daten)
{
    const auto* b = static_cast<const Bindung*>(daten);
    b->impl->Handeln(*b);
}

void Umgeschaltet(GtkToggleButton* t, gpointer daten)
{
    const auto* b = static_cast<const Bindung*>(daten);
    if (b->impl->auffrischen || b->impl->aus)
        return;
    std::get<TCheckBox*>(b->feld.Steuer)->SetChecked(gtk_toggle_button_get_active(t));
    b->impl->Handeln(*b);
}

void RadioGewaehlt(GtkToggleButton* t, gpointer daten)
{
    const auto* b = static_cast<const Bindung*>(daten);
    if (b->impl->auffrischen || b->impl->aus || !gtk_toggle_button_get_active(t))
        return;
    const auto it = std::find(b->teile.begin(), b->teile.end(), GTK_WIDGET(t));
    std::get<TRadioGroup*>(b->feld.Steuer)->ItemIndex = int(it - b->teile.begin());
    b->impl->Handeln(*b);
}

void AuswahlGeaendert(GtkComboBox* c, gpointer daten)
{
    const auto* b = static_cast<const Bindung*>(daten);
    if (b->impl->auffrischen || b->impl->aus)
        return;
    TComboBox& box = *std::get<TComboBox*>(b->feld.Steuer);
    box.ItemIndex = gtk_combo_box_get_active(c);
    if (box.ItemIndex >= 0 && size_t(box.ItemIndex) < box.Items.size())
        box.Text = box.Items[size_t(box.ItemIndex)];
    b->impl->Handeln(*b);
}

void MenueGewaehlt(GtkMenuItem*, gpointer daten)
{
    const auto* m = static_cast<const TFormular::Impl::Menueeintrag*>(daten);
    if (m->impl->aus)
        return;
    if (m->impl->besitzer->Befehl)
        m->impl->besitzer->Befehl(m->befehl);
    if (m->impl->besitzer->NachAktion)
        m->impl->besitzer->NachAktion();
}

gboolean Schliessen(GtkWidget*, GdkEvent*, gpointer daten)
{
    auto* impl = static_cast<TFormular::Impl*>(daten);
    if (impl->besitzer->Geschlossen)
        impl->besitzer->Geschlossen();
    return TRUE; // the owner destroys the form
}

void Anschliessen(GtkWidget* w, const char* signal, GCallback f, Bindung& b)
{
    g_signal_connect(w, signal, f, &b);
}

// Builds the widgets of a control.
void Anlegen(Bindung& b)
{
    Feld& f = b.feld;
    b.zeile = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    const bool knopf = std::holds_alternative<std::monostate>(f.Steuer) || std::holds_alternative<TButton*>(f.Steuer);
    if (!knopf && !f.Beschriftung.empty())
        gtk_box_pack_start(GTK_BOX(b.zeile), gtk_label_new(Utf8(f.Beschriftung).c_str()), FALSE, FALSE, 0);
    if (knopf) {
        b.widget = gtk_button_new_with_mnemonic(Mnemonik(f.Beschriftung).c_str());
        Anschliessen(b.widget, "clicked", G_CALLBACK(Geklickt), b);
    } else if (std::holds_alternative<TEdit*>(f.Steuer)) {
        b.widget = gtk_entry_new();
        gtk_entry_set_width_chars(GTK_ENTRY(b.widget), 8);
        Anschliessen(b.widget, "changed", G_CALLBACK(TextGeaendert), b);
        Anschliessen(b.widget, "focus-out-event", G_CALLBACK(Verlassen), b);
        Anschliessen(b.widget, "activate", G_CALLBACK(Bestaetigt), b);
    } else if (auto* c = std::get_if<TCheckBox*>(&f.Steuer)) {
        b.widget = gtk_check_button_new_with_label(Utf8((*c)->Caption).c_str());
        Anschliessen(b.widget, "toggled", G_CALLBACK(Umgeschaltet), b);
    } else if (auto* r = std::get_if<TRadioGroup*>(&f.Steuer)) {
        b.widget = gtk_frame_new(Utf8((*r)->Caption).c_str());
        GtkWidget* spalte = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        GtkWidget* vorige = nullptr;
        for (const std::string& item : (*r)->Items) {
            GtkWidget* knopf = gtk_radio_button_new_with_label_from_widget(
                vorige ? GTK_RADIO_BUTTON(vorige) : nullptr, Utf8(item).c_str());
            b.teile.push_back(knopf);
            vorige = knopf;
            gtk_box_pack_start(GTK_BOX(spalte), knopf, FALSE, FALSE, 0);
        }
        for (GtkWidget* knopf : b.teile)
            Anschliessen(knopf, "toggled", G_CALLBACK(RadioGewaehlt), b);
        gtk_container_add(GTK_CONTAINER(b.widget), spalte);
    } else if (std::holds_alternative<TComboBox*>(f.Steuer)) {
        b.widget = gtk_combo_box_text_new();
        Anschliessen(b.widget, "changed", G_CALLBACK(AuswahlGeaendert), b);
    } else if (auto* l = std::get_if<TLabel*>(&f.Steuer)) {
        b.widget = gtk_label_new(Utf8((*l)->Caption).c_str());
    } else if (std::holds_alternative<TStringGrid*>(f.Steuer)) {
        b.widget = gtk_frame_new(nullptr);
    } else if (std::holds_alternative<const Textzeilen*>(f.Steuer)) {
        GtkWidget* text = gtk_text_view_new();
        gtk_text_view_set_editable(GTK_TEXT_VIEW(text), FALSE);
        gtk_text_view_set_monospace(GTK_TEXT_VIEW(text), TRUE);
        gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(text), GTK_WRAP_NONE);
        b.widget = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_container_add(GTK_CONTAINER(b.widget), text);
        gtk_widget_set_size_request(b.widget, 640, 320);
        b.teile.push_back(text);
    } else if (auto* z = std::get_if<Zeichenseite*>(&f.Steuer)) {
        b.widget = ZeichenseiteAnlegen(**z);
        gtk_widget_set_size_request(b.widget, 640, 400);
    }
    if (knopf)
        gtk_widget_set_valign(b.widget, GTK_ALIGN_CENTER);
    gtk_box_pack_start(GTK_BOX(b.zeile), b.widget, TRUE, TRUE, 0);
}

// The cells of a grid as labels in a table, made anew when its size changed.
void GitterZeigen(Bindung& b, const TStringGrid& g)
{
    if (b.spalten != g.ColCount || b.zeilen != g.RowCount) {
        if (GtkWidget* alt = gtk_bin_get_child(GTK_BIN(b.widget)))
            gtk_widget_destroy(alt);
        GtkWidget* tabelle = gtk_grid_new();
        gtk_grid_set_column_spacing(GTK_GRID(tabelle), 6);
        b.teile.clear();
        for (int s = 0; s < g.ColCount; ++s)
            for (int z = 0; z < g.RowCount; ++z) {
                GtkWidget* zelle = gtk_label_new("");
                gtk_grid_attach(GTK_GRID(tabelle), zelle, s, z, 1, 1);
                b.teile.push_back(zelle);
            }
        gtk_container_add(GTK_CONTAINER(b.widget), tabelle);
        gtk_widget_show_all(tabelle);
        b.spalten = g.ColCount;
        b.zeilen = g.RowCount;
    }
    for (int s = 0; s < g.ColCount; ++s)
        for (int z = 0; z < g.RowCount; ++z)
            gtk_label_set_text(GTK_LABEL(b.teile[size_t(s * g.RowCount + z)]), Utf8(g.Cell(s, z)).c_str());
}

// The lines into the text view, when they changed.
void ZeilenZeigen(Bindung& b, const Textzeilen& zeilen)
{
    std::string text;
    for (const std::string& z : zeilen)
        text += Utf8(z) + '\n';
    GtkTextBuffer* puffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(b.teile.front()));
    GtkTextIter anfang, ende;
    gtk_text_buffer_get_bounds(puffer, &anfang, &ende);
    gchar* alt = gtk_text_buffer_get_text(puffer, &anfang, &ende, FALSE);
    if (text != alt)
        gtk_text_buffer_set_text(puffer, text.c_str(), int(text.size()));
    g_free(alt);
}

void ComboZeigen(Bindung& b, const TComboBox& c)
{
    if (b.liste != c.Items) {
        gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(b.widget));
        for (const std::string& item : c.Items)
            gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(b.widget), Utf8(item).c_str());
        b.liste = c.Items;
    }
    gtk_combo_box_set_active(GTK_COMBO_BOX(b.widget), c.ItemIndex < int(c.Items.size()) ? c.ItemIndex : -1);
}

// Shows a control's state; sets `sichtbar` and `frei` from it.
void Zeigen(Bindung& b, bool& sichtbar, bool& frei)
{
    const auto text = [&](std::string_view t) {
        if (Utf8(t) != gtk_entry_get_text(GTK_ENTRY(b.widget)))
            gtk_entry_set_text(GTK_ENTRY(b.widget), Utf8(t).c_str());
    };
    std::visit(
        [&](auto s) {
            using T = std::remove_pointer_t<decltype(s)>;
            if constexpr (std::is_same_v<decltype(s), std::monostate>) {
                return;
            } else if constexpr (std::is_same_v<T, TButton>) {
                sichtbar = s->Visible;
                frei = s->Enabled;
                gtk_button_set_label(GTK_BUTTON(b.widget), Mnemonik(s->Caption).c_str());
            } else if constexpr (std::is_same_v<T, TEdit>) {
                sichtbar = s->Visible;
                frei = s->Enabled;
                text(s->Text);
            } else if constexpr (std::is_same_v<T, TCheckBox>) {
                sichtbar = s->Visible;
                frei = s->Enabled;
                gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(b.widget), s->Checked());
            } else if constexpr (std::is_same_v<T, TRadioGroup>) {
                sichtbar = s->Visible;
                frei = s->Enabled;
                if (s->ItemIndex >= 0 && size_t(s->ItemIndex) < b.teile.size())
                    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(b.teile[size_t(s->ItemIndex)]), TRUE);
            } else if constexpr (std::is_same_v<T, TComboBox>) {
                sichtbar = s->Visible;
                frei = s->Enabled;
                ComboZeigen(b, *s);
            } else if constexpr (std::is_same_v<T, TLabel>) {
                sichtbar = s->Visible;
                gtk_label_set_text(GTK_LABEL(b.widget), Utf8(s->Caption).c_str());
            } else if constexpr (std::is_same_v<T, TStringGrid>) {
                sichtbar = s->Visible;
                GitterZeigen(b, *s);
            } else if constexpr (std::is_same_v<T, const Textzeilen>) {
                ZeilenZeigen(b, *s);
            } else {
                gtk_widget_queue_draw(b.widget);
            }
        },
        b.feld.Steuer);
}

} // namespace

Feld Knopf(std::string beschriftung, std::function<void()> aktion, TButton* knopf)
{
    Feld f;
    f.Beschriftung = std::move(beschriftung);
    if (knopf)
        f.Steuer = knopf;
    f.Aktion = std::move(aktion);
    return f;
}

TFormular::TFormular(std::string_view titel, const std::vector<Menue>& menues,
                     std::vector<Formularseite> seiten, std::vector<Feld> unten)
    : mImpl(std::make_unique<Impl>())
{
    auto& m = *mImpl;
    m.besitzer = this;
    m.fenster = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(m.fenster), Utf8(titel).c_str());
    gtk_window_set_default_size(GTK_WINDOW(m.fenster), 900, 600);
    g_signal_connect(m.fenster, "delete-event", G_CALLBACK(Schliessen), &m);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    gtk_container_add(GTK_CONTAINER(m.fenster), box);

    GtkWidget* leiste = gtk_menu_bar_new();
    for (const Menue& menue : menues) {
        GtkWidget* kopf = gtk_menu_item_new_with_mnemonic(Mnemonik(menue.Titel).c_str());
        const auto verbinden = [&m](GtkWidget* eintrag, std::string befehl) {
            m.menue.push_back(std::make_unique<Impl::Menueeintrag>(Impl::Menueeintrag{&m, std::move(befehl)}));
            g_signal_connect(eintrag, "activate", G_CALLBACK(MenueGewaehlt), m.menue.back().get());
        };
        if (menue.Befehle.empty()) // an entry of the bar itself
            verbinden(kopf, menue.Titel);
        GtkWidget* liste = menue.Befehle.empty() ? nullptr : gtk_menu_new();
        for (const std::string& befehl : menue.Befehle) {
            GtkWidget* eintrag = gtk_menu_item_new_with_mnemonic(Mnemonik(befehl).c_str());
            verbinden(eintrag, menue.Titel + "|" + befehl);
            gtk_menu_shell_append(GTK_MENU_SHELL(liste), eintrag);
        }
        if (liste)
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(kopf), liste);
        gtk_menu_shell_append(GTK_MENU_SHELL(leiste), kopf);
    }
    gtk_box_pack_start(GTK_BOX(box), leiste, FALSE, FALSE, 0);

    const auto binden = [&m](Feld feld, GtkWidget* reihe) {
        auto b = std::make_unique<Bindung>();
        b->impl = &m;
        b->feld = std::move(feld);
        Anlegen(*b);
        gtk_box_pack_start(GTK_BOX(reihe), b->zeile, FALSE, FALSE, 2);
        m.bindungen.push_back(std::move(b));
    };
    m.notizbuch = gtk_notebook_new();
    gtk_notebook_set_scrollable(GTK_NOTEBOOK(m.notizbuch), TRUE);
    for (Formularseite& seite : seiten) {
        GtkWidget* spalte = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
        GtkWidget* reihe = nullptr;
        for (Feld& feld : seite.Felder) {
            if (!reihe || feld.NeueZeile) {
                reihe = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
                gtk_box_pack_start(GTK_BOX(spalte), reihe, FALSE, FALSE, 1);
            }
            binden(std::move(feld), reihe);
        }
        GtkWidget* rollen = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_container_add(GTK_CONTAINER(rollen), spalte);
        gtk_notebook_append_page(GTK_NOTEBOOK(m.notizbuch), rollen,
                                 gtk_label_new(Utf8(seite.Titel).c_str()));
    }
    gtk_box_pack_start(GTK_BOX(box), m.notizbuch, TRUE, TRUE, 0);
    GtkWidget* knoepfe = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    for (Feld& feld : unten)
        binden(std::move(feld), knoepfe);
    gtk_box_pack_start(GTK_BOX(box), knoepfe, FALSE, FALSE, 2);
    gtk_widget_show_all(box);
    Auffrischen();
}

TFormular::~TFormular()
{
    mImpl->aus = true;
    gtk_widget_destroy(mImpl->fenster);
}

void TFormular::Auffrischen()
{
    auto& m = *mImpl;
    m.auffrischen = true;
    for (auto& b : m.bindungen) {
        bool sichtbar = true, frei = true;
        Zeigen(*b, sichtbar, frei);
        gtk_widget_set_visible(b->zeile, sichtbar);
        gtk_widget_set_sensitive(b->widget, frei);
    }
    m.auffrischen = false;
}

void TFormular::Anzeigen()
{
    gtk_window_present(GTK_WINDOW(mImpl->fenster));
}

void TFormular::ModalAusfuehren(const std::function<bool()>& fertig)
{
    gtk_window_set_modal(GTK_WINDOW(mImpl->fenster), TRUE);
    gtk_window_present(GTK_WINDOW(mImpl->fenster));
    while (!fertig())
        gtk_main_iteration();
    gtk_window_set_modal(GTK_WINDOW(mImpl->fenster), FALSE);
}

int TFormular::AktiveSeite() const
{
    return gtk_notebook_get_current_page(GTK_NOTEBOOK(mImpl->notizbuch));
}

void TFormular::SeiteWaehlen(int seite)
{
    gtk_notebook_set_current_page(GTK_NOTEBOOK(mImpl->notizbuch), seite);
}

bool TFormular::Druecken(std::string_view beschriftung)
{
    const std::string gesucht = TitelVergleich(beschriftung);
    for (const auto& b : mImpl->bindungen) {
        if (!GTK_IS_BUTTON(b->widget) || !gtk_widget_is_sensitive(b->widget) || !gtk_widget_get_visible(b->zeile))
            continue;
        const std::string titel = os::Utf8ToCp1252(gtk_button_get_label(GTK_BUTTON(b->widget)));
        std::string ohneStrich;
        for (const char c : titel)
            if (c != '_')
                ohneStrich += c;
        if (TitelVergleich(ohneStrich) == gesucht) {
            gtk_button_clicked(GTK_BUTTON(b->widget));
            return true;
        }
    }
    return false;
}

bool TFormular::Tippen(int n, std::string_view text)
{
    for (const auto& b : mImpl->bindungen) {
        if (!std::holds_alternative<TEdit*>(b->feld.Steuer) || n-- > 0)
            continue;
        gtk_entry_set_text(GTK_ENTRY(b->widget), Utf8(text).c_str());
        mImpl->Handeln(*b);
        return true;
    }
    return false;
}

void Spaeter(std::function<void()> f)
{
    auto* auftrag = new std::function<void()>(std::move(f)); // owned by the idle source
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer daten) -> gboolean {
            (*static_cast<std::function<void()>*>(daten))();
            return G_SOURCE_REMOVE;
        },
        auftrag, [](gpointer daten) { delete static_cast<std::function<void()>*>(daten); });
}

bool TFormular::Foto(const std::filesystem::path& datei) const
{
    return FensterFoto(mImpl->fenster, datei);
}

} // namespace forms::gtk
