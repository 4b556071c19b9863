// Printing the table editor: the page model of the print file, the cut
// position, the frame characters and the print command of the current
// editor window.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CFixedDbView;

// Lines of one page of the print file.
inline constexpr int kPrnPageLines = 64;
// The cut position that never cuts.
inline constexpr int32_t kPrnNoCut = 65520;
// Width of the line-number column in the print file: the left bar, five
// digits and the row mark.
inline constexpr int kPrnLineNoWidth = 7;

// The frame characters of row `row` (0 top, 1 under the heading, 2
// bottom, 3 without vertical bars, 4 double line) at index 0 left end, 1
// junction, 2 right end, 3 fill; plain or the code page 437 box set.
char PrnFrameChar(int row, int which, int graphic);

// 2 when the head line or the foot line is printed, else 0.
int PrnHeadFootLines();
// The table heading: 3 lines, 4 with the units line, 5 with the units line
// and horizontal bars. The units line is printed with gOptnEdi.Dimens for
// an element table, never for a table opened directly.
int PrnHeadingLines(const CFixedDbView& view);
int PrnFixedLines(const CFixedDbView& view);
// Record lines (records in the transposed layout) of one file page.
int32_t PrnPageCapacity(CFixedDbView& view);
// Sets gOptnEdi.PrnCutPos on a column boundary for the printed columns
// from the first one (kPrnNoCut without cutting).
void CalcCutPos(CFixedDbView& view);

// The header block of a print as label and value per line: the network
// and table (or the table opened directly), the record count, the groups
// and the date of the print.
std::vector<std::pair<std::string, std::string>> PrnHeadBlockLines(CFixedDbView& view);
// A text formatted by a format of the language bundle.
std::string PrnFormatted(const char* format, int number);

// The print command after the print dialog: the current editor window
// prints (message 192 without one).
void EdiPrintCurrent(int selected);
