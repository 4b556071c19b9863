// Transforming movable objects: a free object's position, and a point
// client's figure, whose points each follow the transformation.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/objects/PointTransform.h"

CWorldPoint* CFreeMoveObj::TransformPos(CWorldPoint* out, const CPointTransform& t)
{
    if (const CWorldPoint* pos = Pos())
        return TransformPoint(out, *pos, t);
    out->SetDev(0.0, 0.0);
    return out;
}

CWorldPoint* CPointClientObj::TransformPos(CWorldPoint* out, const CPointTransform& t)
{
    for (int32_t i = Start(); i < Start() + Count(); ++i) {
        CPointSrvrObj* point = PntSrvr(i);
        if (!point)
            continue;
        CWorldPoint off;
        point->MoveBy(*point->TransformPos(&off, t));
    }
    if (HasDB())
        UpdateRec(1);
    out->SetDev(0.0, 0.0);
    return out;
}
