// One line of label and value in the table editor's print outputs: on the
// printer the label and the value drawn at their own positions, in the
// print file or text buffer one line of indent, label and value.
#pragma once

class CFixedDbView;

// Prints label at x1 and the value (formatted by format) at x2 on line y
// of the printer page (kit coordinates, y down) and moves y down one line
// height; in the text outputs writes "%s%-24s %s\n" with the indent
// (gOptnEdi.PrnStartPos blanks, at most 38), the label and the value.
// *lines is counted up. 0, or -1 when the text output failed.
int EdiPrintLabelValue(CFixedDbView& view, int x1, int x2, int* y, int* lines, const char* label,
                       const char* format, ...) __attribute__((format(printf, 7, 8)));
