// Connection lines between boxes, and the nearest point of a link.
#include "SOURCE/elements/LinkGeometry.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/DevLines.h"

#include <cstdlib>

namespace {

int Sign(int v)
{
    return v < 0 ? -1 : 1;
}

} // namespace

void ConnectBoxes(CConnectBox& a, CConnectBox& b)
{
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    const int clearX = std::abs(dx) - (a.offX + b.offX);
    const int clearY = std::abs(dy) - (a.offY + b.offY);
    if (clearX > clearY) {
        a.x += Sign(dx) * (a.offX + gConnectGap);
        b.x -= Sign(dx) * (b.offX + gConnectGap);
    } else {
        a.y += Sign(dy) * (a.offY + gConnectGap);
        b.y -= Sign(dy) * (b.offY + gConnectGap);
    }
}

int StrNearestPoint(CCoreGraficObj*, int, int, int*, int*)
{
    TraceMsg(1, "StrNearestPoint: the part geometry of links is not available\n");
    return -1;
}
