// Option variables from texts: what the option dialogs and the start-up
// store into a variable of the option table from the text of a control or
// from the entry's default.
#pragma once

// Converts text by the format of option-table entry varNo and stores it:
// numbers with a comma as the decimal point, integers by their size,
// longs, doubles and floats (the symbol and line scales of entries 2, 6, 9
// and 16 kept within 0.001 .. 10), texts with the German umlauts of the
// OEM code page and at most the variable's size - 2 characters, byte
// blocks from their list of numbers. A block without a format takes the
// number as its first 32-bit integer and is cleared behind it; a field
// reference takes it as its field number without a name. 0, or -1 when
// nothing was stored (an unknown entry or format: an internal error).
[[nodiscard]] int WriteVarFromText(int varNo, const char* text);
