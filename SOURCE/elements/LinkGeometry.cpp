// Connection lines between boxes, and the nearest point of a link.
#include "SOURCE/elements/LinkGeometry.h"

#include "SOURCE/draw/DevLines.h"
#include "SOURCE/objects/ElementClasses.h"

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

int StrNearestPoint(CCoreGraficObj* link, int x, int y, int* footX, int* footY)
{
    auto* str = dynamic_cast<CStrObj*>(link);
    if (!str)
        return -1;
    CWorldPoint foot;
    if (str->NearestPosPercent(CWorldPoint(x, y), nullptr, &foot) < 0)
        return -1;
    *footX = foot.IntX();
    *footY = foot.IntY();
    return 0;
}
