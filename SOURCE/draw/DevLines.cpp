// Pen pattern and straight lines on the current output device.
#include "SOURCE/draw/DevLines.h"

#include "SOURCE/draw/OutputDevice.h"

#include <string>

int gConnectGap = 2;
int gPenPattern = 1;

int DrawDevRect(double x1, double y1, double x2, double y2)
{
    const PNT points[2] = {{DevInt(y1), DevInt(x1)}, {DevInt(y2), DevInt(x2)}};
    return HcDevDrawPolyline(NULL_WIN, 2, points);
}
