// The system's colour chooser: the user confirms a colour and may change
// the 16 custom colours the chooser offers. Colours are in the system's
// form (red in the lowest byte, blue in the third). A script answers when
// one is set (headless runs and tests); else the backend's chooser shows,
// and a backend without one shows nothing.
#pragma once

#include "platform/kit/KitTypes.h"

#include <array>
#include <cstdint>
#include <functional>

namespace kit {

struct ColorChoice {
    uint32_t color = 0;                // the start colour, and the confirmed one
    std::array<uint32_t, 16> custom{}; // the custom colours, in and out
    // The custom colour a chooser that edits one colour at a time puts the
    // confirmed colour into (GTK's chooser offers the custom colours as a
    // palette it cannot change); -1: none.
    int slot = -1;
};

// 1 when the user confirmed (choice updated), 0 when cancelled, -1 when
// neither a script nor a chooser answers (nothing was shown).
int ChooseColorNative(WINDOW owner, const char* title, ColorChoice& choice);

// The script of the next choices: it gets the choice and gives 1 with the
// choice changed, or 0. An empty script removes it.
using ColorChoiceScript = std::function<int(ColorChoice& choice)>;
void SetColorChoiceScript(ColorChoiceScript script);

namespace detail {
using NativeColorChooser = int (*)(WINDOW owner, const char* title, ColorChoice& choice);
// A backend with a display sets its chooser; null removes it.
void SetNativeColorChooser(NativeColorChooser chooser);
} // namespace detail

} // namespace kit
