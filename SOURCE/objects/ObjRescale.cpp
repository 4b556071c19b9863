// Re-mapping the stored positions of one object after the world view has
// changed.
#include "SOURCE/objects/ObjRescale.h"

#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ObjectTree.h"

void RescaleObject(CCoreGraficObj* obj, const CZoomRecord& z)
{
    if (auto* free = dynamic_cast<CFreeMoveObj*>(obj))
        if (CWorldPoint* pos = free->Pos())
            pos->Rescale(z);
    if (auto* bus = dynamic_cast<CPwrBusObj*>(obj))
        bus->mPos2.Rescale(z);
}
