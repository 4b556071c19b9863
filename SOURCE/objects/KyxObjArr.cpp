// Element manager: access to the manager's table.
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/base/Assert.h"

CKyxDbObj* CKyxObjArr::DB()
{
    if (!mDB)
        InternalError("mDB", 0, "KYXDRWAR", __LINE__);
    return mDB;
}
