// The system's font chooser: the user picks a face, a size and the bold
// and italic styles, starting from a given font. A backend without a
// chooser (headless) shows none; the caller then takes its scripted or
// unattended answer.
#pragma once

#include "platform/kit/KitTypes.h"

#include <string>

namespace kit {

struct FontChoice {
    std::string family;  // Windows-1252 bytes
    int tenths = 100;    // size in tenths of points
    bool bold = false;
    bool italic = false;
    bool underline = false; // kept as given: the chooser does not show them
    bool strikeOut = false;
};

// Shows the chooser titled `title` over win, starting at `choice`: 1 with
// the user's choice in `choice`, 0 when cancelled, -1 when the backend has
// no chooser (nothing was shown).
int ChooseFontNative(WINDOW win, const char* title, FontChoice& choice);

namespace detail {
using NativeFontChooser = int (*)(WINDOW win, const char* title, FontChoice& choice);
// A backend with a display sets its chooser; null removes it.
void SetNativeFontChooser(NativeFontChooser chooser);
} // namespace detail

} // namespace kit
