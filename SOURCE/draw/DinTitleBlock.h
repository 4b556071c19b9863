// The DIN title block at the lower right corner of the sheet: a grid of 72
// columns of 2.6 mm and 13 rows of 4.25 mm (both times the DIN scale in per
// cent) ruled with three pen widths, fixed captions, single-line and
// word-wrapped text fields, a revision table of eight rows, a
// drawn/checked/approved table, a logo cell and the plot scale. The field
// texts belong to the network and are kept in its graphic file.
#pragma once

#include "SOURCE/base/WRect.h"
#include "platform/kit/KitTypes.h"

#include <cstdint>

class CBinFile;

// The title block's texts: a presence flag, the fields F1 to F12, eight
// revision rows (index, change, date, name) and the approval fields A1 to
// A6 (A1, A3, A5 dates; A2, A4, A6 names). Every field is a
// zero-terminated code page 1252 text in its buffer.
struct DinLegend {
    int16_t Flag = 0;
    char F1[256] = {};
    char F2[24] = {};
    char F3[24] = {};
    char F4[255] = {};
    char F5[24] = {};
    char F6[24] = {};
    char F7[255] = {};
    char F8[256] = {};
    char F9[255] = {};
    char F10[24] = {};
    char F11[24] = {};
    char F12[24] = {};
    char Rev[8][4][24] = {};
    char A[6][24] = {};
};
extern DinLegend gDinLegend;

// Draws the block for a window with the given sheet and d device units
// per millimetre: the sheet, the device millimetre, the graphic window and
// the plot scale are set for the drawing and restored after it; in a
// window other than the graphic window no plot scale is written.
// gApplWin.InfoRect becomes the block's rectangle.
void DrawDinTitleBlock(WINDOW win, const CWRect& sheet, float d);

// The block rectangle for the sheet with d device units per millimetre:
// 72 columns of 2.6 mm and 13 rows of 4.25 mm (both times the DIN scale in
// per cent) left of and above the sheet's lower right corner, inset on
// every side by half the thick pen width, in GSS units.
void CalcInfoRect(CWRect* out, const CWRect& sheet, float d);

// The texts in the graphic file: the flag as a 2-byte string record, and
// when it is not 0 every field as a string record, in the order F1..F12,
// the revision rows 1..8 (index, change, date, name), A1..A6. A field read
// is always terminated inside its buffer; reading flag 0 clears the
// fields. path names the file in messages. 0, or -1 when an item fails.
[[nodiscard]] int ReadWriteDinLegend(int write, CBinFile& file, const char* path);
// Every text and the flag to zero.
void ClearDinLegend();

// The thick pen width, 0.7 device millimetres.
float DinThickPen();
// A text of the block at (x, y) in the current text state; umlauts stored
// in the OEM code page are converted when a Windows font is in use.
void DrawDinText(float x, float y, const char* text);
// A word-wrapped field widthMm millimetres wide (times the DIN scale) in
// at most as many lines as rows of the block hold, from the base line y
// downward; centred lines share their free width on both sides. The
// number of lines drawn.
int DrawDinWrapped(const char* text, float widthMm, int rows, float y, float x, int centred);
