// The box of the DIN title block at the lower right corner of the sheet.
#pragma once

#include "SOURCE/base/WRect.h"

// The block rectangle for the sheet with d device units per millimetre: 72
// columns of 2.6 mm and 13 rows of 4.25 mm (both times the DIN scale in per
// cent) left of and above the sheet's lower right corner, inset on every
// side by half the thick pen width, in GSS units.
void CalcInfoRect(CWRect* out, const CWRect& sheet, float d);
