// The value texts beside the objects of the plan: the text state of the
// graphic window, the plot-text state (reference point of the next line,
// line step, direction, width limit, block extents and frame) and the texts
// of an object's plot-field list: formatted, shortened to the width limit,
// aligned, drawn on a common block or measured.
#pragma once

#include "SOURCE/draw/TextDraw.h"
#include "platform/kit/KitTypes.h"

#include <cstddef>
#include <cstdint>

class CDbObj;
class CKyxDbObj;
class CKyxDrawObj;

// The text state of the drawing window, gKyxDrwTx: TextDraw.h.

// The text style bits of the graphic window for the next texts (bit 0
// bold, bit 1 italic, bit 2 underline), set by an object before it draws
// its texts and cleared once its value texts are drawn.
extern int gTextStyle;

// Sets the text state and the window's font (height in device units,
// turned into the kit's points) and text colour (a colour-map index);
// recorded as one line.
void DrwTxSetFontGrafWinEx(WINDOW win, int height, int upright, float dirX, float dirY, int align, int colorIdx,
                           int bold, int italic, int underline);

// The plot-text state: the reference point of the next line, the advance
// to the line after it (x + StepX, y - StepY), the baseline direction, the
// extra gap once after the first line, the width limit (0: none) and the
// background request; MaxChars the width limit in plot characters, Mode 0
// draw, 1 draw each text as a line of its width, 2 measure only; the
// largest extents measured left and right of the alignment axis; the four
// corners of the last text block (upper left, upper right, lower right,
// lower left of the text frame).
struct PlotTx {
    int X = 0;
    int Y = 0;
    int StepX = 0;
    int StepY = 0;
    float Cos = 1.0f;
    float Sin = 0.0f;
    float Gap = 0.0f;
    float MaxWidth = 0.0f;
    int BoxFlag = 0;
    int MaxChars = 0;
    int Mode = 0;
    int ExtLeft = 0;
    int ExtRight = 0;
    PNT Frame[4] = {};
};
extern PlotTx gPlotTx;

// Sets the plot-text state, the plot font on the drawing window and the
// text colour (the pen's colour; the picture foreground with
// gOptnGraf.FachOnlyBlack). Mode 1 (texts as lines) in the screen's print
// preview when the plot line height is below 4. Recorded.
void PlotTextSetup(int x, int y, int stepX, int stepY, float cos, float sin, float gap, float maxWidth, int boxFlag);
// Places a text block beside (x, y) on a line of direction (dirX, dirY):
// the first line at a distance from the line that takes in the symbol
// size and offset, later lines across to the other side, shifted along the
// line by position 1..11, never upside down; then PlotTextSetup. 0.
int PlotTextPlaceEx(int x, int y, float dirX, float dirY, int offset, int position, int symbolSize, float maxWidth,
                    int boxFlag);
// PlotTextPlaceEx with boxFlag 1; recorded.
int PlotTextPlace(int x, int y, float dirX, float dirY, int offset, int position, int symbolSize, float maxWidth);
// Draws (mode 0), draws as a line (mode 1) or measures (mode 2) one text
// at the reference point and advances to the next line, the gap once.
// Recorded; 0, or -1 when mode 0 has no window to draw on.
int PlotTextDraw(const char* text);

// The value text of field fld of the table's current record: its display
// text, numbers with at most gUserSizes.MaxFachDecimal decimals and
// shortened to the width limit by their decimals, other texts cut to it
// (unless gOptnGraf.NoShortStrings), the unit and the short label added
// when they fit. out holds 256 bytes.
char* FormatPlotValue(char* out, CDbObj* table, int mngrType, int fld, CKyxDrawObj* obj = nullptr);
// Adds text to the in-line buffer of a pipe's values ("/" before all but
// the first of each half) when it fits, and draws the buffer centred after
// the last value of each half.
void PlotInLineText(char* lineBuf, int size, const char* text, int position, CKyxDbObj* table);

// The texts of the object's plot-field list from its record, one line
// each, from the state's reference point, on a common block in block mode:
// 0, or -1 (after the assertion) when the object has no table or the table
// no file.
int PlotObjectTexts(CKyxDrawObj* obj);
// The same from (x, y), one line below the other (vertical: beside each
// other), after PlotTextSetup with the plot line height.
int PlotObjectTextsAt(CKyxDrawObj* obj, int x, int y, int vertical, float maxWidth, int boxFlag);

// The extent of the value texts of record recNo (from 1) of manager
// mngrType's table, or of any record (recNo 0, from the field
// descriptions): width, height (plot line height times the entries of the
// list) and, when given, the shift of the centred block. Without a file
// the size is 10 x 10. 0; -1 after the assertion "theDB" without a table.
int MeasurePlotTexts(int mngrType, int* width, int* height, int centred, int maxIntDigits, int recNo,
                     int* axisOffset);

// The object's plot values as plain text, one per line, optionally with
// their field titles, for tooltips; never more than size bytes with the
// terminator.
char* ObjectValuesText(CKyxDrawObj* obj, char* out, int size);
// Moves a point by amount across the text direction.
void PlotTextShiftNormal(int* x, int* y, int amount);
// The corners of the last text block.
const PNT* GetPlotTextFrame();
// "%s(%s)" of the field's title and unit, or the title alone; out holds
// 256 bytes.
char* FldTitleWithUnit(CDbObj* table, int fld, char* out);

// 1 when value texts of pipes are drawn on a filled block: obj is null or
// a pipe, and gOptnGraf.FachData, FachFillBg, FachFillBlock and FachFillFg
// are on.
int IsPipeTextBlock(CKyxDrawObj* obj);
// 1 when FachData, FachFillBg and FachFillBlock are on and FachFillFg is
// off.
int IsPipeTextBlockOffset();
// The former name of IsPipeTextBlock.
inline int IsFachBlockMode(CKyxDrawObj* link) { return IsPipeTextBlock(link); }
