// The font of one control, kept with the control and shown by the backend;
// a control never given one keeps the font of the kit's theme.
#pragma once

#include "platform/kit/FontMap.h"
#include "platform/kit/KitTypes.h"

namespace kit {

// Sets the control's font (family and size in points; the style is not
// used). False, with nothing changed, for a window that is no control or a
// size below 1.
bool SetCtlFont(WINDOW ctl, const KitFont& font);
// True with the control's own font in *font when one was set.
bool GetCtlFont(WINDOW ctl, KitFont* font);

} // namespace kit
