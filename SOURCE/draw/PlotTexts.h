// The value texts beside the objects of the plan: the text state of the
// graphic window, the plot-text state (reference point of the next line,
// line step, direction, width limit) and the texts of an object's plot-field
// list drawn from its record or measured. So far the texts are formatted
// with their unit and short label; numbers keep their stored decimals, no
// width limit cuts a text and no common block is drawn behind the texts
// of an object (a request for one is traced).
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

class CDbObj;
class CKyxDrawObj;

// The text state of the drawing window: height, baseline direction,
// alignment (1 left, 2 centred, 3 decimal separator on the reference
// point, 4 right), colour and style.
struct KyxDrwTx {
    int Height = 0;
    float Cos = 1.0f;
    float Sin = 0.0f;
    int Align = 1;
    int ColorIdx = 0;
    int32_t Color = 0;
    int Bold = 0;
    int Italic = 0;
    int Underline = 0;
};
extern KyxDrwTx gKyxDrwTx;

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
// to the line after it (x + StepX, y - StepY), the baseline direction,
// the extra gap after the first line, the width limit (0: none) and the
// background request.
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
};
extern PlotTx gPlotTx;

// Sets the plot-text state and, on the drawing window, the plot font (the
// value-text size of the screen or the print preview, the window's text
// style); the texts take the current drawing colour (the picture
// foreground with gOptnGraf.FachOnlyBlack). Recorded.
void PlotTextSetup(int x, int y, int stepX, int stepY, float cos, float sin, float gap, float maxWidth, int boxFlag);

// The value text of field fld of the table's current record: its display
// text, the unit appended with gOptnGraf.FachGroes, the short label put
// before it with gOptnGraf.FachNam. out holds 256 bytes.
char* FormatPlotValue(char* out, CDbObj* table, int mngrType, int fld);

// The texts of the object's plot-field list from its record, one line
// each, from the state's reference point: 0, or -1 (after the assertion)
// when the object has no table or the table no file.
int PlotObjectTexts(CKyxDrawObj* obj);
// The same from (x, y), one line below the other (vertical: beside each
// other), after PlotTextSetup with the plot line height.
int PlotObjectTextsAt(CKyxDrawObj* obj, int x, int y, int vertical, float maxWidth, int boxFlag);

// The extent of the value texts of record recNo (from 1) of manager
// mngrType's table: the widest text (centred: twice the larger side of the
// decimal separator plus a character) and the plot line height times the
// entries of the list; axisOffset, when given, the shift of the centred
// block. Without a file the size is 10 x 10. 0; -1 after the assertion
// "theDB" without a table, or for recNo 0 (the size of any record is not
// measured yet; traced).
int MeasurePlotTexts(int mngrType, int* width, int* height, int centred, int maxIntDigits, int recNo,
                     int* axisOffset);

// 1 when value texts are drawn on a filled block: link is null or a pipe,
// and gOptnGraf.FachData, FachFillBg, FachFillBlock and FachFillFg are on.
int IsFachBlockMode(CKyxDrawObj* link);
