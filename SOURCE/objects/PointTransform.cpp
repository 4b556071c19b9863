// The transformation of positions.
#include "SOURCE/objects/PointTransform.h"

#include "SOURCE/base/Trace.h"

CWorldPoint* TransformPoint(CWorldPoint* out, const CWorldPoint& /*p*/, const CPointTransform& t)
{
    TraceMsg(1, "TransformPoint: mode %u not applied: positions cannot be transformed yet\n", unsigned(t.mMode));
    out->SetRaw(0);
    out->SetDev(0.0, 0.0);
    return out;
}
