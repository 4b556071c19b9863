// The values new paint objects start with once a paint dialog has been
// confirmed: its attribute record, line-type switch and line type. They
// live for the run and are not saved.
#pragma once

#include "SOURCE/objects/DrawAttribs.h"

struct PaintDefaults {
    CDrawAttribs Attribs;
    int UseLineType = 0;
    char LineType[12] = {};
    // Set once a paint dialog has been confirmed.
    int IsSet = 0;
};
extern PaintDefaults gPaintDefaults;
