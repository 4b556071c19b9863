// The style dialog 151: one display style edited on a copy, modally, and
// put in place of the style through the style manager when confirmed or
// applied; its conditions dialog 228; the style list with what follows it.
#pragma once

#include "platform/kit/KitTypes.h"

class CStyle;

// Resource numbers of the style dialog and its conditions dialog.
inline constexpr int STYLE_DLG_RES = 151;
inline constexpr int STYLE_COND_DLG_RES = 228;
// Controls of the style dialog.
enum StyleDlgCtl : int {
    STYLE_DLG_NAME = 10,
    STYLE_DLG_TYPES = 11,
    STYLE_DLG_FIELDS = 12,
    STYLE_DLG_LIMITS = 13, // radio: class limits given (option bit 0x1)
    STYLE_DLG_VALUES = 14, // radio: the class values are typed
    STYLE_DLG_LABEL1 = 21,
    STYLE_DLG_LABEL2 = 22,
    STYLE_DLG_KIND = 24,
    STYLE_DLG_APPLY = 50,
    STYLE_DLG_DEFAULTS = 77,
    STYLE_DLG_CLASSTEXT = 200, // 200 .. 208
    STYLE_DLG_VALUE = 300,     // 300 .. 307
    STYLE_DLG_RELATION = 400,  // 400 .. 408
    STYLE_DLG_PREVIEW = 602,
    STYLE_DLG_CLASSES = 700,   // 702 .. 708: 2 .. 8 classes
    STYLE_DLG_CONDITIONS = 3000,
};

// Edits style in dialog 151: the dialog works on a copy made by the style
// manager; unless it ends with Cancel the manager's ReplaceStyle puts the
// copy, of the kind chosen, in place of style (Apply does so at once and
// keeps the dialog open). True unless cancelled; false when there is no
// style ("theStyle"), no copy could be made ("EditStyleCopy") or the
// dialog could not be created.
bool EditStyle(CStyle* style);
// EditStyle of entry i of the style manager's list.
bool EditStyleByIndex(int i);
// Runs the style list modally, then rebuilds the style menu, re-reads the
// values of the styles, updates the legend windows and redraws the map.
void OpenStyleList();
// The open style dialog and conditions dialog (NULL_WIN when none is
// open); tests answer them.
WINDOW StyleDlogWin();
WINDOW StyleCondDlogWin();
// Runs dialog 228 on the style's record filter switch, legend switch,
// layer filter and conditions for element type typ; withFilter enables
// the filter switch. 1 when confirmed.
int RunStyleCondDlog(CStyle* style, int typ, int withFilter);
