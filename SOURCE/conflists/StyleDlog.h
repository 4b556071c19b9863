// The style dialog 151: one display style edited on a copy, modally, and
// put in place of the style through the style manager when confirmed.
#pragma once

#include "platform/kit/KitTypes.h"

class CStyle;

// Resource number of the style dialog and its controls: the name (32
// characters) and the kind list.
inline constexpr int STYLE_DLG_RES = 151;
inline constexpr int STYLE_DLG_NAME = 10;
inline constexpr int STYLE_DLG_KIND = 24;

// Edits style in dialog 151: the dialog works on a copy made by the style
// manager; unless it ends with Cancel the manager's ReplaceStyle puts the
// copy, of the kind chosen, in place of style. 1 when confirmed, 0 when
// cancelled, when there is no style ("theStyle"), no copy could be made
// ("EditStyleCopy") or the dialog could not be created.
int RunStyleDlog(CStyle* style);
// The open style dialog (NULL_WIN when none is open); tests answer it.
WINDOW StyleDlogWin();
