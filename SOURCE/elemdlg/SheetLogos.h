// The logo images and the legend picture of a printed or previewed sheet.
// The logos of the logo list are stacked into the decoration column at the
// right edge of the sheet below its current corner; the legend picture
// sits in the sheet's lower right corner. Rectangles are in device units
// with y growing upwards (x1, y1, x2, y2).
#pragma once

#include "platform/kit/KitTypes.h"

// Places and draws every logo below the decoration corner (the legend
// column's left edge and gLegendY) and moves the corner below them with a
// separator line. Nothing while the title block is drawn or the list is
// empty.
void DrawSheetLogos(WINDOW win);

// Stacks the logos into rect, 1 mm inside it: each at its natural size or
// smaller, from the upper left corner; the next goes below a logo unless
// that one ends within 10 mm of the lower edge while more than 10 mm are
// left to its right. rect gets what is left, grown back by 1 mm. An image
// that cannot be drawn is skipped.
void PlaceLogos(WINDOW win, int* rect);

// Draws the legend picture at its scale into the lower right corner of the
// sheet and keeps the rectangle drawn as LegendPictureArea. Nothing when
// the picture cannot be read (the area keeps its previous value).
void DrawLegendPicture();

// The rectangle the legend picture was drawn into last (x1, y1, x2, y2).
const float* LegendPictureArea();
