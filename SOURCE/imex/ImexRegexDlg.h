// The search patterns of a field's options (dialog 229, button 900 of the
// field-options dialog): eight patterns with their replacements and the
// switch that makes them regular expressions.
#pragma once

inline constexpr int IMEX_REGEX_DLG = 229;
inline constexpr int IMEX_REGEX_BUTTON = 900;

// Edits the patterns of the field-options block FldOptions in place on
// OK; with the switch on every pattern must compile, else the first bad
// one gets the focus and a message and the dialog stays. 1 after OK, 0
// after Cancel, -1 when the dialog cannot be made.
int RunImexRegexDlog(unsigned char* FldOptions);
