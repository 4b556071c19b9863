// The object matcher of one network layer and its sub-layers.
#include "SOURCE/calcrun/MatchesLayer.h"

#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"

int CMatchesLayer::Matches(CCoreGraficObj* obj)
{
    if (!obj)
        return 0;
    if (obj->mLayerKey == mKey)
        return 1;
    if (!mWithSubLayers || !gNetzMngr || !gNetzMngr->Data())
        return 0;
    const CProjectMap& map = gNetzMngr->Data()->ProjectMap();
    const CProjectRec* rec = map.FindID(uint16_t(obj->mLayerKey));
    return rec && map.IsChildOf(*rec, mKey) ? 1 : 0;
}
