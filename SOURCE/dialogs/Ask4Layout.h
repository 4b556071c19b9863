// The size and place of dialog 504 for its text and buttons.
#pragma once

#include "platform/kit/KitTypes.h"

#include <array>
#include <string_view>

// Average character width and line height of the dialog font, in layout
// pixels (the unit of the templates).
inline constexpr int ASK4_CHAR_WIDTH = 6;
inline constexpr int ASK4_LINE_HEIGHT = 13;

// The width the text wants: the longer of its longest run between
// separators (blank, semicolon, tab; a line feed starts a new run) and
// its longest line, the latter at most 600; at most `clientWidth` - 200
// when the main window is given (clientWidth > 0).
int Ask4WantedWidth(std::string_view text, int clientWidth);
// The height of the text wrapped at `width`.
int Ask4WantedHeight(std::string_view text, int width);

// Lays out the open dialog: button 3 widened over button 4's place when it
// is alone with a blank in its label, the dialog and the text grown to
// the wanted size with the buttons moved down by the growth, and the
// dialog centred in the main window's client area and kept inside it.
void LayoutAsk4Dialog(WINDOW dlg, std::string_view text, const std::array<const char*, 4>& btn);
