// The font chooser: a dialog where the user picks the face, height and
// weight of a font. No toolkit dialog for it exists yet, so an unattended
// or headless run answers "cancelled" (and says so in the trace file);
// tests give the answer through a script.
#pragma once

#include "SOURCE/base/BinaryIO.h"
#include "platform/kit/KitTypes.h"

#include <functional>

// The chooser titled title over parent, starting at font: 1 with the
// choice in font, 0 when cancelled.
int ChooseFontDlog(WINDOW parent, LogFontRec* font, const char* title);

// The answer of the next choices: the script gets the title and the start
// font and gives 1 with its choice in the font, or 0. An empty script
// removes it.
using FontChoiceScript = std::function<int(const char* title, LogFontRec& font)>;
void SetFontChoiceScript(FontChoiceScript script);
