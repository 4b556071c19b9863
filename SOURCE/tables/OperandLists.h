// Operand lists of the search, replace and filter dialogs: a list control
// filled with the comparison operands' texts, with the current operand
// selected.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

// Fills list control ctlId of the dialog with the 6 operands that compare
// numbers (numbersOnly) or all 12, and selects the one whose text equals
// `current` without regard to case, else the line selected before, else the
// first.
void FillOperandList(WINDOW dlg, int ctlId, int numbersOnly, const char* current);

// The operand list of a filter condition: all 12 operands.
void InitFilterOperands(WINDOW dlg, int ctlId, int16_t FldNo, const char* current);
