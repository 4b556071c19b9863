// The text outputs of the table editor's print code: formatted text into
// the print file or the text buffer of a view, the column separator, the
// separator lines between printed lines and the indent of printed lines.
#pragma once

#include <cstdint>

class CFixedDbView;

// Writes the formatted text to the view's print file (output mode 1) or
// text buffer (mode 3): 0, or -1 when the write failed or the view writes
// no text.
int EdiPrintf(CFixedDbView& view, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The column separator: a blank when vertical bars are off or the output
// is delimited, else character 179 with graphic characters, else '|'.
char EdiColumnSep();
// A separator line of kind 1 (between lines) or 4 (below a title line)
// when horizontal bars are on; in the print file only. 0 or -1.
int EdiSepLine(CFixedDbView& view, int kind);
// gOptnEdi.PrnStartPos blanks, one at a time. 0 or -1.
int EdiIndent(CFixedDbView& view);
// The width of the text output in characters: the row header and the
// columns that fit the cut position (511 without a cut).
int32_t EdiTextPageWidth(CFixedDbView& view);
