// The layer key of an object from its record.
#include "SOURCE/objects/LayerAssign.h"

#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CFldMap.h"

#include <cstdlib>

int SetLayerFromObj(CCoreGraficObj* obj, CDbObj* db)
{
    CKyxObjArr* mngr = obj->Manager();
    if (!db && mngr && mngr->HasDB())
        db = mngr->mDB;
    if (!db || !db->HasFile() || !mngr || !mngr->mFldMap)
        return -1;
    CFldRef& ref = (*mngr->mFldMap)[CFldMap::kLayer];
    if (db->CheckFldRef(ref) <= 0)
        return 0;
    const int number = db->GetInt(ref.FldNo());
    if (number == 0)
        return 0;
    obj->mLayerKey = (obj->mLayerKey & 0xFFFF0000u) | (uint32_t(number) & 0xFFFFu);
    return 1;
}

int IsMngrScaleHidden(CKyxObjArr* /*mngr*/)
{
    return 0;
}
