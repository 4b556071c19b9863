// Validators of element types, object indices and record numbers against
// the network manager and its element managers.
#include "SOURCE/base/Validators.h"

#include "SOURCE/base/NetworkHooks.h"

namespace {

int ReducedType(int type)
{
    return type >= 1000 ? type - 1000 : type;
}

int InvalidWith(const char* message, int32_t number, const char* file, int line)
{
    InternalError(message, number, file, line);
    return -1;
}

} // namespace

int CheckObjType(int type, const char* file, int line)
{
    int reduced = ReducedType(type);
    int count = BaseMaxMngr();
    if (reduced < 1 || reduced > count)
        return InvalidWith("Invalid Object", reduced, file, line);
    return 0;
}

int CheckArrNo(int type, int32_t arrNo, const char* file, int line)
{
    if (CheckObjType(type, file, line) != 0)
        return -1;
    if (arrNo < 0 || arrNo > BaseMngrCount(ReducedType(type)))
        return InvalidWith("Invalid ArrNo", arrNo, file, line);
    return 0;
}

int CheckRecNoInRange(int32_t recCount, int32_t recNo, const char* file, int line)
{
    if (recNo < 0 || recNo > recCount)
        return InvalidWith("Invalid RecNo", recNo, file, line);
    return 0;
}

int CheckReadRecNoInRange(int32_t recCount, int32_t recNo, const char* file, int line)
{
    if (recNo < 0 || recNo >= recCount)
        return InvalidWith("Invalid RecNo", recNo, file, line);
    return 0;
}

CKyxDbObj* TypeTable(int type, const char* file, int line)
{
    if (CheckObjType(type, file, line) != 0)
        return nullptr;
    return CurNetworkHooks().TypeTable(ReducedType(type));
}
