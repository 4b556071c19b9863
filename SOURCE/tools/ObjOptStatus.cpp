// The optimisation status of an object's record.
#include "SOURCE/tools/ObjOptStatus.h"

#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/OptStatus.h"

int gInsertingTraps = 0;

int SetObjOptStatus(CGraficObjwDB* obj, const char* Status, int KeepOther)
{
    if (!obj || !obj->HasDB() || obj->GoToRec() != 0)
        return -1;
    return SetOptStatus(obj->DB(), Status, KeepOther);
}
