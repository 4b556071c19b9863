// The screenshot of a dialog window in a GTK test: taken once X has drawn
// the window's content (a picture with a pixel that is not black), kept in
// ZLX_SCREENSHOT_DIR (else the working directory).
#pragma once

#include "platform/forms/gtk/Formular.h"
#include "platform/forms/gtk/Hauptfenster.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace zlxtest {

inline bool Gezeichnet(const std::filesystem::path& datei)
{
    GdkPixbuf* bild = gdk_pixbuf_new_from_file(datei.c_str(), nullptr);
    if (!bild)
        return false;
    const guchar* p = gdk_pixbuf_get_pixels(bild);
    const size_t n = size_t(gdk_pixbuf_get_rowstride(bild)) * size_t(gdk_pixbuf_get_height(bild) - 1);
    const bool hell = std::any_of(p, p + n, [](guchar c) { return c != 0; });
    g_object_unref(bild);
    return hell;
}

// Whether the window's picture was taken as `name`.
inline bool FormularFoto(forms::gtk::TFormular& dialog, forms::gtk::THauptfenster& haupt, std::string_view name)
{
    const char* aus = std::getenv("ZLX_SCREENSHOT_DIR");
    const auto bild = (aus ? std::filesystem::path(aus) : std::filesystem::current_path()) / name;
    for (int i = 0; i < 200; ++i) {
        dialog.Anzeigen();
        haupt.Anzeigen();
        if (dialog.Foto(bild) && Gezeichnet(bild))
            return true;
    }
    return false;
}

} // namespace zlxtest
