// The keyboard hook of the dialogs: the Up and Down keys in an edit field
// of a dialog reach the dialog as E_CONTROL of the field's number + 2000,
// with ci.v.scroll.what SC_LINE_UP (Up) or SC_LINE_DOWN (Down), so that a
// dialog can step through a list while the user types in a field beside
// it. The headless dispatch and the GTK backend both pass the keys here.
#pragma once

#include "platform/kit/KitTypes.h"

namespace kit {

inline constexpr int DLG_KEY_CTL_OFFSET = 2000;

// Sends key (K_UP or K_DOWN) typed in ctl to ctl's dialog. True when the
// key was sent (and the field does nothing more with it); false for other
// keys, controls that are no edit field and fields outside a dialog.
bool SendDlgUpDownKey(WINDOW ctl, short key);

} // namespace kit
