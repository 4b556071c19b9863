// The text outputs of the table editor's print code: formatted text into
// the print file or the text buffer of a view, the column separator, the
// separator lines between printed lines and the indent of printed lines.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>

class CFixedDbView;

// Writes the formatted text, whatever its length, to the view's print
// file (output mode 1) or text buffer (mode 3): 0, or -1 when the write
// failed or the view writes no text. Texts of fields go in as arguments
// of "%s", never as the format.
int EdiPrintf(CFixedDbView& view, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The text of a printf format and its arguments; none when the format
// cannot be applied.
std::optional<std::string> EdiFormatV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
// The column separator: with delimiters the first delimiter character (a
// tab when there is none); else with vertical bars the box-drawing bar
// (B3) with graphic characters or '|'; else a blank.
char EdiColumnSep();
// The frame line of kind 1 (between lines) or 4 (the double line below a
// title line) when horizontal bars are on; 0 or -1.
int EdiSepLine(CFixedDbView& view, int kind);
// gOptnEdi.PrnStartPos blanks, one at a time. 0 or -1.
int EdiIndent(CFixedDbView& view);
