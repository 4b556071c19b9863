// The element field chooser (control 6100) of the import/export table
// dialogs: the fields of the table of an element type in a list button,
// and the field reference (32-byte name, int16 field number) a field
// takes from it.
#pragma once

#include "platform/kit/KitTypes.h"

inline constexpr int IMEX_FLD_CHOOSER = 6100;

// Fills the chooser of Win with the fields of Typ's table and selects the
// field FldRef names (none for null).
void ShowImexFldChooser(WINDOW Win, int Typ, const unsigned char* FldRef);
// The chosen field into FldRef when Changed or FldRef is empty; nothing
// when no field is chosen.
void TakeImexFldChooser(WINDOW Win, int Typ, unsigned char* FldRef, bool Changed);
