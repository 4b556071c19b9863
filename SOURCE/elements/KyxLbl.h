// What the label's files share: the cancel flag of the label dialog that
// placing a new label reads, and the longest text a label record carries.
#pragma once

#include "SOURCE/base/BinaryIO.h"

#include <cstddef>

// Set by Cancel and by closing the label dialog; cleared before placing.
int LblDlgCancelled();
void SetLblDlgCancelled(int on);

// The buffer through which a label's text is read from its records.
inline constexpr size_t kLblMaxBuff = 2048;

// The font of labels without their own: Arial, 14 pixels, normal weight.
const LogFontRec& DefaultLabelFont();
