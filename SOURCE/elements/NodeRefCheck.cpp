// Checks of stored node references and the placing of a point on a bar.
#include "SOURCE/elements/NodeRefCheck.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <algorithm>
#include <cmath>

int ValidateObjRef(int mngr, int32_t objNo, int32_t& refNo, const CKyxObjArr* refMngr)
{
    const int32_t count = refMngr ? refMngr->Count() : 0;
    if (refNo <= count)
        return 0;
    TraceMsg(0, "Object %d/%ld refers to object %ld of manager %d, which has only %ld objects: reset to 0\n", mngr,
             long(objNo), long(refNo), refMngr ? int(refMngr->MngrIndex()) : 0, long(count));
    refNo = 0;
    return 1;
}

void StrPartClampPoint(const CStrPart& part, CWorldPoint& p)
{
    const double x = std::clamp(p.x, std::min(part.a.x, part.b.x), std::max(part.a.x, part.b.x));
    const double y = std::clamp(p.y, std::min(part.a.y, part.b.y), std::max(part.a.y, part.b.y));
    const double dx = part.b.x - part.a.x;
    const double dy = part.b.y - part.a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 <= 0) {
        p.SetDev(part.a.x, part.a.y);
        return;
    }
    const double t = std::clamp(((x - part.a.x) * dx + (y - part.a.y) * dy) / len2, 0.0, 1.0);
    p.SetDev(part.a.x + t * dx, part.a.y + t * dy);
}
