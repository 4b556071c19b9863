// Message boxes, colour, file, folder and font choosers on GTK 3.
#include "platform/forms/gtk/Dialoge.h"

#include "platform/forms/Dialogwege.h"
#include "platform/os/CodePage.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

namespace forms::gtk {
namespace {

std::string Utf8(std::string_view text)
{
    return os::Cp1252ToUtf8(std::string(text));
}

// Destroys the dialog and lets GTK take it off the screen.
void Schliessen(GtkWidget* dialog)
{
    gtk_widget_destroy(dialog);
    while (gtk_events_pending())
        gtk_main_iteration();
}

int Nachricht(BoxKind art, uint16_t knoepfe, std::string_view text)
{
    static const GtkMessageType kTyp[] = {GTK_MESSAGE_WARNING, GTK_MESSAGE_ERROR, GTK_MESSAGE_INFO,
                                          GTK_MESSAGE_QUESTION, GTK_MESSAGE_OTHER};
    struct Knopf {
        uint16_t bit;
        const char* titel;
        int antwort;
    };
    static const Knopf kKnoepfe[] = {
        {Btn::Yes, "_Ja", Res::Yes},           {Btn::YesToAll, "Ja f\xC3\xBCr _alle", Res::YesToAll},
        {Btn::No, "_Nein", Res::No},           {Btn::NoToAll, "Nein f\xC3\xBCr a_lle", Res::NoToAll},
        {Btn::OK, "_OK", Res::OK},             {Btn::All, "A_lle", Res::All},
        {Btn::Abort, "A_bbruch", Res::Abort},  {Btn::Retry, "_Wiederholen", Res::Retry},
        {Btn::Ignore, "_Ignorieren", Res::Ignore}, {Btn::Cancel, "_Abbrechen", Res::Cancel}};
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, kTyp[size_t(art) % std::size(kTyp)],
                                               GTK_BUTTONS_NONE, "%s", Utf8(text).c_str());
    for (const Knopf& k : kKnoepfe)
        if (knoepfe & k.bit)
            gtk_dialog_add_button(GTK_DIALOG(dialog), k.titel, k.antwort);
    const int antwort = gtk_dialog_run(GTK_DIALOG(dialog));
    Schliessen(dialog);
    if (antwort > 0)
        return antwort;
    // Closed without a button: the most cautious one of the set.
    return knoepfe & Btn::Cancel ? Res::Cancel : knoepfe & Btn::No ? Res::No : Res::OK;
}

std::optional<int32_t> Farbe(int32_t start)
{
    GtkWidget* dialog = gtk_color_chooser_dialog_new("Farbe", nullptr);
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(dialog), FALSE);
    const GdkRGBA anfang{(start & 0xFF) / 255.0, (start >> 8 & 0xFF) / 255.0, (start >> 16 & 0xFF) / 255.0, 1.0};
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &anfang);
    GdkRGBA wahl{};
    const int antwort = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &wahl);
    Schliessen(dialog);
    if (antwort != GTK_RESPONSE_OK)
        return std::nullopt;
    const auto teil = [](double v) { return int32_t(v * 255.0 + 0.5) & 0xFF; };
    return teil(wahl.red) | teil(wahl.green) << 8 | teil(wahl.blue) << 16;
}

// The filter's pairs "name|pattern;pattern|..." as GTK filters; a pattern
// matches either case of its letters.
void Filter(GtkFileChooser* dialog, std::string_view filter, int index)
{
    std::vector<std::string> teile;
    for (size_t a = 0; a <= filter.size();) {
        const size_t e = std::min(filter.find('|', a), filter.size());
        teile.emplace_back(filter.substr(a, e - a));
        a = e + 1;
    }
    for (size_t i = 0; i + 1 < teile.size(); i += 2) {
        GtkFileFilter* f = gtk_file_filter_new();
        gtk_file_filter_set_name(f, Utf8(teile[i]).c_str());
        for (size_t a = 0; a <= teile[i + 1].size();) {
            const size_t e = std::min(teile[i + 1].find(';', a), teile[i + 1].size());
            std::string muster = teile[i + 1].substr(a, e - a), klein = muster, gross = muster;
            for (char& c : klein)
                c = char(g_ascii_tolower(c));
            for (char& c : gross)
                c = char(g_ascii_toupper(c));
            gtk_file_filter_add_pattern(f, klein.c_str());
            gtk_file_filter_add_pattern(f, gross.c_str());
            a = e + 1;
        }
        gtk_file_chooser_add_filter(dialog, f);
        if (int(i / 2) + 1 == index)
            gtk_file_chooser_set_filter(dialog, f);
    }
}

