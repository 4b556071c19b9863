// Re-mapping the stored positions of one object after the world view has
// changed.
#include "SOURCE/objects/ObjRescale.h"

#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KnoLink.h"
#include "SOURCE/objects/ObjectTree.h"

namespace {

void RescaleOwnPos(CKnoLink& link, const CZoomRecord& z)
{
    if (ClientData* data = link.Data())
        data->mPos.Rescale(z);
}

} // namespace

void RescaleObject(CCoreGraficObj* obj, const CZoomRecord& z)
{
    if (auto* free = dynamic_cast<CFreeMoveObj*>(obj))
        if (CWorldPoint* pos = free->Pos())
            pos->Rescale(z);
    if (auto* bus = dynamic_cast<CPwrBusObj*>(obj))
        bus->mSecondPos.Rescale(z);
    // Own positions that links keep in their client data are view
    // positions too.
    if (auto* dep = dynamic_cast<CKnoDependentObj*>(obj))
        RescaleOwnPos(dep->mKnoLink, z);
    if (auto* str = dynamic_cast<CStrObj*>(obj)) {
        RescaleOwnPos(str->mStart, z);
        RescaleOwnPos(str->mEnd, z);
    }
    // The route rectangle of a link with bends is built again from the
    // rescaled bends when next asked for.
    if (auto* kni = dynamic_cast<CStrKniObj*>(obj))
        kni->InvalidateKnis();
}
