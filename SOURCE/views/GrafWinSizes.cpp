// Sizes of the graphic window and its repaint requests, recorded until the
// graphic window exists.
#include "SOURCE/views/GrafWinSizes.h"

#include "SOURCE/draw/OutputDevice.h"

#include <string>

SizeRec gSize;
double gDeviceFactor = 96.0 / 25.4;
int gPageLayoutView = 0;

void InvalidateGrafWinRect(const int* rect)
{
    RecordDrawCall("InvalidateGrafWinRect " + std::to_string(rect[0]) + " " + std::to_string(rect[1]) + " " +
                   std::to_string(rect[2]) + " " + std::to_string(rect[3]));
}

void FreePictCache()
{
    RecordDrawCall("FreePictCache");
}
