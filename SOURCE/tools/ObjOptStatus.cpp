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
    if (SetOptStatus(obj->DB(), Status, KeepOther) != 0)
        return 0;
    return obj->FlushRec();
}

int GetOptStatus(CGraficObjwDB* obj)
{
    if (!obj || !obj->HasDB() || !obj->DB()->HasFile() || obj->GoToRec() != 0)
        return 0;
    const int16_t No = obj->DB()->FldNo("OPTSTATUS");
    if (No <= 0)
        return 0;
    char Text[256] = {};
    obj->DB()->GetText(No, Text);
    return static_cast<unsigned char>(Text[0]);
}
