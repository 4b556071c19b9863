// Element manager: access to the manager's table.
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/base/Assert.h"

#include <cstdio>

CKyxDbObj* CKyxObjArr::DB()
{
    if (!mDB)
        InternalError("mDB", 0, "KYXDRWAR", __LINE__);
    return mDB;
}

void CKyxObjArr::MemoryReport(char* line, size_t size, int64_t& objBytes, int64_t& fldBytes, int64_t& idBytes)
{
    // The managers hold no objects of their own yet: only the count is known.
    std::snprintf(line, size, "%12d|   |%12s|   |%12s|%12s|        |\n", mCount, "-", "-", "-");
    objBytes = 0;
    fldBytes = 0;
    idBytes = 0;
}
