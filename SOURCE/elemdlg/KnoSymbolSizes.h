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
// `scale`: the data box's width and height and the offset of its first
// text line above the centre; sets gSize.KnoSymW and gSize.KnoSymH. The
// box is the symbol edge plus one plot line per entry of the manager's
// plot-field list (at least one), as wide as the user's millimetre size
// FachKno. The standard box follows StndKno and takes one text line above
// the raised symbol edge.
void CalcKnoSymbolSizes(CKyxObjArr* nodes, float scale, int* width, int* height, int* offset);
