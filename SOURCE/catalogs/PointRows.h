// The scrolling rows of points in the record dialogs of the curve, pump
// and tank catalogues: the first row after a scroll event, and a number
// shown in a row's control.
#pragma once

#include "platform/kit/KitTypes.h"

// The first row shown after scroll event Ev of the rows' scroll bar: moved
// by one row, by a page of Page rows or to the thumb, kept within 0 to
// LastFirst (0 when LastFirst is below 0).
int ScrolledFirstRow(const EVENT* Ev, int First, int Page, int LastFirst);
// Shows v in control Id of dialog Win by Format (a table field's number
// format; "%g" when there is none), without blanks around it.
void ShowRowNumber(WINDOW Win, int Id, const char* Format, double v);
