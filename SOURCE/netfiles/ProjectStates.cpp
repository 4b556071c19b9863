// The project (layer) states of a network: which element types can have
// their layers updated.
#include "SOURCE/netfiles/ProjectStates.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

int CanUpdateLayers(int mngr)
{
    if (!gNetzMngr || mngr < 1 || mngr > gNetzMngr->mMaxObj)
        return 0;
    CKyxObjArr* arr = gNetzMngr->mObjects[size_t(mngr)];
    if (!arr || !arr->HasDB() || !arr->Desc() || !arr->Desc()->HasObjects() || !arr->mFldMap)
        return 0;
    return arr->mDB->CheckFldRef((*arr->mFldMap)[CFldMap::kLayer]) > 0 ? 1 : 0;
}
