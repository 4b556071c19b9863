// Sizes that the view transformation takes from the legend and printing
// side: the graphic window's font metrics and the node symbol and
// plot-text block sizes, in device units of the current device.
#pragma once

#include "platform/kit/KitTypes.h"

class CKyxObjArr;

// Measures the font of win: gSize.CharWidth (width of "KW1000" / 6),
// gSize.LineHeight (ascent + descent + leading), gSize.NumTextW (twice the
// width of "888888.88") and gSize.NumCharW. Without a window the sizes
// are kept.
void MeasureGrafWinFont(WINDOW win);

// The node symbol and plot-text block of a node manager at symbol scale
// `scale`: the box width and block height of the data texts and the text
// offset; sets gSize.KnoSymW and gSize.KnoSymH. Box and symbol widths
// follow the user's millimetre sizes (FachKno, StndKno); the heights take
// one text line above the raised symbol edge.
void CalcKnoSymbolSizes(CKyxObjArr* nodes, float scale, int* width, int* height, int* offset);
