// The font chooser: a dialog where the user picks the face, size and style
// of a font, starting from a font description. The system's chooser is
// shown where the kit has one; a script gives the answer in tests, and a
// run without either answers "cancelled" (the trace file says so).
#pragma once

#include "SOURCE/base/BinaryIO.h"
#include "platform/kit/FontSerial.h"
#include "platform/kit/KitTypes.h"

#include <functional>

// Dialog flags: screen and printer fonts; start from the description.
inline constexpr long CF_BOTHFONTS = 0x3;
inline constexpr long CF_INITTOLOGFONTSTRUCT = 0x40;

// The chooser for `font` (in/out) named `name` in the status bar, over win.
// With a size in tenths of points (in/out) the dialog starts at that size
// and the description's height becomes the negative of the size in
// millimetres times 3.7; the chosen size comes back through it. The
// keyboard focus returns to win and the status bar to its default text.
// 1 when the user chose a font, 0 when cancelled.
int ChooseFontDlog(LogFontRec* font, int* sizeTenths, long flags, const char* name, WINDOW win);
// The same with the dialog's start flags only and no size.
int ChooseFontDlog(WINDOW win, LogFontRec* font, const char* name);
// The chooser for a kit font named "Standard Font", with screen and printer
// fonts: family, size and style go in and come back into the font. 1 when
// the user chose one, 0 otherwise.
int ChooseStndFont(WINDOW win, XVT_FNTID font);

// The answer of the next choices: the script gets the name and the start
// font and gives 1 with its choice in the font, or 0. An empty script
// removes it.
using FontChoiceScript = std::function<int(const char* name, LogFontRec& font)>;
void SetFontChoiceScript(FontChoiceScript script);
