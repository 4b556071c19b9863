// Text output at a point in the current text state: the plot font set for
// a direction and a formatted text written at a float position.
#pragma once

#include "platform/kit/KitTypes.h"

// The plot font on win (NULL_WIN: the drawing window) at the value-text
// size of the screen or the print preview, upright, with the direction,
// colour index and style; align 0 means 3 (on the decimal separator) with
// gOptnGraf.FachCPos, else 2 (centred).
void DrwTxSetPlotFont(WINDOW win, float dirX, float dirY, int colorIdx, int bold, int italic, int underline, int align);
// Formats the text (at most 511 characters are kept) and draws it at
// (DevInt(x), DevInt(y)) with the current alignment; the drawing's
// result (-1 without a window).
int DrwTxPrintfAt(float x, float y, const char* format, ...) __attribute__((format(printf, 3, 4)));
