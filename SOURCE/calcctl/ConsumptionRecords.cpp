// Whether the open network holds consumption data at all.
#include "SOURCE/calcctl/ConsumptionRecords.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

int HasConsumptionRecords()
{
    if (!gNetzMngr)
        return 0;
    for (uint16_t typ : {ABNMNGR, METERMNGR, HAUMNGR}) {
        if (typ > gNetzMngr->mMaxObj)
            continue;
        CKyxObjArr* arr = gNetzMngr->Obj(typ);
        if (arr && arr->mDB && arr->mDB->HasFile() && arr->mDB->RecCount() > 0)
            return 1;
    }
    return 0;
}
