// What the start-up and the shutdown ask of the dialog framework: the
// variable-map dialog objects, dialogs by number and the start tips.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

// Opens the modeless start-tips dialog (resource 902) unless it is open:
// ShowTips, traced.
int OpenStartTips();
// 1 when the start-tips dialog is open (it is brought to the front), else 0.
int RaiseStartTips();
// Closes an open start-tips dialog without storing its check box (the
// program is ending).
void CloseStartTips();
