// Printing the table editor: the page model of the print file, the cut
// position, the frame characters and the print command of the current
// editor window.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit/KitTypes.h"

class CFixedDbView;
class CPrintRec;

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
// Selects the fixed-pitch print font at its full size.
void PrnUseFixedFont(WINDOW win);
// Shrinks the fixed-pitch font so that every extent measured at full size
// (first) fits its room (second); never below the smallest size.
void PrnFitFixedFont(WINDOW win, std::initializer_list<std::pair<long, long>> needAndRoom);
// The lines of a text written for the printer (ended by '\n'), its
// umlauts in the printer's code page.
std::vector<std::string> PrnSplitLines(const std::string& text);
// The printer's text drawn centred between left and right.
void PrnDrawCentred(WINDOW win, int left, int right, int y, const std::string& text);
// The page of the printer's open job inside the margins (left, right, top,
// bottom in millimetres), in device units; the whole page when they leave
// no room.
RCT PrnPageArea(const CPrintRec& rec, const float* margins);

// The print command after the print dialog: the current editor window
// prints (message 192 without one).
void EdiPrintCurrent(int selected);
