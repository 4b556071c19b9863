// The record count of the whole network: progress totals of searches and
// listings over every table.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/RecordSearch.h"

int32_t CNetzManager::TotalRecCount(int Mode)
{
    int32_t sum = 0;
    for (int typ = 1; typ <= mMaxObj; ++typ) {
        CKyxObjArr* mngr = mObjects[size_t(typ)];
        if (!mngr || !mngr->mDB || !mngr->mDB->HasFile())
            continue;
        if (Mode == 1 && !mngr->DataInMem())
            continue;
        if (Mode == 2 && IsSearchExcludedType(typ))
            continue;
        sum += mngr->mDB->RecCount();
    }
    return sum;
}
