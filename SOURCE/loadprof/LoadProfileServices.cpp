// The balancing steps on the evaluation context (see the header).
#include "SOURCE/loadprof/LoadProfileServices.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

int32_t MngrRecords(uint16_t Mngr)
{
    if (!gNetzMngr || Mngr < 1 || Mngr > gNetzMngr->mMaxObj)
        return 0;
    CKyxObjArr* arr = gNetzMngr->mObjects[Mngr];
    CKyxDbObj* db = arr ? arr->DB() : nullptr;
    return db && db->HasFile() ? db->RecCount() : 0;
}