int FilterNummer(GtkFileChooser* dialog)
{
    GtkFileFilter* gewaehlt = gtk_file_chooser_get_filter(dialog);
    GSList* alle = gtk_file_chooser_list_filters(dialog);
    const int nummer = g_slist_index(alle, gewaehlt);
    g_slist_free(alle);
    return nummer < 0 ? 1 : nummer + 1;
}

// The chooser's chosen file or folder, when the user accepted.
std::optional<std::filesystem::path> Gewaehlt(GtkWidget* dialog, int antwort)
{
    if (antwort != GTK_RESPONSE_ACCEPT)
        return std::nullopt;
    gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    if (!name)
        return std::nullopt;
    std::filesystem::path pfad(name);
    g_free(name);
    return pfad;
}

void Start(GtkFileChooser* dialog, const std::filesystem::path& vorschlag, bool speichern)
{
    std::error_code ec;
    if (std::filesystem::is_directory(vorschlag, ec)) {
        gtk_file_chooser_set_current_folder(dialog, vorschlag.c_str());
        return;
    }
    if (!vorschlag.parent_path().empty())
        gtk_file_chooser_set_current_folder(dialog, vorschlag.parent_path().c_str());
    const std::string name = vorschlag.filename().string();
    if (speichern && !name.empty() && name.find('*') == std::string::npos)
        gtk_file_chooser_set_current_name(dialog, Utf8(name).c_str());
}

std::optional<TDateiWahl> Datei(bool speichern, std::string_view filter, int index,
                                const std::filesystem::path& vorschlag)
{
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        speichern ? "Speichern unter" : "\xC3\x96" "ffnen", nullptr,
        speichern ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, "_Abbrechen", GTK_RESPONSE_CANCEL,
        speichern ? "_Speichern" : "\xC3\x96" "_ffnen", GTK_RESPONSE_ACCEPT, nullptr);
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    Filter(chooser, filter, index);
    Start(chooser, vorschlag, speichern);
    const int antwort = gtk_dialog_run(GTK_DIALOG(dialog));
    const auto pfad = Gewaehlt(dialog, antwort);
    const int nummer = FilterNummer(chooser);
    Schliessen(dialog);
    if (!pfad)
        return std::nullopt;
    return TDateiWahl{*pfad, nummer};
}

std::optional<std::filesystem::path> Verzeichnis(const std::filesystem::path& start)
{
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Verzeichnisauswahl", nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
                                                    "_Abbrechen", GTK_RESPONSE_CANCEL, "_OK", GTK_RESPONSE_ACCEPT,
                                                    nullptr);
    Start(GTK_FILE_CHOOSER(dialog), start, false);
    const auto pfad = Gewaehlt(dialog, gtk_dialog_run(GTK_DIALOG(dialog)));
    Schliessen(dialog);
    return pfad;
}

// The face, height and weight and slant chosen; colour, underline and
// strike-out stay as they started (the GTK chooser has none).
std::optional<TSchriftWahl> Schrift(const TSchriftWahl& start)
{
    GtkWidget* dialog = gtk_font_chooser_dialog_new("Schriftart", nullptr);
    PangoFontDescription* anfang = pango_font_description_new();
    pango_font_description_set_family(anfang, Utf8(start.Name).c_str());
    pango_font_description_set_size(anfang, std::max(start.Hoehe, 1) * PANGO_SCALE);
    pango_font_description_set_weight(anfang, start.Fett ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(anfang, start.Kursiv ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    gtk_font_chooser_set_font_desc(GTK_FONT_CHOOSER(dialog), anfang);
    pango_font_description_free(anfang);
    const int antwort = gtk_dialog_run(GTK_DIALOG(dialog));
    PangoFontDescription* wahl = gtk_font_chooser_get_font_desc(GTK_FONT_CHOOSER(dialog));
    Schliessen(dialog);
    if (antwort != GTK_RESPONSE_OK || !wahl) {
        if (wahl)
            pango_font_description_free(wahl);
        return std::nullopt;
    }
    TSchriftWahl schrift = start;
    if (const char* familie = pango_font_description_get_family(wahl))
        schrift.Name = os::Utf8ToCp1252(familie);
    schrift.Hoehe = std::max(1, pango_font_description_get_size(wahl) / PANGO_SCALE);
    schrift.Fett = pango_font_description_get_weight(wahl) >= PANGO_WEIGHT_BOLD;
    schrift.Kursiv = pango_font_description_get_style(wahl) != PANGO_STYLE_NORMAL;
    pango_font_description_free(wahl);
    return schrift;
}

} // namespace

void DialogwegeEinrichten()
{
    DialogwegeSetzen({Nachricht, Farbe, Datei, Verzeichnis, Schrift});
}

} // namespace forms::gtk
