// Picture options and the grey of DXF drawings.
#include "SOURCE/maps/PicOptions.h"

PicMngrOptions gPicMngrOptions;

int32_t GreyColorValue()
{
    const int32_t c = (100 - gPicMngrOptions.GreyPercent) * 255 / 100;
    return (c << 16) | (c << 8) | c;
}
