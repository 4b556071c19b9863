// The kit's font chooser as GtkFontChooserDialog: face, size and the bold
// and italic styles go in as a Pango font description and come back from
// the user's choice. Names cross as Windows-1252 and become UTF-8 here.
#include "platform/kit/gtk/GtkFontDialog.h"

#include "platform/kit/Cp1252.h"
#include "platform/kit/FontDialog.h"
#include "platform/kit/gtk/GtkDialogs.h"

#include <gtk/gtk.h>

#include <cmath>

namespace {

using kit::FontChoice;
using kit::detail::Cp1252ToUtf8;
using kit::detail::Utf8ToCp1252;

PangoFontDescription* DescriptionOf(const FontChoice& choice)
{
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, Cp1252ToUtf8(choice.family).c_str());
    pango_font_description_set_size(desc, int(std::lround(choice.tenths / 10.0 * PANGO_SCALE)));
    pango_font_description_set_weight(desc, choice.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, choice.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return desc;
}

void TakeDescription(const PangoFontDescription* desc, FontChoice& choice)
{
    if (const char* family = pango_font_description_get_family(desc))
        choice.family = Utf8ToCp1252(family);
    if (const int size = pango_font_description_get_size(desc); size > 0)
        choice.tenths = int(std::lround(size * 10.0 / PANGO_SCALE));
    choice.bold = pango_font_description_get_weight(desc) >= PANGO_WEIGHT_SEMIBOLD;
    choice.italic = pango_font_description_get_style(desc) != PANGO_STYLE_NORMAL;
}

int RunFontChooser(WINDOW, const char* title, FontChoice& choice)
{
    GtkWidget* dialog = gtk_font_chooser_dialog_new(Cp1252ToUtf8(title).c_str(), nullptr);
    if (!dialog)
        return -1;
    PangoFontDescription* start = DescriptionOf(choice);
    gtk_font_chooser_set_font_desc(GTK_FONT_CHOOSER(dialog), start);
    pango_font_description_free(start);
    int answer = 0;
    if (kit::detail::RunCountedDialog(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
        if (PangoFontDescription* chosen = gtk_font_chooser_get_font_desc(GTK_FONT_CHOOSER(dialog))) {
            TakeDescription(chosen, choice);
            pango_font_description_free(chosen);
            answer = 1;
        }
    }
    gtk_widget_destroy(dialog);
    return answer;
}

} // namespace

namespace kit::detail {

void InstallGtkFontDialog()
{
    SetNativeFontChooser(&RunFontChooser);
}

} // namespace kit::detail
