// The colours of a control by component: its text (2), its background (4)
// and the background of its field (8: the lines of a list, the box of an
// edit field). A component never set keeps the look of the kit's theme.
#pragma once

#include "platform/kit/KitTypes.h"

namespace kit {

inline constexpr int CTL_COLOR_TEXT = 2;
inline constexpr int CTL_COLOR_BACK = 4;
inline constexpr int CTL_COLOR_FIELD = 8;

// Sets one component of a control's colours; false, with nothing changed,
// for a window that is no control or a component other than those above.
bool SetCtlColor(WINDOW ctl, int component, COLOR color);
// Drops every colour set on the control: it looks as the theme has it
// again. False for a window that is no control.
bool ResetCtlColors(WINDOW ctl);
// True with the component's colour in *color when it was set.
bool GetCtlColor(WINDOW ctl, int component, COLOR* color);

} // namespace kit
