// The screenshot of a GTK window test: taken once GTK has drawn the window,
// kept in ZLX_SCREENSHOT_DIR (else the working directory).
#pragma once

#include "platform/forms/gtk/Hauptfenster.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

namespace zlxtest {

// The picture's path, or nothing when no picture could be taken.
inline std::optional<std::filesystem::path> Bildschirmfoto(forms::gtk::THauptfenster& fenster,
                                                           std::string_view name)
{
    const char* aus = std::getenv("ZLX_SCREENSHOT_DIR");
    const std::filesystem::path bild =
        (aus ? std::filesystem::path(aus) : std::filesystem::current_path()) / name;
    for (int i = 0; i < 50; ++i) {
        fenster.Anzeigen();
        if (fenster.Bildschirmfoto(bild))
            return bild;
    }
    return std::nullopt;
}

} // namespace zlxtest
