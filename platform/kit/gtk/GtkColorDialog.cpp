// The kit's colour chooser as GtkColorChooserDialog: the custom colours
// are its palette and the start colour its selection. GTK's palette cannot
// be edited in the dialog, so the confirmed colour goes into the custom
// colour of the choice's slot.
#include "platform/kit/gtk/GtkColorDialog.h"

#include "platform/kit/ColorDialog.h"
#include "platform/kit/Cp1252.h"
#include "platform/kit/gtk/GtkDialogs.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using kit::ColorChoice;

// System form: red in the lowest byte, blue in the third.
GdkRGBA RgbaOf(uint32_t value)
{
    return GdkRGBA{(value & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, ((value >> 16) & 0xFF) / 255.0, 1.0};
}

uint32_t ValueOf(const GdkRGBA& rgba)
{
    const auto byte = [](double c) { return uint32_t(std::lround(std::clamp(c, 0.0, 1.0) * 255.0)); };
    return byte(rgba.red) | (byte(rgba.green) << 8) | (byte(rgba.blue) << 16);
}

int RunColorChooser(WINDOW, const char* title, ColorChoice& choice)
{
    GtkWidget* dialog = gtk_color_chooser_dialog_new(kit::detail::Cp1252ToUtf8(title).c_str(), nullptr);
    if (!dialog)
        return -1;
    GtkColorChooser* chooser = GTK_COLOR_CHOOSER(dialog);
    std::array<GdkRGBA, 16> palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = RgbaOf(choice.custom[i]);
    gtk_color_chooser_add_palette(chooser, GTK_ORIENTATION_HORIZONTAL, 8, int(palette.size()), palette.data());
    gtk_color_chooser_set_use_alpha(chooser, FALSE);
    const GdkRGBA start = RgbaOf(choice.color);
    gtk_color_chooser_set_rgba(chooser, &start);
    int answer = 0;
    if (kit::detail::RunCountedDialog(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
        GdkRGBA chosen{};
        gtk_color_chooser_get_rgba(chooser, &chosen);
        choice.color = ValueOf(chosen);
        if (choice.slot >= 0 && choice.slot < int(choice.custom.size()))
            choice.custom[size_t(choice.slot)] = choice.color;
        answer = 1;
    }
    gtk_widget_destroy(dialog);
    return answer;
}

} // namespace

namespace kit::detail {

void InstallGtkColorDialog()
{
    SetNativeColorChooser(&RunColorChooser);
}

} // namespace kit::detail
