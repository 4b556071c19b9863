// The start dialog of an import or export run (dialog 212) and the choices
// it keeps for the rest of the program run: unattended, the status e-mail
// and its address, keeping the data file, and the field-list choice that
// an import applies to its configuration's tables afterwards.
#pragma once

#include "SOURCE/base/FileDialogs.h"

inline constexpr int IMEX_START_DLG = 212;

// The unattended choice (gImExStartUnattended) and the keep-data-file
// choice (gImExFileSelectMode) are in FileDialogs.h beside the data-file
// question they change.
// The field-list choice of the start dialog: 0 leave the element tables'
// field lists, 1 put the configuration's fields in front, 2 the same after
// clearing each list.
extern int gImExFieldListChoice;

// Shows Text (the run's description) and the start choices; AllowKeepFile
// enables the keep-data-file box, AllowFieldList the field-list choice,
// which also needs a configuration (ConfIndex >= 0). OK stores the
// choices; Cancel or close leaves them. True for OK; true at once when
// unattended was chosen before or the program runs unattended; false when
// the dialog cannot be made.
bool AskRunStart(const char* Text, int AllowKeepFile, int AllowFieldList, int ConfIndex);
class CIMEXConfig;
// After an import with field-list choice 1 or 2: the fields of every table
// of Tables that its element table has go, in definition order, to the
// front of that table's column list (with 2 the list is cleared first,
// once per element type). Nothing for choice 0.
void ApplyFieldListChoice(CIMEXConfig* Tables);
// Whether Address can be a mail address: an at sign and a point in it.
bool IsMailAddress(const char* Address);
